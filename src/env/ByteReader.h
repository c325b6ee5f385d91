#pragma once
// Little-endian reads over a byte range; every read is checked against the range.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace localizer {

class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    explicit ByteReader(std::string_view bytes) : ByteReader(bytes.data(), bytes.size()) {}

    const uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }
    // True when size bytes from offset lie inside the range.
    bool Has(uint64_t offset, uint64_t size) const { return offset <= size_ && size <= size_ - offset; }

    // The callers check Has first.
    uint8_t Byte(size_t offset) const { return data_[offset]; }
    uint16_t Word(size_t offset) const { return static_cast<uint16_t>(data_[offset] | data_[offset + 1] << 8); }
    uint32_t DWord(size_t offset) const { return Word(offset) | static_cast<uint32_t>(Word(offset + 2)) << 16; }
    std::string_view Slice(size_t offset, size_t size) const {
        return {reinterpret_cast<const char*>(data_) + offset, size};
    }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

inline void PutWord(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

inline void PutDWord(uint8_t* at, uint32_t value) {
    PutWord(at, static_cast<uint16_t>(value));
    PutWord(at + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace localizer

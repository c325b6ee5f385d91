#pragma once
// The little-endian numbers of every binary format of the tool: reads over a byte range, checked
// against the range, and a writer that appends to a byte string.
#include <cstddef>
#include <cstdint>
#include <string>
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

// Appends numbers and bytes; numbers written earlier can be patched once a length is known.
class ByteWriter {
public:
    size_t Size() const { return bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

    void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void Word(uint16_t value) {
        Byte(static_cast<uint8_t>(value));
        Byte(static_cast<uint8_t>(value >> 8));
    }
    void DWord(uint32_t value) {
        Word(static_cast<uint16_t>(value));
        Word(static_cast<uint16_t>(value >> 16));
    }
    void Append(std::string_view bytes) { bytes_.append(bytes); }
    // UTF-16 units and a terminating zero unit.
    void WideText(std::u16string_view text) {
        for (char16_t unit : text) Word(unit);
        Word(0);
    }
    // Zero bytes up to the next multiple of 4.
    void Pad() { bytes_.resize((bytes_.size() + 3) & ~size_t{3}, '\0'); }
    void PatchWord(size_t offset, uint16_t value) { PutWord(reinterpret_cast<uint8_t*>(bytes_.data()) + offset, value); }
    void PatchDWord(size_t offset, uint32_t value) {
        PutDWord(reinterpret_cast<uint8_t*>(bytes_.data()) + offset, value);
    }

private:
    std::string bytes_;
};

}  // namespace localizer

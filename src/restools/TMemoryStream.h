#pragma once
// A stream held in memory, with the class library's stream errors.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "restools/LargeBuffers.h"
#include "restools/StreamErrors.h"

namespace localizer {

class TMemoryStream {
public:
    size_t Size() const { return bytes_.size(); }
    // Grows with zeros or cuts; the position stays unless it lies past the new end.
    void SetSize(size_t size);
    size_t Position() const { return position_; }
    // Any position is allowed; reading there gives nothing, writing fills the gap with zeros.
    void SetPosition(size_t position) { position_ = position; }
    // Empties the stream and releases its memory.
    void Clear();
    void Reserve(size_t capacity) { bytes_.reserve(capacity); }

    // Reads at most count bytes, returns how many were read.
    size_t Read(void* buffer, size_t count);
    // Reads exactly count bytes or raises EReadError.
    void ReadBuffer(void* buffer, size_t count);
    void Write(const void* buffer, size_t count);
    void WriteWord(uint16_t value);
    void WriteDWord(uint32_t value);

    uint8_t* Memory() { return bytes_.data(); }
    const uint8_t* Memory() const { return bytes_.data(); }
    std::string_view Bytes() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

    // Replaces the contents by the file's; the position goes to 0. Raises EFOpenError or EReadError.
    void LoadFromFile(const std::string& fileName);
    // Writes the whole stream to a temporary file beside the target and renames it over the target,
    // so a failure never leaves a truncated file. Raises EFCreateError or EWriteError.
    void SaveToFile(const std::string& fileName) const;

private:
    ByteBuffer bytes_;
    size_t position_ = 0;
};

}  // namespace localizer

#pragma once
// A stream held in memory, in buffers fit for whole modules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "env/LargeBuffers.h"
#include "env/TStream.h"

namespace localizer {

class TMemoryStream : public TStream {
public:
    // Size and position as unsigned offsets, hiding the stream's signed ones.
    size_t Size() const { return bytes_.size(); }
    // Grows with zeros or cuts; the position stays unless it lies past the new end.
    void SetSize(size_t size);
    size_t Position() const { return position_; }
    // Any position is allowed; reading there gives nothing, writing fills the gap with zeros.
    void SetPosition(size_t position) { position_ = position; }
    // Empties the stream and releases its memory.
    void Clear();
    void Reserve(size_t capacity) { bytes_.reserve(capacity); }

    size_t Read(void* buffer, size_t count) override;
    size_t Write(const void* buffer, size_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;

    uint8_t* Memory() { return bytes_.data(); }
    const uint8_t* Memory() const { return bytes_.data(); }
    std::string_view Bytes() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

    // Replaces the contents by the file's; the position goes to 0. Raises EFOpenError or EReadError.
    void LoadFromFile(const std::string& fileName);
    // Replaces the file as a whole (WriteFileAtomically). Raises EFCreateError.
    void SaveToFile(const std::string& fileName) const;

private:
    ByteBuffer bytes_;
    size_t position_ = 0;
};

}  // namespace localizer

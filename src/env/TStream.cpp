/*
 * Builds the shared stream helpers of TStream from its three virtual calls, and implements
 * TStringStream. Size seeks to the end and back. ReadBuffer and WriteBuffer raise on short
 * transfers, and SeekTarget clamps negative targets to 0. TStringStream keeps a std::string and a
 * position and follows the same rules as TMemoryStream for positions past the end.
 */
#include "env/TStream.h"

#include <cstring>

#include "env/LittleEndian.h"

namespace localizer {

int64_t TStream::Size() {
    const int64_t position = Position();
    // The position is restored afterwards, so callers see no move.
    const int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(position, TSeekOrigin::soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, size_t count) {
    // A zero count never calls Read, so it cannot raise even at the end.
    if (count != 0 && Read(buffer, count) != count) throw EReadError(SReadError);
}

void TStream::WriteBuffer(const void* buffer, size_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError(SWriteError);
}

void TStream::WriteWord(uint16_t value) {
    uint8_t bytes[2];
    PutWord(bytes, value);
    WriteBuffer(bytes, sizeof bytes);
}

void TStream::WriteDWord(uint32_t value) {
    uint8_t bytes[4];
    PutDWord(bytes, value);
    WriteBuffer(bytes, sizeof bytes);
}

size_t TStream::SeekTarget(size_t position, size_t size, int64_t offset, TSeekOrigin origin) {
    int64_t base = 0;
    if (origin == TSeekOrigin::soCurrent) base = static_cast<int64_t>(position);
    else if (origin == TSeekOrigin::soEnd) base = static_cast<int64_t>(size);
    // From position 5, soCurrent -8 gives 0; targets past the end are kept.
    return base + offset < 0 ? 0 : static_cast<size_t>(base + offset);
}

std::string TStream::ReadAll() {
    std::string result;
    const int64_t position = Position();
    const int64_t size = Size();
    // The size only reserves space; the loop reads until Read returns 0.
    if (size > position) result.reserve(static_cast<size_t>(size - position));
    char block[65536];
    while (const size_t n = Read(block, sizeof block)) result.append(block, n);
    return result;
}

size_t TStringStream::Read(void* buffer, size_t count) {
    if (position_ >= data_.size()) return 0;
    const size_t n = std::min(count, data_.size() - position_);
    std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return n;
}

size_t TStringStream::Write(const void* buffer, size_t count) {
    if (count == 0) return 0;
    // A gap up to the position is filled with zero bytes by resize.
    if (position_ > data_.size()) data_.resize(position_);
    // At the end, the bytes are appended; otherwise they overwrite and, where needed, extend the
    // string first.
    if (position_ == data_.size()) {
        data_.append(static_cast<const char*>(buffer), count);
    } else {
        if (position_ + count > data_.size()) data_.resize(position_ + count);
        std::memcpy(data_.data() + position_, buffer, count);
    }
    position_ += count;
    return count;
}

int64_t TStringStream::Seek(int64_t offset, TSeekOrigin origin) {
    position_ = SeekTarget(position_, data_.size(), offset, origin);
    return static_cast<int64_t>(position_);
}

}  // namespace localizer

/*
 * Implements a byte stream over a ByteBuffer with a position that may lie past the end. Read
 * copies from the position; Write overwrites up to the end, then appends, first growing the buffer
 * to the position. Seek clamps through TStream::SeekTarget. LoadFromFile reads a whole file with
 * POSIX calls, and SaveToFile writes Bytes atomically.
 */
#include "env/TMemoryStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "env/AtomicFile.h"
#include "env/FileDescriptor.h"
#include "env/Format.h"

namespace localizer {

void TMemoryStream::SetSize(size_t size) {
    bytes_.resize(size);
    if (position_ > size) position_ = size;
}

void TMemoryStream::Clear() {
    // Swapping with an empty buffer also releases the capacity, which clearing alone would keep.
    ByteBuffer().swap(bytes_);
    position_ = 0;
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
    // A position at or past the end reads nothing.
    if (position_ >= bytes_.size()) return 0;
    const size_t available = std::min(count, bytes_.size() - position_);
    if (available) std::memcpy(buffer, bytes_.data() + position_, available);
    position_ += available;
    return available;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
    if (count == 0) return 0;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    // With size 4 and position 6, the buffer first grows to 6, then 3 written bytes make it 9.
    if (position_ > bytes_.size()) bytes_.resize(position_);
    // With size 10, position 8 and count 5, 2 bytes are overwritten, 3 appended, and the size
    // becomes 13.
    const size_t overwritten = std::min(count, bytes_.size() - position_);
    if (overwritten) std::memcpy(bytes_.data() + position_, bytes, overwritten);
    bytes_.insert(bytes_.end(), bytes + overwritten, bytes + count);
    position_ += count;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    position_ = SeekTarget(position_, bytes_.size(), offset, origin);
    return static_cast<int64_t>(position_);
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    // A directory can be opened read-only but not read as a file, so it counts as an open failure.
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || S_ISDIR(status.st_mode))
        throw EFOpenError(Format(SFOpenError, {fileName}));
    // One byte more than the stated size lets the final zero-byte read confirm the end without a
    // resize; a file that grew meanwhile doubles the buffer.
    ByteBuffer bytes(static_cast<size_t>(status.st_size) + 1);
    size_t size = 0;
    for (;;) {
        if (size == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(file.Get(), bytes.data() + size, bytes.size() - size);
        if (got < 0) {
            // A read interrupted by a signal is retried.
            if (errno == EINTR) continue;
            throw EReadError(SReadError);
        }
        if (got == 0) break;
        size += static_cast<size_t>(got);
    }
    bytes.resize(size);
    bytes_ = std::move(bytes);
    position_ = 0;
}

void TMemoryStream::SaveToFile(const std::string& fileName) const { WriteFileAtomically(fileName, Bytes()); }

}  // namespace localizer

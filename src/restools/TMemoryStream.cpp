/*
 * Keeps a byte buffer and a position that may lie past its end: reads stop at the end, while
 * writes overwrite up to the end, append the rest and fill any gap first. LoadFromFile reads until
 * end of file rather than trusting the reported size, and only replaces the contents once reading
 * has succeeded. SaveToFile writes a ".TMP" sibling and renames it over the target, removing the
 * temporary on every failure. FileDescriptor closes its descriptor on every exit path unless Close
 * already did.
 */
#include "restools/TMemoryStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "env/Format.h"

namespace localizer {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Clears fd_ before closing, so the destructor never closes the same descriptor a second time;
    // the result lets callers catch errors that surface only at close.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The target with the extension ".TMP" in place of its own.
std::string TemporaryName(const std::string& fileName) {
    const size_t slash = fileName.find_last_of('/');
    const size_t dot = fileName.find_last_of('.');
    // A dot counts only after the last slash: "/a/b.res" gives "/a/b.TMP", but "/a.d/file" gives
    // "/a.d/file.TMP".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? fileName.substr(0, dot) : fileName) + ".TMP";
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    // write may return a short count; the loop resumes after the bytes already written, and
    // retries when interrupted by a signal.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

void TMemoryStream::SetSize(size_t size) {
    bytes_.resize(size);
    if (position_ > size) position_ = size;
}

void TMemoryStream::Clear() {
    // Swapping with an empty buffer frees the capacity, which a plain clear would keep.
    ByteBuffer().swap(bytes_);
    position_ = 0;
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
    // Also avoids the unsigned underflow of size minus a position past the end.
    if (position_ >= bytes_.size()) return 0;
    const size_t available = std::min(count, bytes_.size() - position_);
    if (available) std::memcpy(buffer, bytes_.data() + position_, available);
    position_ += available;
    return available;
}

void TMemoryStream::ReadBuffer(void* buffer, size_t count) {
    // Zero bytes never raise, even at or past the end.
    if (count > 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TMemoryStream::Write(const void* buffer, size_t count) {
    if (count == 0) return;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    // Example: size 10, position 14, writing 3 bytes resizes to 14, overwrites 0 bytes and appends
    // 3, giving size 17 and position 17. With position 8 instead, 2 bytes are overwritten, 3
    // appended and the size becomes 13.
    if (position_ > bytes_.size()) bytes_.resize(position_);
    const size_t overwritten = std::min(count, bytes_.size() - position_);
    if (overwritten) std::memcpy(bytes_.data() + position_, bytes, overwritten);
    bytes_.insert(bytes_.end(), bytes + overwritten, bytes + count);
    position_ += count;
}

void TMemoryStream::WriteWord(uint16_t value) {
    // Little-endian: low byte first.
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    Write(bytes, sizeof bytes);
}

void TMemoryStream::WriteDWord(uint32_t value) {
    WriteWord(static_cast<uint16_t>(value));
    WriteWord(static_cast<uint16_t>(value >> 16));
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || S_ISDIR(status.st_mode))
        throw EFOpenError(Format("Cannot open file %s", {fileName}));
    // One byte beyond the reported size, so a file of unchanged size is read to the zero-byte read
    // without resizing. A file that grows, or reports size 0, still reads fully because the buffer
    // doubles whenever it is full.
    ByteBuffer bytes(static_cast<size_t>(status.st_size) + 1);
    size_t size = 0;
    for (;;) {
        if (size == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t got = ::read(file.Get(), bytes.data() + size, bytes.size() - size);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw EReadError("Stream read error");
        }
        if (got == 0) break;
        size += static_cast<size_t>(got);
    }
    // Trims to the bytes actually read.
    bytes.resize(size);
    bytes_ = std::move(bytes);
    position_ = 0;
}

void TMemoryStream::SaveToFile(const std::string& fileName) const {
    if (fileName.empty()) throw EFCreateError(Format("Cannot create file %s", {fileName}));
    const std::string temporary = TemporaryName(fileName);
    // Placed in the target's directory, so the rename stays on one file system.
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.Get() < 0) throw EFCreateError(Format("Cannot create file %s", {fileName}));
    // The close result is checked too, as delayed write errors can appear only there.
    if (!WriteAll(file.Get(), bytes_.data(), bytes_.size()) || !file.Close()) {
        ::unlink(temporary.c_str());
        throw EWriteError("Stream write error");
    }
    // rename replaces an existing target in one step, so readers see either the old file or the
    // complete new one.
    if (::rename(temporary.c_str(), fileName.c_str()) != 0) {
        ::unlink(temporary.c_str());
        throw EFCreateError(Format("Cannot create file %s", {fileName}));
    }
}

}  // namespace localizer

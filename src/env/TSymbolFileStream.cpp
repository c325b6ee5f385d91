/*
 * Opens a file for the stream after expanding macros in its name and resolving it to a host path,
 * then reads, writes and seeks on the raw descriptor. The constructor either creates the file or
 * opens it with the access in the mode's low two bits, and the destructor closes it.
 */
#include "env/TSymbolFileStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "env/DirectoryListing.h"
#include "env/Format.h"
#include "env/TranslatorRegistry.h"
#include "env/WindowsPath.h"
#include "env/WriteTarget.h"

namespace localizer {

// Macros are expanded first so that the resolver sees the final Windows-style path.
std::string ModelFilePath(const std::string& fileName) { return ResolvePath(ExpandDelphiMacros(fileName)); }

TSymbolFileStream::TSymbolFileStream(const std::string& fileName, unsigned mode)
    : fileName_(ModelFilePath(fileName)) {
    // fmCreate must be tested before the access bits: 0xFFFF & 3 is 3, which matches neither write
    // value and so would fall through to read-only.
    if (mode == fmCreate) {
        // The target is checked before open, so a refused target raises before anything is
        // truncated.
        CheckWriteTarget(fileName_);
        DirectoryChange change(fileName_);
        handle_ = ::open(fileName_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (handle_ < 0) RaiseWriteFailure(fileName_, errno);
        // Created is only reached after a successful open; a failed open raises before it.
        change.Created();
        return;
    }
    int flags = O_RDONLY;
    // Only the low two bits choose the access; a value of 3 there stays read-only.
    if ((mode & 3) == fmOpenWrite) flags = O_WRONLY;
    else if ((mode & 3) == fmOpenReadWrite) flags = O_RDWR;
    handle_ = ::open(fileName_.c_str(), flags | O_CLOEXEC);
    if (handle_ < 0) throw EFOpenError(Format(SFOpenError, {fileName_}));
}

TSymbolFileStream::~TSymbolFileStream() {
    if (handle_ >= 0) ::close(handle_);
}

// Loops until count bytes have arrived or read returns 0 (end of file) or an error other than
// EINTR, so fewer bytes than asked means end of file or failure.
size_t TSymbolFileStream::Read(void* buffer, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(handle_, static_cast<char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

// Same loop as Read: a short count means write stopped making progress or failed.
size_t TSymbolFileStream::Write(const void* buffer, size_t count) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(handle_, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

int64_t TSymbolFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    // Any origin other than beginning or current is treated as the end.
    const int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET : origin == TSeekOrigin::soCurrent ? SEEK_CUR : SEEK_END;
    const off_t result = ::lseek(handle_, static_cast<off_t>(offset), whence);
    // Every lseek failure is reported as -1; the cause is left in errno.
    return result < 0 ? -1 : static_cast<int64_t>(result);
}

}  // namespace localizer

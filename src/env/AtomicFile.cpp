#include "env/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "env/DirectoryListing.h"
#include "env/RegularFile.h"

namespace localizer {
namespace {

// 0 when all bytes were written, else the error number.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

// New files get the permissions an ordinary create would give them.
mode_t CreationMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The permissions of the existing target, else those of a new file.
mode_t TargetMode(const std::string& fileName) {
    struct stat existing {};
    return ::lstat(fileName.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) ? existing.st_mode & 07777
                                                                                  : CreationMode();
}

}  // namespace

TAtomicFileWriter::TAtomicFileWriter(std::string fileName, WriteDurability durability)
    : fileName_(std::move(fileName)), durability_(durability) {
    CheckWriteTarget(fileName_);
    DirectoryChange created(fileName_);
    temp_ = fileName_ + ".XXXXXX";
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) RaiseWriteFailure(fileName_, errno);
    created.Created();
}

TAtomicFileWriter::~TAtomicFileWriter() {
    if (fd_ >= 0) Discard();
}

void TAtomicFileWriter::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
}

void TAtomicFileWriter::Fail(int error) {
    Discard();
    RaiseWriteFailure(fileName_, error);
}

void TAtomicFileWriter::Write(std::string_view bytes) {
    if (fd_ < 0) Fail(EBADF);
    if (const int error = WriteAll(fd_, bytes)) Fail(error);
}

void TAtomicFileWriter::Commit() {
    if (fd_ < 0) Fail(EBADF);
    // A link or read-only file put there while the bytes were written is refused as well; the
    // rename below replaces whatever entry is there and never writes through it.
    try {
        CheckWriteTarget(fileName_);
    } catch (const EFileRefused&) {
        Discard();
        throw;
    }
    if (::fchmod(fd_, TargetMode(fileName_)) != 0) Fail(errno);
    if (durability_ == WriteDurability::Synced && ::fsync(fd_) != 0) Fail(errno);
    const int fd = fd_;
    fd_ = -1;
    DirectoryChange renamed(temp_);
    if (::close(fd) != 0 || ::rename(temp_.c_str(), fileName_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp_.c_str());
        RaiseWriteFailure(fileName_, error);
    }
    renamed.RenamedTo(fileName_);
}

void WriteFileAtomically(const std::string& fileName, std::string_view bytes, WriteDurability durability) {
    TAtomicFileWriter file(fileName, durability);
    file.Write(bytes);
    file.Commit();
}

bool WriteFileAtomicallyIfChanged(const std::string& fileName, std::string_view bytes, WriteDurability durability) {
    if (ReadRegularFile(fileName, TLinks::Refuse) == bytes) return false;
    WriteFileAtomically(fileName, bytes, durability);
    return true;
}

}  // namespace localizer

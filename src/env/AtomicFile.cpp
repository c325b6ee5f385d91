#include "env/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "env/Exception.h"
#include "env/Format.h"

namespace localizer {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// New files get the permissions an ordinary create would give them.
mode_t CreationMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

TAtomicFileWriter::TAtomicFileWriter(std::string fileName) : fileName_(std::move(fileName)), change_(fileName_), temp_(fileName_ + ".XXXXXX") {
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) throw EFileError(Format("Cannot create file %s", {fileName_}));
}

TAtomicFileWriter::~TAtomicFileWriter() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temp_.c_str());
}

void TAtomicFileWriter::Fail() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    throw EFileError(Format("Cannot create file %s", {fileName_}));
}

void TAtomicFileWriter::Write(std::string_view bytes) {
    if (fd_ < 0 || !WriteAll(fd_, bytes)) Fail();
}

void TAtomicFileWriter::Commit() {
    if (fd_ < 0) Fail();
    struct stat existing {};
    const mode_t mode = ::stat(fileName_.c_str(), &existing) == 0 ? existing.st_mode & 07777 : CreationMode();
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) Fail();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(temp_.c_str(), fileName_.c_str()) != 0) {
        ::unlink(temp_.c_str());
        throw EFileError(Format("Cannot create file %s", {fileName_}));
    }
    change_.Created();
}

void WriteFileAtomically(const std::string& fileName, std::string_view bytes) {
    TAtomicFileWriter file(fileName);
    file.Write(bytes);
    file.Commit();
}

}  // namespace localizer

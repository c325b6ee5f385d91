#include "env/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "env/DirectoryListing.h"
#include "env/Exception.h"
#include "env/Format.h"
#include "env/StreamErrors.h"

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

// The temporary file, open for writing; its name is filled in when it was made unique.
int CreateTemporary(const std::string& fileName, std::string& temporaryName) {
    if (!temporaryName.empty()) return ::open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    temporaryName = fileName + ".XXXXXX";
    return ::mkstemp(temporaryName.data());
}

}  // namespace

TAtomicFileWriter::TAtomicFileWriter(std::string fileName, std::string temporaryName)
    : fileName_(std::move(fileName)), temp_(std::move(temporaryName)) {
    DirectoryChange created(temp_.empty() ? fileName_ : temp_);
    fd_ = CreateTemporary(fileName_, temp_);
    if (fd_ < 0) throw EFCreateError(Format(SFCreateError, {fileName_}));
    created.Created();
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
    throw EFCreateError(Format(SFCreateError, {fileName_}));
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
    DirectoryChange renamed(temp_);
    if (::close(fd) != 0 || ::rename(temp_.c_str(), fileName_.c_str()) != 0) {
        ::unlink(temp_.c_str());
        throw EFCreateError(Format(SFCreateError, {fileName_}));
    }
    renamed.RenamedTo(fileName_);
}

void WriteFileAtomically(const std::string& fileName, std::string_view bytes, const std::string& temporaryName) {
    TAtomicFileWriter file(fileName, temporaryName);
    file.Write(bytes);
    file.Commit();
}

}  // namespace localizer

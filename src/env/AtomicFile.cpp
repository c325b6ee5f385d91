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

void WriteFileAtomically(const std::string& fileName, std::string_view bytes, const std::string& temporaryName) {
    std::string temp = temporaryName;
    DirectoryChange created(temporaryName.empty() ? fileName : temporaryName);
    const int fd = CreateTemporary(fileName, temp);
    if (fd < 0) throw EFCreateError(Format(SFCreateError, {fileName}));
    created.Created();
    struct stat existing {};
    const mode_t mode = ::stat(fileName.c_str(), &existing) == 0 ? existing.st_mode & 07777 : CreationMode();
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    DirectoryChange renamed(temp);
    if (!ok || ::rename(temp.c_str(), fileName.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw EFCreateError(Format(SFCreateError, {fileName}));
    }
    renamed.RenamedTo(fileName);
}

}  // namespace localizer

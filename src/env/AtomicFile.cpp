#include "env/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "env/DirectoryListing.h"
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

void WriteFileAtomically(const std::string& fileName, std::string_view bytes) {
    DirectoryChange change(fileName);
    std::string temp = fileName + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) throw EFileError(Format("Cannot create file %s", {fileName}));
    struct stat existing {};
    mode_t mode = ::stat(fileName.c_str(), &existing) == 0 ? existing.st_mode & 07777 : CreationMode();
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), fileName.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw EFileError(Format("Cannot create file %s", {fileName}));
    }
    change.Created();
}

}  // namespace localizer

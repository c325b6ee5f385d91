/*
 * Opens a path once and decides everything from that descriptor: fstat on it, not on the name,
 * checks for a regular file and sizes the buffer, and reads loop until that size is filled.
 */
#include "env/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "env/FileDescriptor.h"

namespace localizer {

std::optional<std::string> ReadRegularFile(const std::string& path, TLinks links) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | (links == TLinks::Refuse ? O_NOFOLLOW : 0)));
    struct stat status {};
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    std::string bytes(static_cast<size_t>(status.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        // A file that shrinks while being read ends at the first zero-byte read and is returned
        // short; growth past the stat'ed size is not read.
        const ssize_t n = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;  // shortened while read
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace localizer

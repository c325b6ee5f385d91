/*
 * Takes an exclusive flock on a lock file, retrying every 50 ms until a deadline. On success it
 * writes the holder's user, host, process id and program into the file as key=value lines. A
 * holder unlinks the file when it lets go, so a process may lock a file that has just lost its
 * name; each lock is therefore checked against the name and taken again on a fresh open when the
 * two differ. When the wait runs out, the holder's lines are read back, cleaned for display and
 * carried in ELockHeld.
 */
#include "env/LockFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "env/FileNames.h"
#include "env/Files.h"
#include "env/Format.h"
#include "env/ProgramPath.h"
#include "env/WriteTarget.h"

namespace localizer {
namespace {

constexpr const char* kCannotLock = "Cannot lock %s: %s";
constexpr const char* kLockHeld = "%s is held by %s on %s (process %s, %s).";
constexpr const char* kUnknown = "unknown";
constexpr auto kRetryInterval = std::chrono::milliseconds(50);
constexpr auto kDefaultWait = std::chrono::seconds(5);
// A holder's file is read only this far, and each of its fields shown only this long.
constexpr size_t kMaxHolderFile = 1024;
constexpr size_t kMaxHolderField = 64;

[[noreturn]] void Fail(const std::string& fileName, const char* reason) {
    throw EFileError(Format(kCannotLock, {fileName, reason}));
}

// A full disk is said as for every other file the programs write.
[[noreturn]] void Fail(const std::string& fileName, int error) {
    if (error == ENOSPC || error == EDQUOT) RaiseWriteFailure(fileName, error);
    Fail(fileName, std::strerror(error));
}

std::string HostName() {
    char name[256] = {};
    // One byte is kept back so the name stays terminated even when it is cut short; a failure or
    // an empty name gives "unknown".
    if (::gethostname(name, sizeof name - 1) != 0 || !*name) return kUnknown;
    return name;
}

std::string HolderText(const TLockHolder& holder) {
    return "user=" + holder.User + "\nhost=" + holder.Host + "\npid=" + holder.Pid + "\nprogram=" + holder.Program +
           "\n";
}

// Printable characters only, bounded: the file may come with a project from anywhere.
std::string Shown(const std::string& field) {
    // Drops control characters and DEL and stops at 64 characters; a field left empty becomes
    // "unknown".
    std::string shown;
    for (unsigned char c : field)
        if (c >= 32 && c != 127 && shown.size() < kMaxHolderField) shown += static_cast<char>(c);
    return shown.empty() ? kUnknown : shown;
}

// Lines without '=' and unknown keys are skipped; a repeated key keeps its last value.
TLockHolder ParseHolder(const std::string& text) {
    TLockHolder holder;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == "user") holder.User = value;
        if (key == "host") holder.Host = value;
        if (key == "pid") holder.Pid = value;
        if (key == "program") holder.Program = value;
    }
    return {Shown(holder.User), Shown(holder.Host), Shown(holder.Pid), Shown(holder.Program)};
}

TLockHolder ReadHolder(const std::string& fileName) {
    std::string text(kMaxHolderFile, '\0');
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const ssize_t size = fd < 0 ? 0 : ::pread(fd, text.data(), text.size(), 0);
    if (fd >= 0) ::close(fd);
    // A missing or unreadable file leaves the text empty, so every field shows "unknown"; only the
    // first 1024 bytes are read.
    text.resize(size > 0 ? static_cast<size_t>(size) : 0);
    return ParseHolder(text);
}

// Whether the name still leads to the open file: a holder removes it when it lets go.
bool StillNamed(int fd, const std::string& fileName) {
    struct stat open {}, named {};
    // lstat, not stat, so a symbolic link placed at the name never counts as the locked file.
    return ::fstat(fd, &open) == 0 && ::lstat(fileName.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// The lock file, opened without following a link; a file with other names is refused, as
// rewriting it would change those files too.
int OpenLockFile(const std::string& fileName) {
    const int fd = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) Fail(fileName, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink > 1) {
        ::close(fd);
        Fail(fileName, "not a plain file");
    }
    return fd;
}

}  // namespace

ELockHeld::ELockHeld(const std::string& fileName, TLockHolder holder)
    : EFileError(Format(kLockHeld, {fileName, holder.User, holder.Host, holder.Pid, holder.Program})),
      holder_(std::move(holder)) {}

TLockFile::TLockFile(std::string fileName, std::chrono::milliseconds wait) : fileName_(std::move(fileName)) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        fd_ = OpenLockFile(fileName_);
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            // The previous holder may have unlinked the file between this open and the lock; the
            // lock on the orphaned file is dropped and the loop opens again at once, without
            // sleeping.
            if (StillNamed(fd_, fileName_)) break;
            ::close(fd_);
            continue;
        }
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        // EINTR is retried like a held lock; any other flock error fails at once.
        if (error != EWOULDBLOCK && error != EINTR) Fail(fileName_, error);
        // The deadline is checked only after a failed try, so a wait of zero still tries once.
        if (std::chrono::steady_clock::now() >= deadline) throw ELockHeld(fileName_, ReadHolder(fileName_));
        std::this_thread::sleep_for(kRetryInterval);
    }
    const std::string holder = HolderText(CurrentProcess());
    // A short pwrite may leave errno unchanged; setting EIO first gives that case a reason to
    // report.
    errno = EIO;
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, holder.data(), holder.size(), 0) != static_cast<ssize_t>(holder.size())) {
        const int error = errno;
        ::unlink(fileName_.c_str());
        ::close(fd_);
        Fail(fileName_, error);
    }
}

TLockFile::~TLockFile() {
    // Unlinks only while the name still leads to this file, and before closing, so the name is
    // gone before the lock is released.
    if (StillNamed(fd_, fileName_)) ::unlink(fileName_.c_str());
    ::close(fd_);
}

TLockHolder TLockFile::CurrentProcess() {
    return {CurrentUserName(), HostName(), std::to_string(::getpid()), ExtractFileName(ProgramFileName())};
}

std::chrono::milliseconds LockWait() {
    const char* text = std::getenv("LOCALIZER_LOCK_WAIT");
    if (!text || !*text) return kDefaultWait;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    // Rejects trailing text, negatives, NaN and anything over a day: "2.5" gives 2500 ms, "abc" or
    // "-1" give the 5-second default, and "0" means a single try.
    if (*end || !(seconds >= 0) || seconds > 86400) return kDefaultWait;
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

}  // namespace localizer

#pragma once
// A lock file that one process holds at a time: an flock on the file, so the lock of a process
// that died is gone with it and never blocks. The holder writes who it is into the file; the file
// is removed when the lock is given back.
#include <chrono>
#include <string>

#include "env/Exception.h"

namespace localizer {

// Who holds a lock; "unknown" for what the file does not say.
struct TLockHolder {
    std::string User;
    std::string Host;
    std::string Pid;
    std::string Program;
};

// The lock stayed held by another process for the whole wait.
class ELockHeld : public EFileError {
public:
    ELockHeld(const std::string& fileName, TLockHolder holder);
    const TLockHolder& Holder() const { return holder_; }

private:
    TLockHolder holder_;
};

class TLockFile {
public:
    // Takes the lock, creating the file (never through a symbolic link). While another process
    // holds it, tries again until `wait` has passed, then raises ELockHeld naming the holder.
    // Raises EFileError "Cannot lock %s: %s" when the file cannot be created or locked.
    TLockFile(std::string fileName, std::chrono::milliseconds wait);
    // Removes the file and gives the lock back.
    ~TLockFile();
    TLockFile(const TLockFile&) = delete;
    TLockFile& operator=(const TLockFile&) = delete;

    const std::string& FileName() const { return fileName_; }
    // This process: the user, the host, the process id and the program's file name.
    static TLockHolder CurrentProcess();

private:
    std::string fileName_;
    int fd_ = -1;
};

// How long a lock is waited for: $LOCALIZER_LOCK_WAIT seconds, else 5 seconds.
std::chrono::milliseconds LockWait();

}  // namespace localizer

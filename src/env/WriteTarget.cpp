/*
 * Checks a write target with lstat, so a link is seen itself rather than what it points to, and
 * turns a failed write's error number into an EFCreateError.
 */
#include "env/WriteTarget.h"

#include <sys/stat.h>

#include <cerrno>

#include "env/Format.h"

namespace localizer {

bool IsSymbolicLink(const std::string& path) {
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode);
}

void CheckWriteTarget(const std::string& path) {
    struct stat entry {};
    // A path lstat cannot read, such as a file not yet created, is not refused.
    if (::lstat(path.c_str(), &entry) != 0) return;
    if (S_ISLNK(entry.st_mode)) throw EFileRefused(Format(SFileIsSymbolicLink, {path}));
    if (S_ISREG(entry.st_mode) && (entry.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw EFileRefused(Format(SFileIsReadOnly, {path}));
}

void RaiseWriteFailure(const std::string& path, int error) {
    if (error == ENOSPC || error == EDQUOT) throw EFCreateError(Format(SDiskFull, {path}));
    throw EFCreateError(Format(SFCreateError, {path}));
}

}  // namespace localizer

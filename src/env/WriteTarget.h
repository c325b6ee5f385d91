#pragma once
// The checks and errors shared by everything that writes files: a target that must not be
// written through, and a failed write told by its cause.
#include <string>

#include "env/StreamErrors.h"

namespace localizer {

// A target the programs refuse to write: a symbolic link is never followed, a read-only file
// never replaced.
LOCALIZER_DECLARE_ERROR(EFileRefused, EFCreateError);
inline constexpr const char* SFileIsSymbolicLink = "%s is a symbolic link and is not written through";
inline constexpr const char* SFileIsReadOnly = "%s is read-only";
inline constexpr const char* SDiskFull = "Cannot create file %s: the disk is full";

// Whether the path itself (not what it points to) is a symbolic link.
bool IsSymbolicLink(const std::string& path);

// Raises EFileRefused when the path names a symbolic link or a file without write permission
// for anyone; a missing file or another kind of entry passes.
void CheckWriteTarget(const std::string& path);

// Raises EFCreateError for a write of the file that failed with the error number: SDiskFull when
// the disk (or the user's quota) is full, "Cannot create file %s" otherwise.
[[noreturn]] void RaiseWriteFailure(const std::string& path, int error);

}  // namespace localizer

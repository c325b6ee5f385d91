#pragma once
// Temporary files, the user name and file times.
#include <string>

namespace localizer {

// Creates an empty file "ZRTxxxx.tmp" (xxxx a hexadecimal number) in $TMPDIR, else /tmp, and
// returns its path. Raises EFileError when no file can be created there.
std::string NewTempFileName();
// The login name of the user; "unknown" when it cannot be found.
std::string CurrentUserName();
// The last-write time as a local TDateTime (days since 1899-12-30 and the fraction of the day);
// 0 when the file does not exist or is not a file.
double FileModifiedDate(const std::string& path);

}  // namespace localizer

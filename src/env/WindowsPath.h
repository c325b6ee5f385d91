#pragma once
// Windows paths on a case-sensitive Linux disk (DESIGN.md section 3). Every open and existence
// check of the project model goes through ResolvePath.
#include <string>
#include <string_view>

namespace localizer {

// The path with every backslash turned into '/'.
std::string HostPath(std::string_view path);

// The host form of the path (HostPath); when no file or directory exists under that exact name,
// the path is looked up component by component without regard to the case of ASCII letters
// (an exact match wins; among several case-insensitive matches the first in byte order).
// Components that cannot be found, and all after them, are kept as given, so the result also
// names a file still to be created in an existing directory whose name differs in case.
std::string ResolvePath(std::string_view path);

// True when ResolvePath(path) names an existing file or directory.
bool PathExists(std::string_view path);
// True when ResolvePath(path) names an existing regular file.
bool FileExistsNoCase(std::string_view path);

}  // namespace localizer

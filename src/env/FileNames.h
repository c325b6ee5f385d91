#pragma once
// Parts of file names, as the class library takes them apart: '/' and '\\' both separate
// directories, and the extension starts at the last '.' of the name.
#include <string>
#include <string_view>

namespace localizer {

// The file name without its directory.
std::string ExtractFileName(std::string_view path);
// The directory without the separator before the name ("" when none).
std::string ExtractFileDir(std::string_view path);
// The extension of the name with its dot ("" when none).
std::string ExtractFileExt(std::string_view path);
// The path with its extension replaced; added when there is none.
std::string ChangeFileExt(std::string_view path, std::string_view extension);
// The absolute path, relative ones taken from the current directory, without "." and ".."
// steps; an empty path stays empty.
std::string ExpandFileName(std::string_view path);

// Directory, separator and name; an empty directory gives the name alone. Paths are built
// with the host separator '/'; a directory that already ends with '/' or '\\' gets none added.
std::string JoinPath(std::string_view directory, std::string_view name);
// The same, except that an empty directory gives an empty result.
std::string AppendToPath(std::string_view directory, std::string_view name);

}  // namespace localizer

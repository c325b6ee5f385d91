#pragma once
#include <optional>
#include <string>

namespace localizer {

// GetFileVersionInfo: the version resource (type 16, first name, first language) of a
// Windows module file, or nothing when the file cannot be read or has none.
std::optional<std::string> ReadFileVersionInfo(const std::string& path);

}  // namespace localizer

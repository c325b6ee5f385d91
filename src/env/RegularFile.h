#pragma once
// Reading a whole file in as few system calls as the file allows.
#include <optional>
#include <string>

namespace localizer {

enum class TLinks { Follow, Refuse };

// The bytes of the regular file at the host path; nothing when there is none (no entry, a folder,
// with TLinks::Refuse a link) or it cannot be read.
std::optional<std::string> ReadRegularFile(const std::string& path, TLinks links = TLinks::Follow);
// True when a regular file is at the host path (a link to one counts).
bool IsRegularFile(const std::string& path);

}  // namespace localizer

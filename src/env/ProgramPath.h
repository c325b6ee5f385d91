#pragma once
#include <string>
#include <string_view>

namespace localizer {

// Full path of the running program file.
std::string ProgramFileName();
// The program's own version resource, embedded at build time (empty when it has none).
std::string_view ProgramVersionResource();

}  // namespace localizer

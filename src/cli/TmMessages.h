#pragma once
// User-facing texts of the translation-memory tool.
namespace localizer {

inline constexpr const char* SNoCommand = "No command specified";
inline constexpr const char* SUnknownCommand = "Unknown command \"%s\"";
inline constexpr const char* SNoTmxFile = "No TMX file specified";
inline constexpr const char* STooManyFiles = "Only one file can be given";
inline constexpr const char* STmxFile = "TMX file: %s";

}  // namespace localizer

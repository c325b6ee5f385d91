#pragma once
// User-facing texts of the translation-memory tool.
namespace localizer {

inline constexpr const char* SNoCommand = "No command specified";
inline constexpr const char* SUnknownCommand = "Unknown command \"%s\"";
inline constexpr const char* SNoTmxFile = "No TMX file specified";
inline constexpr const char* STooManyFiles = "Only one file can be given";
inline constexpr const char* STmxFile = "TMX file: %s";
inline constexpr const char* SCopyNeedsTwoDatabases = "Give the database to copy from and the one to copy to";
inline constexpr const char* SCopyProgress = "%d source strings and %d translations read";
inline constexpr const char* SCopied = "Copied %d source strings (%d new) and %d translations (%d new)";

}  // namespace localizer

#pragma once
// User-facing texts of the project model.
namespace localizer {

inline constexpr const char* SFileNotFound = "File %s not found!";
inline constexpr const char* SUnknownProjectType = "Unknown Project Type!";
// The language, the project file, then the user, host, process id and program holding the lock.
inline constexpr const char* SLanguageInUse = "The %s translations of %s are in use by %s on %s (process %s, %s).";

}  // namespace localizer

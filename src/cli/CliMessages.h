#pragma once
// User-facing texts of the command-line generator.
namespace localizer {

inline constexpr const char* SUnknownLanguage = "Unknown language";
inline constexpr const char* SInvalidCompilerOption = "Invalid compiler option";
inline constexpr const char* SNoProjectSpecified = "No project specified";
inline constexpr const char* SNoLanguageSpecified = "No language specified";

}  // namespace localizer

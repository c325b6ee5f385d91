#pragma once
// User-facing texts of the check program (besides the generator's, which it shares).
namespace localizer {

inline constexpr const char* SCheckInvalidOption = "Invalid option %s";
inline constexpr const char* SOptionNeedsValue = "Option %s needs a value";
inline constexpr const char* SInvalidReportFormat = "Invalid report format %s (text, json or junit)";
inline constexpr const char* SInvalidMaxUntranslated = "Invalid number of untranslated items %s";
inline constexpr const char* SCheckedLibrary = "Library: %s";

}  // namespace localizer

#pragma once
// Progress texts of the per-language translation files.
namespace localizer {

inline constexpr const char* SReadingTranslationFile = "Reading Translation File %s...";
inline constexpr const char* SWritingTranslationFile = "Writing Translation File %s...";

}  // namespace localizer

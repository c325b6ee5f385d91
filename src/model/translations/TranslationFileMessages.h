#pragma once
// Texts of the per-language translation files.
namespace localizer {

inline constexpr const char* SReadingTranslationFile = "Reading Translation File %s...";
inline constexpr const char* SWritingTranslationFile = "Writing Translation File %s...";
// Saving without a language open for editing.
inline constexpr const char* SLanguageNotOpenForEditing = "No language is open for editing.";

}  // namespace localizer

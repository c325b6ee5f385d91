/*
 * Message texts of the translation-memory tool. Patterns with %s or %d are filled in before
 * printing, as Run does with SUnknownCommand and the command name.
 */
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
// Four counts, in order: source strings, the new ones among them, translations, and the new ones
// among them.
inline constexpr const char* SCopied = "Copied %d source strings (%d new) and %d translations (%d new)";

inline constexpr const char* SNoLookupText = "No text to look up specified";
inline constexpr const char* SNoLookupLanguage = "No language specified (-L<language>)";
inline constexpr const char* SInvalidMatchCount = "Invalid number of matches %s (1 to 100)";
inline constexpr const char* SInvalidMinimumScore = "Invalid minimum score %s (0 to 100)";
inline constexpr const char* SInvalidLookupFormat = "Invalid output format %s (text or json)";
inline constexpr const char* STextOutsideCodePage = "The text holds characters the ANSI code page %d cannot hold";
// %% prints a literal percent sign, so with 80 the text reads "No matches of 80% or more".
inline constexpr const char* SNoFuzzyMatches = "No matches of %d%% or more";

}  // namespace localizer

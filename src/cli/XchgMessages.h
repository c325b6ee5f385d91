/*
 * Error and progress texts of the exchange-file tool; those holding %s are filled in by Format
 * with an option name or a file name.
 */
#pragma once
// User-facing texts of the exchange-file tool (besides the generator's, which it shares).
namespace localizer {

inline constexpr const char* SInvalidOption = "Invalid option";
inline constexpr const char* SNoExchangeOperation = "No exchange file operation specified (-W or -R)";
inline constexpr const char* SBothExchangeOperations = "-W and -R cannot be given together";
inline constexpr const char* SInvalidPropertyClasses = "Invalid property classes";
inline constexpr const char* SInvalidForcedCharacters = "Invalid forced characters";
inline constexpr const char* SInvalidAnswerPolicy = "Invalid answer policy";
inline constexpr const char* SNoAnswerPolicy = "No answer policy specified";
// The %s receives the first write-only option found, such as "-X"; the reading counterpart below
// always receives "-A".
inline constexpr const char* SOptionOnlyForWriting = "Option %s is only used with -W";
inline constexpr const char* SOptionOnlyForReading = "Option %s is only used with -R";
// Filled with the first option that applies only to the tab-separated file; the XLIFF-only text
// below is used for "-T".
inline constexpr const char* SOptionNotForXliff = "Option %s is not used with XLIFF files";
inline constexpr const char* SOptionOnlyForXliff = "Option %s is only used with XLIFF files";
inline constexpr const char* SExchangeFile = "Exchange file: %s";
inline constexpr const char* SAnswer = "Answer: %s";

}  // namespace localizer

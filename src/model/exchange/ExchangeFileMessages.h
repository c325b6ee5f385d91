#pragma once
// Markers and user-facing texts of exchange files.
namespace localizer {

inline constexpr const char* kExchangeHeaderSection = "[EXCHANGE-FILE-HEADER]";
inline constexpr const char* kResourceStringsSection = "[RESOURCE-STRINGS]";
inline constexpr const char* kExchangeFileVersion = "4.03";
inline constexpr const char* kEncodingCEsc = "CESC";
inline constexpr const char* kEncodingQuoted = "QUOTED";
// An original value that was not written.
inline constexpr const char* kNoOriginal = "N/A";

inline constexpr const char* SInvalidExchangeFile =
    "Invalid Exchange File. Missing Missing header and/or version marker!";
// Followed by one line per item: the section name, ": " and the item's name.
inline constexpr const char* STranslationsOutsideCodePage =
    "Code page %d of the language cannot hold the translations of these items; nothing was read:";
inline constexpr const char* SItemNotFound = "Item \"%s\" not found in current project";
inline constexpr const char* SModuleNotFound = "Module \"%s\" not found in current project!";
inline constexpr const char* SDifferentOriginal =
    "Different original Value\r\rProject: %s\r\rExchange File: %s\r\rAccept Translation?";
inline constexpr const char* SItemExcluded =
    "The item is excluded. \r\rProject: %s\r\rExchange File: %s\r\rAccept Translation?";

}  // namespace localizer

#pragma once
// The character encodings of exchange files. A file is 8-bit text: translations in the ANSI code
// page of their language, everything else in the system's. A file may also be UTF-8 (what
// editors and spreadsheets save today): it is read and written by converting each field.
#include <functional>
#include <string>
#include <string_view>

namespace localizer {

// UTF-8 text in the code page; what the code page cannot hold becomes its best fit or '?'.
std::string Utf8ToAnsiBestFit(unsigned codePage, std::string_view utf8);
// A file that begins with the UTF-8 byte-order mark, or that is well-formed UTF-8 with at least
// one multi-byte sequence.
bool IsUtf8ExchangeText(std::string_view text);
// Whether the translation (UTF-8) of the item (section and name as the file writes them) repeats
// the item's original.
using TRepeatsOriginal = std::function<bool(std::string_view section, std::string_view name, std::string_view translation)>;

// A UTF-8 file as 8-bit text (byte-order mark removed, lines trimmed). A translation that repeats
// its original (the file's original field, or as repeatsOriginal says) is converted as the original
// is, into the system's code page. Raises EExchangeFileError naming every other item whose
// translation the language's code page cannot hold.
std::string ExchangeTextFromUtf8(std::string_view text, unsigned systemCodePage, unsigned languageCodePage,
                                 const TRepeatsOriginal& repeatsOriginal = {});

}  // namespace localizer

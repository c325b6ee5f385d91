#pragma once
// The escape encodings in which translatable text travels:
// - C escapes (CESC in exchange files): EncodeCEscapes, DecodeCEscapes.
// - The storage form of resource strings: the text as the .drc file writes it, with only control
//   characters, the backslash and the named escapes left escaped: ReduceEscapes, ToStorageForm,
//   DecodeStorageForm.
// - QUOTED in exchange files (EncodeQuoted, DecodeQuoted) and the translation memory's literal
//   form (EncodeDbLiteral, DecodeDbLiteral).
// Hexadecimal digits written by the encoders are upper case, always two.
#include <string>
#include <string_view>

#include "env/CharSet.h"

namespace localizer {

// Quote, backslash, CR and LF get backslash escapes, other bytes below 32 and every byte of
// forceHex become \xHH.
std::string EncodeCEscapes(std::string_view text, const CharSet& forceHex);
// Named, decimal (\065), octal (\o101) and hexadecimal (\x41) escapes; never fails.
std::string DecodeCEscapes(std::string_view text);
// C-escaped text to storage form. Raises EConvertError for a bad \x code.
std::string ReduceEscapes(std::string_view text);
// ReduceEscapes(EncodeCEscapes(text, {})).
std::string ToStorageForm(std::string_view text);
// Storage form to the text a user reads, control characters written numerically included. Never fails.
std::string DecodeStorageForm(std::string_view text);
// Bytes below 32 become \xHH, quotes get a backslash.
std::string EscapeControlAndQuotes(std::string_view text);
// Printable runs in double quotes, other bytes and the double quote as #<decimal>.
std::string EncodeQuoted(std::string_view text);
// Outside quotes: spaces are skipped, '#' starts a code (decimal, or hexadecimal after '$' with
// A-F in either case) taken modulo 256. Raises Exception "Error decoding <text>\r\n<reason>".
std::string DecodeQuoted(std::string_view text);
// Printable runs in single quotes, other bytes as $HH.
std::string EncodeDbLiteral(std::string_view text);
// A text not starting with '$' or a quote is returned as it is; a bad $ code is reported
// through ShowWarning and skipped.
std::string DecodeDbLiteral(std::string_view text);

}  // namespace localizer

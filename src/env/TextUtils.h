#pragma once
// Small text and path helpers on ANSI (byte) strings.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "env/CharSet.h"

namespace localizer {

// True when every byte is in the set (and for the empty text).
bool ConsistsOf(std::string_view text, const CharSet& chars);
// ConsistsOf the ten decimal digits; true for the empty text.
bool IsDigitsOnly(std::string_view text);
// Only decimal digits, and at least one.
bool IsNumber(std::string_view text);


// The text as a Delphi string literal: in apostrophes, each apostrophe doubled.
std::string QuotedStr(std::string_view text);

// Removes leading and trailing spaces (code 32 only).
std::string TrimBlanks(std::string_view text);
// The part after the last '>' (the whole text when there is none).
std::string TextAfterLastGt(std::string_view text);
// Replaces the first occurrence of pattern, compared in ANSI upper case; nothing when none.
std::string ReplaceFirstNoCase(std::string_view text, std::string_view pattern, std::string_view replacement);

// The values MaxOfVariants compares.
using Variant = std::variant<int64_t, double, std::string>;
// a when a > b, otherwise b. Numbers compare by value; two strings byte by byte; a string and a
// number compare as numbers, the string read as a decimal number (EConvertError
// "Invalid variant type conversion" when it is not one).
Variant MaxOfVariants(const Variant& a, const Variant& b);

// Skips one leading '#', converts the following decimal digits; no digits give 0.
// Raises EConvertError when the digits exceed the integer range.
int ParseHashNumber(std::string_view text);

}  // namespace localizer

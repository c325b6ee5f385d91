#pragma once
// Case mapping of ANSI text, character by character as CharUpperBuff / CharLowerBuff do it:
// the length stays the same, and a character whose other case the code page lacks stays as it is.
#include <concepts>
#include <string>
#include <string_view>

namespace localizer {

// In the system ANSI code page (AnsiUpperCase / AnsiLowerCase of Delphi).
std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);
// In a given code page.
std::string AnsiUpperCaseIn(unsigned codePage, std::string_view text);
std::string AnsiLowerCaseIn(unsigned codePage, std::string_view text);
// Only a-z become A-Z (Delphi's UpperCase, the folding of CompareText).
std::string UpperCaseAscii(std::string_view text);
// The same for one character of any width.
template <std::integral Char>
constexpr Char UpperCaseAscii(Char c) {
    return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

// True when every byte is below 128: such text reads the same in every Windows ANSI code page.
bool IsAscii(std::string_view text);

// Equal ignoring case in the system ANSI code page (Delphi's AnsiSameText).
bool AnsiSameText(std::string_view a, std::string_view b);
// Equal ignoring the case of a-z only (Delphi's SameText).
bool SameText(std::string_view a, std::string_view b);

}  // namespace localizer

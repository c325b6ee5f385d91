#pragma once
// Conversion between ANSI text of a Windows code page and wide (UTF-16) text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace localizer {

// MultiByteToWideChar with MB_PRECOMPOSED.
std::u16string AnsiToWide(unsigned codePage, std::string_view text);
// Converts at most bufferSize - 1 characters into buffer and terminates it with zero.
// Returns the number of characters written before the terminator.
size_t AnsiToWideBuffer(unsigned codePage, std::string_view text, char16_t* buffer, size_t bufferSize);
// WideCharToMultiByte: characters the code page cannot hold become its best fit or '?'.
// The text ends at the first zero character.
std::string WideToAnsi(unsigned codePage, std::u16string_view text);
// The same without best fit and default characters: nothing when the code page cannot hold a
// character of the text (a character with combining marks counts as its composed form). Zero
// characters are kept.
std::optional<std::string> WideToAnsiExact(unsigned codePage, std::u16string_view text);

}  // namespace localizer

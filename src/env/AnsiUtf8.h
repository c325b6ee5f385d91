#pragma once
// Text of a Windows code page as UTF-8 and back. Text of ASCII characters alone passes unchanged
// where the code page holds them as themselves (every ANSI code page does; EBCDIC ones do not).
#include <optional>
#include <string>
#include <string_view>

namespace localizer {

// WideToUtf8(AnsiToWide(codePage, text)).
std::string AnsiToUtf8(unsigned codePage, std::string_view text);
// WideToAnsiExact(codePage, Utf8ToWide(utf8)): nothing when the code page cannot hold the text.
std::optional<std::string> Utf8ToAnsiExact(unsigned codePage, std::string_view utf8);

}  // namespace localizer

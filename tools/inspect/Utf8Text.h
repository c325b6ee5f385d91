#pragma once
// Text for the console, which takes UTF-8.
#include <string>
#include <string_view>

namespace localizer {

std::string Utf8FromWide(std::u16string_view text);
// ANSI text of the system code page.
std::string Utf8FromAnsi(std::string_view text);

}  // namespace localizer

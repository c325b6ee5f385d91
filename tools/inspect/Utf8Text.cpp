/*
 * Converts UTF-16 text and system-code-page text into UTF-8 for the console, both through ICU.
 */
#include "Utf8Text.h"

#include <unicode/unistr.h>

#include "env/CodePage.h"
#include "env/SystemCodePages.h"

namespace localizer {

std::string Utf8FromWide(std::u16string_view text) {
    std::string utf8;
    // Aliases the buffer read-only instead of copying it.
    icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())).toUTF8String(utf8);
    return utf8;
}

std::string Utf8FromAnsi(std::string_view text) { return Utf8FromWide(AnsiToWide(SystemAnsiCodePage(), text)); }

}  // namespace localizer

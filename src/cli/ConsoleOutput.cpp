/*
 * Writes lines to a stream, converting text in the system's ANSI code page to UTF-8 by way of
 * UTF-16 with ICU.
 */
#include "cli/ConsoleOutput.h"

#include <unicode/unistr.h>

#include <string>

#include "env/CodePage.h"
#include "env/SystemCodePages.h"

namespace localizer {

void ConsoleOutput::Line(std::string_view ansiText) {
    std::u16string wide = AnsiToWide(SystemAnsiCodePage(), ansiText);
    std::string utf8;
    // This ICU constructor reads the buffer in place without copying, and wide outlives the
    // statement that uses it.
    icu::UnicodeString(false, wide.data(), static_cast<int32_t>(wide.size())).toUTF8String(utf8);
    Utf8Line(utf8);
}

void ConsoleOutput::Utf8Line(std::string_view utf8Text) {
    stream_ << utf8Text << '\n';
    // Flushing after each line makes every line appear as soon as it is written.
    stream_.flush();
}

}  // namespace localizer

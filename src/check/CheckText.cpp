/*
 * Converts the texts that findings show to UTF-8. ANSI text is converted through UTF-16, and a
 * file name is converted only when it is not well-formed UTF-8 already.
 */
#include "check/CheckText.h"

#include <unicode/utf8.h>

#include "env/CodePage.h"
#include "env/SystemCodePages.h"
#include "env/TranslatorRegistry.h"
#include "env/Utf8Text.h"
#include "env/WindowsPath.h"

namespace localizer {
namespace {

bool IsWellFormedUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        // U8_NEXT advances i past one code point and sets c negative for an ill-formed sequence,
        // so the first bad byte ends the scan with false.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

}  // namespace

std::string Utf8Of(unsigned codePage, std::string_view ansiText) { return WideToUtf8(AnsiToWide(codePage, ansiText)); }

std::string DisplayFileName(std::string_view path) {
    // A name that is valid UTF-8 is kept as it is, even if it was meant as ANSI text.
    return IsWellFormedUtf8(path) ? std::string(path) : Utf8Of(SystemAnsiCodePage(), path);
}

std::string DisplayProjectFile(const std::string& path) {
    const bool hasMacro = path.find('%') != std::string::npos;
    // Macros are expanded only when the path holds a percent sign; the result is then resolved
    // before it is shown.
    return DisplayFileName(ResolvePath(hasMacro ? ExpandDelphiMacros(path) : path));
}

std::string InQuotes(std::string_view utf8Text) { return "\"" + std::string(utf8Text) + "\""; }

}  // namespace localizer

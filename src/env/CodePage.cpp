// Code-page conversion as MultiByteToWideChar / WideCharToMultiByte do it: ICU's converters,
// corrected by Windows' own tables (WindowsCodePageTables.inc) for the code pages listed there.
//
// Remaining differences from Windows:
// - Code pages without a Windows table (UTF-8, ISO 8859, KOI8 ...) use ICU's fallbacks for best fit.
// - A lead byte followed by an invalid trail byte gives the default character and the trail
//   byte is converted on its own; Windows takes both bytes into one default character.
// - The composite check composes with ICU's canonical composition, restricted to characters
//   the code page holds; Windows uses its own (older) composition table.
#include "env/CodePage.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include <algorithm>

#include "env/IcuCodePage.h"

namespace localizer {
namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::u16string ConvertToWide(unsigned codePage, std::string_view text) {
    std::u16string result;
    IcuCodePage* page = IcuCodePage::For(codePage);
    if (!page) return result;  // MultiByteToWideChar fails on an unknown code page
    result.reserve(text.size());
    size_t runStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char16_t special;
        if (page->IsLeadByte(byte) && i + 1 < text.size() && !IsControl(static_cast<unsigned char>(text[i + 1]))) {
            i += 2;
        } else if (!page->IsLeadByte(byte) && page->SpecialByte(byte, special)) {
            page->ToWide(text.substr(runStart, i - runStart), result);
            result.push_back(special);
            runStart = ++i;
        } else {
            ++i;
        }
    }
    page->ToWide(text.substr(runStart), result);
    return result;
}

// WC_COMPOSITECHECK: a base character and the combining marks after it that compose to a
// character of the code page are written as that character.
std::u16string ComposeForCodePage(const IcuCodePage& page, std::u16string_view text) {
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&error);
    std::u16string result(text);
    if (U_FAILURE(error)) return result;
    size_t out = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        while (i + 1 < text.size() && u_charType(text[i + 1]) == U_NON_SPACING_MARK) {
            const UChar32 composed = unorm2_composePair(nfc, c, text[i + 1]);
            if (composed < 0 || composed > 0xFFFF || !page.RoundTrips(static_cast<char32_t>(composed))) break;
            c = static_cast<char16_t>(composed);
            ++i;
        }
        result[out++] = c;
    }
    result.resize(out);
    return result;
}

}  // namespace

std::u16string AnsiToWide(unsigned codePage, std::string_view text) {
    return ConvertToWide(codePage, text);
}

size_t AnsiToWideBuffer(unsigned codePage, std::string_view text, char16_t* buffer, size_t bufferSize) {
    if (bufferSize == 0) return 0;
    const std::u16string wide = ConvertToWide(codePage, text);
    const size_t count = std::min(wide.size(), bufferSize - 1);
    std::copy_n(wide.data(), count, buffer);
    buffer[count] = 0;
    return count;
}

std::string WideToAnsi(unsigned codePage, std::u16string_view text) {
    std::string result;
    IcuCodePage* page = IcuCodePage::For(codePage);
    if (!page) return result;
    text = text.substr(0, text.find(u'\0'));
    const std::u16string composed = ComposeForCodePage(*page, text);
    const std::u16string_view wide(composed);
    result.reserve(wide.size());
    size_t runStart = 0;
    for (size_t i = 0; i < wide.size(); ++i) {
        std::string bytes;
        if (!page->AppendSpecialWide(wide[i], bytes)) continue;
        page->FromWide(wide.substr(runStart, i - runStart), result);
        result += bytes;
        runStart = i + 1;
    }
    page->FromWide(wide.substr(runStart), result);
    return result;
}

std::optional<std::string> WideToAnsiExact(unsigned codePage, std::u16string_view text) {
    IcuCodePage* page = IcuCodePage::For(codePage);
    if (!page) return std::nullopt;
    std::string result;
    for (size_t start = 0; start <= text.size();) {
        const size_t zero = std::min(text.find(u'\0', start), text.size());
        const std::u16string_view piece = text.substr(start, zero - start);
        const std::string bytes = WideToAnsi(codePage, piece);
        if (ConvertToWide(codePage, bytes) != ComposeForCodePage(*page, piece)) return std::nullopt;
        result += bytes;
        if (zero < text.size()) result += '\0';
        start = zero + 1;
    }
    return result;
}

}  // namespace localizer

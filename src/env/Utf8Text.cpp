/*
 * Converts between UTF-8 and UTF-16 with ICU, replacing bad sequences with U+FFFD, and checks
 * whether bytes are well-formed UTF-8 that contains at least one non-ASCII character.
 */
#include "env/Utf8Text.h"

#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace localizer {

std::u16string Utf8ToWide(std::string_view text) {
    // A UTF-8 text never needs more UTF-16 units than it has bytes, so its size is enough room.
    std::u16string wide(text.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(wide.data(), static_cast<int32_t>(wide.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    // Any ICU failure gives an empty result.
    if (U_FAILURE(status)) return {};
    wide.resize(static_cast<size_t>(length));
    return wide;
}

std::string WideToUtf8(std::u16string_view text) {
    // Each UTF-16 unit needs at most three UTF-8 bytes, and a surrogate pair needs four bytes for
    // two units, so three times the length always fits.
    std::string utf8(text.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return {};
    utf8.resize(static_cast<size_t>(length));
    return utf8;
}

size_t WellFormedUtf8Prefix(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int64_t>(text.size());
    int64_t position = 0;
    while (position < length) {
        const int64_t start = position;
        UChar32 c;
        // U8_NEXT advances position past the sequence and sets c negative when the sequence is
        // ill-formed; "a\xC3" returns 1.
        U8_NEXT(bytes, position, length, c);
        if (c < 0) return static_cast<size_t>(start);
    }
    return text.size();
}

bool IsMultiByteUtf8(std::string_view text) {
    // Pure ASCII, including the empty text, gives false.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    return WellFormedUtf8Prefix(text) == text.size();
}

}  // namespace localizer

/*
 * Steps through text character by character in the double-byte code pages 932, 936, 949 and 950,
 * so a cut never separates a lead byte from its trail byte. Every other code page is treated as
 * one byte per character.
 */
#include "uilang/CharacterText.h"

namespace localizer {

bool IsDoubleByteCodePage(unsigned codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool IsLeadByte(unsigned codePage, unsigned char byte) {
    switch (codePage) {
        case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        case 936:
        case 949:
        case 950: return byte >= 0x81 && byte <= 0xFE;
        default: return false;
    }
}

size_t CharacterLength(unsigned codePage, std::string_view text, size_t pos) {
    // A lead byte in the last position counts as one byte, so stepping never runs past the end.
    const bool pair = IsLeadByte(codePage, static_cast<unsigned char>(text[pos])) && pos + 1 < text.size();
    return pair ? 2 : 1;
}

std::string LeftCharacters(unsigned codePage, std::string_view text, size_t count) {
    size_t pos = 0;
    // count is in characters, not bytes. In code page 932, with a two-byte character first, a
    // count of 1 returns two bytes.
    for (size_t n = 0; n < count && pos < text.size(); ++n) pos += CharacterLength(codePage, text, pos);
    return std::string(text.substr(0, pos));
}

std::string TextBeforeCharacter(unsigned codePage, std::string_view text, char ch) {
    // Only bytes that start a character are compared, so a trail byte that equals ch is not taken
    // for it.
    for (size_t pos = 0; pos < text.size(); pos += CharacterLength(codePage, text, pos))
        if (text[pos] == ch) return std::string(text.substr(0, pos));
    return std::string(text);
}

}  // namespace localizer

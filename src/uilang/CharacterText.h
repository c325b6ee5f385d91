#pragma once
// Character-aware cutting of ANSI text: on a double-byte code page (932, 936, 949, 950)
// a lead byte and its trail byte count as one character; elsewhere characters are bytes.
#include <string>
#include <string_view>

namespace localizer {

bool IsDoubleByteCodePage(unsigned codePage);
// IsDBCSLeadByteEx: false for every byte of a code page that is not double-byte.
bool IsLeadByte(unsigned codePage, unsigned char byte);
// The byte length of the character at pos: 2 for a lead byte with a byte after it, else 1.
size_t CharacterLength(unsigned codePage, std::string_view text, size_t pos);

// The first count characters of text.
std::string LeftCharacters(unsigned codePage, std::string_view text, size_t count);
// What precedes the first character ch (a single-byte character); all of text without one.
std::string TextBeforeCharacter(unsigned codePage, std::string_view text, char ch);

}  // namespace localizer

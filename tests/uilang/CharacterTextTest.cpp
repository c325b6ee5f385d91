/*
 * Checks the multibyte text helpers: which bytes start a two-byte character in the double-byte
 * code pages, how LeftCharacters counts a lead byte and its trail byte as one character, and how
 * TextBeforeCharacter ignores a match that is really a trail byte. Code page 1252, not
 * double-byte, is the contrast.
 */
#include "uilang/CharacterText.h"

#include <gtest/gtest.h>

namespace localizer {
namespace {

TEST(CharacterText, KnowsTheLeadBytesOfTheDoubleByteCodePages) {
    struct Case {
        unsigned codePage;
        unsigned char byte;
        bool lead;
    };
    // Cases sit on both edges of the lead-byte ranges, with one ASCII byte that is never a lead.
    const Case cases[] = {
        {932, 0x80, false}, {932, 0x81, true}, {932, 0x9F, true}, {932, 0xA0, false}, {932, 0xDF, false},
        {932, 0xE0, true},  {932, 0xFC, true}, {932, 0xFD, false}, {936, 0x81, true}, {936, 0xFE, true},
        {936, 0xFF, false}, {949, 0xA0, true}, {950, 0x80, false}, {950, 0xA4, true}, {1252, 0x81, false},
        {932, '(', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLeadByte(c.codePage, c.byte), c.lead) << c.codePage << " " << int{c.byte};
    for (unsigned codePage : {932u, 936u, 949u, 950u}) EXPECT_TRUE(IsDoubleByteCodePage(codePage));
    for (unsigned codePage : {0u, 874u, 1250u, 1252u, 65001u}) EXPECT_FALSE(IsDoubleByteCodePage(codePage));
}

TEST(CharacterText, CountsALeadByteAndItsTrailByteAsOneCharacter) {
    const std::string nihongo = "\x93\xFA\x96\x7B\x8C\xEA";  // Shift-JIS
    // Under 932 two characters take four bytes; under 1252 they take two.
    EXPECT_EQ(LeftCharacters(932, nihongo, 2), "\x93\xFA\x96\x7B");
    EXPECT_EQ(LeftCharacters(1252, nihongo, 2), "\x93\xFA");
    EXPECT_EQ(LeftCharacters(932, "DEU", 2), "DE");
    EXPECT_EQ(LeftCharacters(932, "D", 2), "D");
    EXPECT_EQ(LeftCharacters(932, "A\x93", 5), "A\x93") << "a lead byte without trail byte is one character";
}

TEST(CharacterText, FindsTheCharacterOnlyWhereACharacterStarts) {
    // 0x5C is the trail byte of the Shift-JIS character 0x955C and a backslash on its own.
    const std::string text = "a\x95\x5C\\b";
    // Under 932 the 0x5C after 0x95 is taken as a trail byte, so the cut falls at the lone
    // backslash; under 1252 it falls at the first 0x5C.
    EXPECT_EQ(TextBeforeCharacter(932, text, '\\'), "a\x95\x5C");
    EXPECT_EQ(TextBeforeCharacter(1252, text, '\\'), "a\x95");
    EXPECT_EQ(TextBeforeCharacter(932, "German (Germany)", '('), "German ");
    // Without a match the whole text comes back; a match at the start gives an empty string.
    EXPECT_EQ(TextBeforeCharacter(1252, "German", '('), "German");
    EXPECT_EQ(TextBeforeCharacter(1252, "(x)", '('), "");
}

}  // namespace
}  // namespace localizer

/*
 * Tests the case mapping by code page. AnsiUpperCaseIn and AnsiLowerCaseIn take the code page as
 * an argument, while AnsiUpperCase and AnsiLowerCase use SystemAnsiCodePage, which follows the
 * AnsiCodePage value under the translator registry key. The cases include the double-byte page
 * 932, where a trail byte must not be cased as if it were an ASCII letter. UpperCaseAscii is
 * checked to change only the ASCII letters.
 */
#include "env/AnsiCase.h"

#include <gtest/gtest.h>

#include "env/SystemCodePages.h"
#include "env/TRegistry.h"
#include "env/TranslatorRegistry.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

// One input together with its expected upper-case and lower-case forms in the given code page.
struct Case {
    unsigned codePage;
    std::string text;
    std::string upper;
    std::string lower;
};

// Every result has the length of its input. Characters with no counterpart in the page come back
// unchanged.
TEST(AnsiCase, MapsCharacterByCharacterKeepingTheLength) {
    const Case cases[] = {
        {1252, "abc XYZ 123", "ABC XYZ 123", "abc xyz 123"},
        {1252, "\xE9t\xE9 \xC0", "\xC9T\xC9 \xC0", "\xE9t\xE9 \xE0"},  // été À
        {1252, "\xFF\x9A", "\x9F\x8A", "\xFF\x9A"},                     // ÿ š -> Ÿ Š
        {1252, "\xDF\xB5", "\xDF\xB5", "\xDF\xB5"},                     // ß and µ have no upper case in 1252
        {1250, "\xF5\xFB", "\xD5\xDB", "\xF5\xFB"},                     // ő ű
        {1251, "\xEF\xF0", "\xCF\xD0", "\xEF\xF0"},                     // пр
        // Shift-JIS: the trail byte 0x61 of ヂ is no 'a'; full-width ａ (82 81) becomes Ａ (82 60).
        {932, "a\x83\x61\x82\x81", "A\x83\x61\x82\x60", "a\x83\x61\x82\x81"},
        {932, "\x82\x60", "\x82\x60", "\x82\x81"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiUpperCaseIn(c.codePage, c.text), c.upper) << c.codePage << " " << c.text;
        EXPECT_EQ(AnsiLowerCaseIn(c.codePage, c.text), c.lower) << c.codePage << " " << c.text;
    }
}

// In a fresh scoped registry the mapping acts as code page 1252. Writing 1251 under the translator
// key changes the result of the very next call.
TEST(AnsiCase, UsesTheSystemAnsiCodePage) {
    testing::ScopedRegistry scoped;
    EXPECT_EQ(AnsiUpperCase("\xB3\xE9"), "\xB3\xC9");  // 1252: superscript three, é
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kTranslatorKey, true));
    registry.WriteInteger("AnsiCodePage", 1251);
    EXPECT_EQ(AnsiUpperCase("\xB3\xE9"), "\xB2\xC9");  // 1251: і, й
    EXPECT_EQ(AnsiLowerCase("\xB2"), "\xB3");

    // Every byte value from 1 to 255 is included, so the whole table under the current system page
    // is compared against the explicit form.
    const std::string all = [] {
        std::string s;
        for (int b = 1; b < 256; ++b) s += static_cast<char>(b);
        return s;
    }();
    EXPECT_EQ(AnsiUpperCase(all), AnsiUpperCaseIn(SystemAnsiCodePage(), all));
    EXPECT_EQ(AnsiLowerCase(all), AnsiLowerCaseIn(SystemAnsiCodePage(), all));
}

// The neighbours of the letters, '{' and '`', and bytes above 0x7F come back unchanged.
TEST(AnsiCase, UpperCaseAsciiTouchesOnlyAToZ) {
    EXPECT_EQ(UpperCaseAscii("abz{`\xE9\xFF" "AZ"), "ABZ{`\xE9\xFF" "AZ");
}

}  // namespace
}  // namespace localizer

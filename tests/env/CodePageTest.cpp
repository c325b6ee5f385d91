/*
 * Checks conversion between code-page bytes and UTF-16 in both directions with AnsiToWide and
 * WideToAnsi. It covers round trips, best-fit and question-mark fallbacks, joining a base letter
 * with a combining mark, zeros inside the text, bytes with no mapping, the system code pages 0 and
 * 1, unknown code pages, and the size-bounded AnsiToWideBuffer. The last test compares every
 * UTF-16 unit and every single byte and lead/trail pair against .nls tables read from disk, and
 * skips when they are not installed. The case loops stream the code page and bytes, so a failure
 * names its row.
 */
#include "env/CodePage.h"

#include <gtest/gtest.h>

#include <vector>

#include "env/SystemCodePages.h"
#include "codepages/WindowsNlsTable.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

// One row of expected conversion: the bytes in codePage and the UTF-16 text they match. Rows of
// the first table must round-trip exactly; rows of the fallback table hold only in the WideToAnsi
// direction.
struct Mapping {
    unsigned codePage;
    std::string ansi;
    std::u16string wide;
};

// Characters each code page holds, both ways.
TEST(CodePage, ConvertsCharactersOfTheCodePageBothWays) {
    // In the second 1252 row each of the five bytes is expected to map to the UTF-16 unit of the
    // same value and back again.
    const Mapping cases[] = {
        {1252, "\x80\x9F\xE9\xFF", u"\u20AC\u0178\u00E9\u00FF"},
        {1252, "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
        {1250, "\xF5\xD5\xFB\xDB", u"\u0151\u0150\u0171\u0170"},  // ő Ő ű Ű
        {1251, "\xCF\xF0\xE8", u"\u041F\u0440\u0438"},
        {932, "\x93\xFA\x96\x7B\x8C\xEA", u"\u65E5\u672C\u8A9E"},  // 日本語
        {932, "a\\~\xB1", u"a\\~\uFF71"},                          // backslash, tilde, half-width katakana
        {936, "\xD6\xD0\xCE\xC4\x80", u"\u4E2D\u6587\u20AC"},      // 中文€
        {949, "\xC7\xD1\xB1\xB9", u"\uD55C\uAD6D"},                // 한국
        {950, "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},
        {437, "\x82\xB3\xC4\xE1", u"\u00E9\u2502\u2500\u00DF"},
        {850, "\x82\xD5\x9D", u"\u00E9\u0131\u00D8"},
        {866, "\x8F\xE0", u"\u041F\u0440"},
        // Control characters stay themselves (ICU's IBM tables swap 0x1A, 0x1C and 0x7F).
        {437, "\x01\x1A\x1C\x7F", u"\u0001\u001A\u001C\u007F"},
        {932, "\x1A\x1C\x7F", u"\u001A\u001C\u007F"},
    };
    // Both directions are checked for each row, so a table mistake in just one direction still
    // fails.
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiToWide(c.codePage, c.ansi), c.wide) << c.codePage << " " << c.ansi;
        EXPECT_EQ(WideToAnsi(c.codePage, c.wide), c.ansi) << c.codePage << " " << c.ansi;
    }
}

TEST(CodePage, EveryByteOf1252RoundTrips) {
    std::string all;
    // Starting at 1 keeps a zero out of the text: WideToAnsi stops at the first zero, so a leading
    // zero would empty the round trip.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::u16string wide = AnsiToWide(1252, all);
    // Equal sizes show that each of the 255 bytes gives exactly one UTF-16 unit, with none dropped
    // and none turned into a surrogate pair.
    ASSERT_EQ(wide.size(), all.size());
    EXPECT_EQ(WideToAnsi(1252, wide), all);
}

TEST(CodePage, WritesBestFitOrQuestionMarkForCharactersTheCodePageLacks) {
    // Only WideToAnsi is checked here because these mappings lose information: U+0151 and 'o' both
    // give "o", so the reverse cannot restore the wide text.
    const Mapping cases[] = {
        {1252, "o", u"\u0151"},          // ő: best fit
        {1252, "Erdos \xFCr", u"Erd\u0151s \u00FCr"},
        {1252, "8-A", u"\u221E\u2212\uFF21"},
        {1252, "a?b", u"a\u4E00b"},      // no best fit
        {1252, "?", u"\u200B"},          // ICU alone would drop this one
        {1252, "??", u"\U0001F600"},     // one mark per UTF-16 unit
        {1252, "?", u"\xD800"},          // lone surrogate
        {437, "?", u"\u20AC"},
        {932, "?", u"\u0151"},
    };
    for (const auto& c : cases) EXPECT_EQ(WideToAnsi(c.codePage, c.wide), c.ansi) << c.codePage << " " << c.ansi;
}

// When the code page has a precomposed form, base and mark together become that single byte.
// Otherwise each unit falls back on its own.
TEST(CodePage, ComposesBaseAndMarkWhenTheCodePageHoldsTheComposition) {
    EXPECT_EQ(WideToAnsi(1252, u"e\u0301"), "\xE9");
    EXPECT_EQ(WideToAnsi(1250, u"o\u030B"), "\xF5");
    EXPECT_EQ(WideToAnsi(1252, u"o\u030Bx"), "o?x");  // ő is not in 1252; the mark alone has no mapping
}

// The two directions treat zero differently: WideToAnsi stops at the first U+0000, giving "ab"
// from five units, while AnsiToWide converts all five bytes, the zero included.
TEST(CodePage, WideTextEndsAtTheFirstZero) {
    EXPECT_EQ(WideToAnsi(1252, std::u16string(u"ab\0cd", 5)), "ab");
    EXPECT_EQ(AnsiToWide(1252, std::string("ab\0cd", 5)), std::u16string(u"ab\0cd", 5));
}

TEST(CodePage, BytesWithoutMappingGiveTheDefaultCharacter) {
    // In 932, a lead byte with no usable trail byte becomes U+30FB, and the byte after it, if any,
    // is read again on its own, as the newline in the next case shows.
    EXPECT_EQ(AnsiToWide(932, "a\x81"), u"a\u30FB");          // lead byte at the end
    EXPECT_EQ(AnsiToWide(932, "\x81\x0A"), u"\u30FB\n");       // a control is never a trail byte
    EXPECT_EQ(AnsiToWide(932, "\xA0\xFD"), u"\uF8F0\uF8F1");  // Windows' private-use mappings
    // Byte 0xAA of 1253 maps to a private-use code point rather than to a default, and the reverse
    // case shows it converts back to the same byte.
    EXPECT_EQ(AnsiToWide(1253, "\xAA"), u"\uF8F9");
    EXPECT_EQ(WideToAnsi(1253, u"\uF8F9"), "\xAA");
}

TEST(CodePage, SystemCodePagesAndUnknownCodePages) {
    testing::ScopedRegistry scoped;
    // Code page 0 must behave as SystemAnsiCodePage and code page 1 as SystemOemCodePage; the test
    // compares their outputs rather than fixed bytes.
    EXPECT_EQ(AnsiToWide(0, "\x80"), AnsiToWide(SystemAnsiCodePage(), "\x80"));
    EXPECT_EQ(AnsiToWide(1, "\x82"), AnsiToWide(SystemOemCodePage(), "\x82"));
    EXPECT_EQ(WideToAnsi(0, u"\u20AC"), WideToAnsi(SystemAnsiCodePage(), u"\u20AC"));
    // An unknown code page gives empty text in both directions rather than throwing.
    EXPECT_EQ(AnsiToWide(12345, "abc"), u"");
    EXPECT_EQ(WideToAnsi(12345, u"abc"), "");
}

// The size argument counts UTF-16 units including the terminating zero. With size 4, at most 3
// units are written plus the zero, so "abcdef" gives "abc"; with size 1 only the zero fits.
TEST(CodePage, BufferConversionTruncatesAndTerminates) {
    struct Case {
        std::string text;
        size_t size;
        std::u16string expected;
    };
    // In the last row the four bytes form two 932 characters; size 2 leaves room for one unit and
    // the zero, so only U+65E5 is written.
    const Case cases[] = {
        {"abcdef", 4, u"abc"},
        {"abc", 4, u"abc"},
        {"abcd", 4, u"abc"},
        {"abc", 1, u""},
        {"\x93\xFA\x96\x7B", 2, u"\u65E5"},  // counts characters, not bytes
    };
    for (const auto& c : cases) {
        // One unit past size is filled with '#' as a guard; it must still be '#' afterwards, which
        // shows the call writes no more than size units.
        std::vector<char16_t> buffer(c.size + 1, u'#');
        // Rows starting with 'a' are 1252 text; the single row of lead/trail bytes is 932.
        const unsigned codePage = c.text[0] == 'a' ? 1252 : 932;
        const size_t written = AnsiToWideBuffer(codePage, c.text, buffer.data(), c.size);
        EXPECT_EQ(written, c.expected.size()) << c.text;
        EXPECT_EQ(std::u16string(buffer.data(), written), c.expected) << c.text;
        EXPECT_EQ(buffer[written], u'\0') << c.text;
        EXPECT_EQ(buffer[c.size], u'#') << c.text;  // nothing beyond the given size
    }
    // With size 0 nothing is written, not even the zero, and the call returns 0.
    char16_t untouched = u'#';
    EXPECT_EQ(AnsiToWideBuffer(1252, "abc", &untouched, 0), 0u);
    EXPECT_EQ(untouched, u'#');
}

TEST(CodePage, MatchesWindowsTablesForEveryCharacter) {
    for (unsigned codePage : {874u, 932u, 936u, 1250u, 1251u, 1252u, 1253u, 1255u, 437u, 850u, 866u}) {
        WindowsNlsTable table;
        // GTEST_SKIP ends the whole test, so when one table file is missing the code pages after
        // it in the list are not checked either.
        if (!table.Load("/usr/share/wine/nls/c_" + std::to_string(codePage) + ".nls")) GTEST_SKIP() << "Wine's code-page tables are not installed";
        // The mismatch count is reset for each code page and stops that code page's loops after
        // five failures, which keeps the output short.
        int wrong = 0;
        for (unsigned c = 1; c < 0x10000 && wrong < 5; ++c) {
            // Surrogate units are skipped because a lone one is not a character; the earlier
            // lone-surrogate row covers its fallback.
            if (c >= 0xD800 && c < 0xE000) continue;
            const std::u16string wide(1, static_cast<char16_t>(c));
            // In the failure message, the comma expression increments wrong while streaming an
            // empty string, so the count rises only when a mismatch is reported.
            if (WideToAnsi(codePage, wide) != table.FromWide(static_cast<char16_t>(c)))
                ADD_FAILURE() << codePage << ": U+" << std::hex << c << (++wrong, "");
        }
        for (unsigned b = 1; b < 256 && wrong < 5; ++b) {
            // A single byte is compared directly; a lead byte is instead tried with every trail
            // byte from 0x40 up.
            if (!table.IsLead(b)) {
                if (AnsiToWide(codePage, std::string(1, static_cast<char>(b))) != std::u16string(1, table.ToWide(b)))
                    ADD_FAILURE() << codePage << ": byte " << std::hex << b << (++wrong, "");
                continue;
            }
            for (unsigned t = 0x40; t < 256; ++t) {
                const char16_t expected = table.ToWide(b, t);
                if (expected == u'\u30FB' || expected == u'?') continue;  // invalid pairs: see CodePage.cpp
                const std::string pair{static_cast<char>(b), static_cast<char>(t)};
                if (AnsiToWide(codePage, pair) != std::u16string(1, expected))
                    ADD_FAILURE() << codePage << ": bytes " << std::hex << b << " " << t << (++wrong, "");
            }
        }
    }
}

}  // namespace
}  // namespace localizer

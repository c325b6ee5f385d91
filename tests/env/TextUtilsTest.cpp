/*
 * Tests small text helpers: character-set checks, quoting, trimming spaces, the tail after the
 * last >, a case-insensitive first replacement, the larger of two Variants and a parser for
 * #-prefixed numbers. Empty input is treated differently from helper to helper: ConsistsOf and
 * IsDigitsOnly accept it, while IsNumber rejects it.
 */
#include "env/TextUtils.h"

#include <gtest/gtest.h>

#include "env/Exception.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

TEST(TextUtils, ConsistsOfAndDigits) {
    EXPECT_TRUE(ConsistsOf("", CharSet{'a'}));
    EXPECT_TRUE(ConsistsOf("abba", CharSet{'a', 'b'}));
    EXPECT_FALSE(ConsistsOf("abc", CharSet{'a', 'b'}));
    // The set is keyed by unsigned byte value, so byte 0xFF matches the member 255.
    EXPECT_TRUE(ConsistsOf("\xFF", CharSet{255}));
    EXPECT_TRUE(IsDigitsOnly(""));
    EXPECT_TRUE(IsDigitsOnly("0123456789"));
    EXPECT_FALSE(IsDigitsOnly("12a"));
    EXPECT_FALSE(IsNumber(""));
    EXPECT_TRUE(IsNumber("007"));
    EXPECT_FALSE(IsNumber("-1"));
    EXPECT_FALSE(IsNumber(" 1"));
}

TEST(TextUtils, QuotedStrDoublesApostrophes) {
    EXPECT_EQ(QuotedStr(""), "''");
    EXPECT_EQ(QuotedStr("/a b/x.res"), "'/a b/x.res'");
    // Each apostrophe is doubled, so the two in it''s become four.
    EXPECT_EQ(QuotedStr("/O'Brien/it''s"), "'/O''Brien/it''''s'");
}

TEST(TextUtils, TrimBlanksOnlySpaces) {
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    // Only spaces are trimmed, and tabs stay where they are.
    EXPECT_EQ(TrimBlanks("\ta \t"), "\ta \t");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks(""), "");
}

TEST(TextUtils, TextAfterLastGt) {
    EXPECT_EQ(TextAfterLastGt("a>b>c"), "c");
    EXPECT_EQ(TextAfterLastGt("abc"), "abc");
    EXPECT_EQ(TextAfterLastGt("abc>"), "");
    EXPECT_EQ(TextAfterLastGt(">"), "");
}

TEST(TextUtils, ReplaceFirstNoCase) {
    testing::ScopedRegistry scoped;  // system code page 1252
    // Only the first match, in any case, is replaced, and the later upper-case one stays.
    EXPECT_EQ(ReplaceFirstNoCase("%delphirootdir%\\Bin;%DELPHIROOTDIR%", "%DelphiRootDir%", "C:\\D5"),
              "C:\\D5\\Bin;%DELPHIROOTDIR%");
    EXPECT_EQ(ReplaceFirstNoCase("\xE9t\xE9", "\xC9T", "x"), "x\xE9");  // ANSI upper case, not ASCII only
    EXPECT_EQ(ReplaceFirstNoCase("abc", "x", "y"), "abc");
    // An empty pattern leaves the text unchanged.
    EXPECT_EQ(ReplaceFirstNoCase("abc", "", "y"), "abc");
}

// Numbers compare by value across int and double, and the larger argument comes back with its own
// type. A numeric string against a number also compares by value: "10" beats 9 and stays a string.
// A non-numeric string against a number throws EConvertError.
TEST(TextUtils, MaxOfVariants) {
    EXPECT_EQ(MaxOfVariants(int64_t{1}, int64_t{2}), Variant(int64_t{2}));
    EXPECT_EQ(MaxOfVariants(int64_t{5}, int64_t{2}), Variant(int64_t{5}));
    EXPECT_EQ(MaxOfVariants(int64_t{2}, 2.5), Variant(2.5));
    EXPECT_EQ(MaxOfVariants(3.5, int64_t{2}), Variant(3.5));
    EXPECT_EQ(MaxOfVariants(std::string("b"), std::string("a")), Variant(std::string("b")));
    EXPECT_EQ(MaxOfVariants(std::string("10"), int64_t{9}), Variant(std::string("10")));
    EXPECT_EQ(MaxOfVariants(int64_t{2}, int64_t{2}), Variant(int64_t{2}));
    try {
        MaxOfVariants(std::string("x"), int64_t{1});
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid variant type conversion");
    }
}

// One leading # is skipped, then the digits are read up to the first non-digit. No digits, a
// second # or a sign give 0, and a value too large for an int throws EConvertError.
TEST(TextUtils, ParseHashNumber) {
    EXPECT_EQ(ParseHashNumber("#12ab"), 12);
    EXPECT_EQ(ParseHashNumber("34"), 34);
    EXPECT_EQ(ParseHashNumber("#"), 0);
    EXPECT_EQ(ParseHashNumber("##1"), 0);
    EXPECT_EQ(ParseHashNumber(""), 0);
    EXPECT_EQ(ParseHashNumber("#-1"), 0);
    EXPECT_THROW(ParseHashNumber("#99999999999"), EConvertError);
}

}  // namespace
}  // namespace localizer

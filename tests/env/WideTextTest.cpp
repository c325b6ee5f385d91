/*
 * Tests the wide-text helpers: a comparison that ignores case but still orders accented letters
 * apart from plain ones, the message built for an invalid compare result, and integer parsing that
 * strips blanks before converting.
 */
#include "env/WideText.h"

#include <gtest/gtest.h>

#include "env/Exception.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

TEST(CompareWideText, IgnoresCaseButNotAccents) {
    struct Case {
        std::u16string a, b;
        int expected;
    };
    const Case cases[] = {
        {u"abc", u"ABC", 0},
        {u"\u00E9t\u00E9", u"\u00C9T\u00C9", 0},
        {u"apple", u"Banana", -1},
        {u"Banana", u"apple", 1},
        {u"e", u"\u00E9", -1},
        {u"abc", u"abcd", -1},
        {u"", u"", 0},
        {std::u16string(u"ab\0zz", 5), u"AB", 0},  // each text ends at its first zero
    };
    for (const auto& c : cases) EXPECT_EQ(CompareWideText(c.a, c.b), c.expected);
}

TEST(CompareWideText, FailureMessage) {
    testing::ScopedRegistry scoped;  // system code page 1252
    EXPECT_EQ(InvalidCompareResultMessage(0, 87, u"a\u00E9", u"b"),
              "INTERNAL ERROR: Invalid CompareStringW-Result: 0/87 ComparedText: \"a\xE9\" and \"b\"");
}

TEST(WideTextToInt, RemovesBlanksAnywhere) {
    testing::ScopedRegistry scoped;
    // Spaces, tabs, CR and LF are removed wherever they appear, so " 1 2\t3\r\n" becomes "123"; an
    // all-blank text converts to 0.
    EXPECT_EQ(WideTextToInt(u" 1 2\t3\r\n"), 123);
    EXPECT_EQ(WideTextToInt(u" \t\r\n"), 0);
    // "$" marks hexadecimal: 1F is 31, so the result is -31.
    EXPECT_EQ(WideTextToInt(u"-$1F"), -31);
    // The narrow-string overload strips blanks the same way.
    EXPECT_EQ(WideTextToInt(" 4 2 "), 42);
    EXPECT_EQ(WideTextToInt(""), 0);
}

TEST(WideTextToInt, RaisesTheConversionErrorOnTheRemainder) {
    testing::ScopedRegistry scoped;
    try {
        WideTextToInt(u" 1 x ");
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        // The message quotes the text after blank removal: " 1 x " becomes "1x".
        EXPECT_EQ(e.Message(), "'1x' is not a valid integer value");
    }
    EXPECT_THROW(WideTextToInt("1.5"), EConvertError);
}

}  // namespace
}  // namespace localizer

#include "env/TextSearch.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

TEST(FindText, PositionsCaseAndWholeWords) {
    testing::ScopedRegistry scoped;  // system code page 1252
    struct Case {
        const char* pattern;
        const char* text;
        long start;
        bool caseSensitive, wholeWord;
        size_t expected;
    };
    const Case cases[] = {
        {"cat", "The cat sat.", 1, true, false, 5},
        {"CAT", "The cat sat.", 1, true, false, 0},
        {"CAT", "The cat sat.", 1, false, false, 5},
        {"cat", "The cat sat.", 6, true, false, 0},
        {"cat", "cat", -5, true, false, 1},
        {"cat", "I like concat.", 1, false, true, 0},
        {"cat", "I like concat. A cat.", 1, false, true, 18},
        {"cat", "concat", 1, false, false, 4},
        {"cat", "cat", 1, true, true, 1},
        {"cat", "a+cat;b", 1, true, true, 3},
        {"cat", "a_cat", 1, true, true, 0},
        {"cat", "cats", 1, true, true, 0},
        {"cat", "cat\tx", 1, true, true, 0},  // a tab is no delimiter
        {"\xE9t\xE9", "x \xC9T\xC9!", 1, false, true, 3},
        {"", "abc", 1, true, false, 0},
        {"abcd", "abc", 1, true, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindText(c.pattern, c.text, c.start, c.caseSensitive, c.wholeWord), c.expected)
            << c.pattern << " in " << c.text;
}

TEST(ReplaceAllText, ReplacesEveryMatch) {
    testing::ScopedRegistry scoped;
    EXPECT_EQ(ReplaceAllText("a cat, a Cat, concat", "cat", "dog", false, true), "a dog, a dog, concat");
    EXPECT_EQ(ReplaceAllText("a cat, a Cat, concat", "cat", "dog", true, false), "a dog, a Cat, condog");
    EXPECT_EQ(ReplaceAllText("aaa", "a", "aa", true, false), "aaaaaa");  // resumes after the replacement
    EXPECT_EQ(ReplaceAllText("abab", "ab", "", true, false), "");
    EXPECT_EQ(ReplaceAllText("abc", "", "x", true, false), "abc");
    EXPECT_EQ(ReplaceAllText("", "a", "x", true, false), "");
}

TEST(ReplaceAllText, WholeWordLooksAtTheInsertedReplacement) {
    // A candidate right after a replacement has the replacement's last byte in front of it.
    EXPECT_EQ(ReplaceAllText(".a.a", ".a", "b;", true, true), "b;b;");
    EXPECT_EQ(ReplaceAllText(".a.a", ".a", "b", true, true), "b.a");
    EXPECT_EQ(ReplaceAllText(".a.a.a", ".a", "", true, true), "");  // empty replacement: the byte before it
    EXPECT_EQ(ReplaceAllText("x x", "x", "y", true, true), "y y");
}

}  // namespace
}  // namespace localizer

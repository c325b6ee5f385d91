/*
 * Tests FindText, ReplaceAllText, KeepLetterCase and ReplaceAllMatches. Positions are 1-based, 0
 * means no match, and a start below 1 searches from the beginning. Case folding uses the system
 * code page, 1252 under ScopedRegistry, unless a code page is passed. Whole-word matching needs a
 * delimiter or the edge of the text on both sides; space, +, ;, . and ! delimit, but _, a letter
 * and a tab do not.
 */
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
    // "cat" in "The cat sat." starts at byte 5, and a search from 6 finds nothing, giving 0. An
    // empty pattern, or one longer than the text, also gives 0.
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

// Every match is replaced from left to right, and the search resumes after the inserted text, so
// "aaa" with a→aa becomes six a's.
TEST(ReplaceAllText, ReplacesEveryMatch) {
    testing::ScopedRegistry scoped;
    EXPECT_EQ(ReplaceAllText("a cat, a Cat, concat", "cat", "dog", false, true), "a dog, a dog, concat");
    EXPECT_EQ(ReplaceAllText("a cat, a Cat, concat", "cat", "dog", true, false), "a dog, a Cat, condog");
    EXPECT_EQ(ReplaceAllText("aaa", "a", "aa", true, false), "aaaaaa");  // resumes after the replacement
    EXPECT_EQ(ReplaceAllText("abab", "ab", "", true, false), "");
    // An empty pattern replaces nothing.
    EXPECT_EQ(ReplaceAllText("abc", "", "x", true, false), "abc");
    EXPECT_EQ(ReplaceAllText("", "a", "x", true, false), "");
}

// The replacement takes the case shape of the text found. A first capital capitalizes the first
// letter of the replacement, all capitals turn it upper case, and small, mixed or no letters leave
// it as typed. Code page 0 means the system page, and under 932 each two-byte character is handled
// as a whole.
TEST(KeepLetterCase, TheReplacementTakesTheCasePatternOfTheTextFound) {
    testing::ScopedRegistry scoped;  // system code page 1252
    struct Case {
        const char* found;
        const char* replacement;
        unsigned codePage;
        const char* expected;
    };
    // For example, PEDIDO with "encargo 2" turns every letter upper case and leaves " 2" as it is.
    const Case cases[] = {
        {"Pedido", "encargo", 0, "Encargo"},                  // first capital
        {"PEDIDO", "encargo", 0, "ENCARGO"},                  // all capitals
        {"pedido", "encargo", 0, "encargo"},                  // small letters: as typed
        {"pedido", "Encargo", 0, "Encargo"},
        {"PeDiDo", "encargo", 0, "encargo"},                  // mixed: as typed
        {"pEDIDO", "encargo", 0, "encargo"},
        {"P", "encargo", 0, "Encargo"},                       // one capital is a first capital
        {"42", "encargo", 0, "encargo"},                      // no letters
        {"(Pedido", "\"encargo", 0, "\"Encargo"},             // the first letter, not the first byte
        {"PEDIDO", "encargo 2", 0, "ENCARGO 2"},
        {"\xC4pfel", "\xE4rger", 0, "\xC4rger"},              // 1252: Äpfel, ärger
        {"\xC4PFEL", "stra\xDF" "e", 0, "STRA\xDF" "E"},      // ß has no capital in 1252
        {"\xCF\xF0\xE8\xEC\xE5\xF0", "\xEE\xE1\xF0\xE0\xE7\xE5\xF6", 1251, "\xCE\xE1\xF0\xE0\xE7\xE5\xF6"},  // Пример, образец
        {"\xCF\xD0\xC8\xCC\xC5\xD0", "\xEE\xE1\xF0\xE0\xE7\xE5\xF6", 1251, "\xCE\xC1\xD0\xC0\xC7\xC5\xD6"},  // ПРИМЕР
        {"\x82\x60\x82\x61", "\x82\x81x", 932, "\x82\x60X"},  // two-byte characters: full-width ＡＢ
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepLetterCase(c.found, c.replacement, c.codePage), c.expected) << c.found << " -> " << c.replacement;
}

// With keepCase, each match passes its own case shape on to its replacement. A case-sensitive
// search here finds only the small-letter match, so nothing gets a new case. Count is the number
// of replacements made.
TEST(ReplaceAllMatches, KeepsTheCaseOfEachMatchOnlyWhenTheSearchIgnoresCase) {
    testing::ScopedRegistry scoped;
    struct Case {
        const char* text;
        bool caseSensitive, wholeWord, keepCase;
        const char* expected;
        size_t count;
    };
    const Case cases[] = {
        {"Pedido %d", false, false, true, "Encargo %d", 1},
        {"PEDIDO, pedido, Pedido", false, false, true, "ENCARGO, encargo, Encargo", 3},
        {"PEDIDO, pedido, Pedido", false, false, false, "encargo, encargo, encargo", 3},
        {"PEDIDO, pedido, Pedido", true, false, true, "PEDIDO, encargo, Pedido", 1},
        {"Pedidos, Pedido.", false, true, true, "Pedidos, Encargo.", 1},
        {"sin nada", false, false, true, "sin nada", 0},
    };
    for (const Case& c : cases) {
        // Code page 0 selects the system page, and only the flags change from case to case.
        const TReplacedText replaced =
            ReplaceAllMatches(c.text, "pedido", "encargo", c.caseSensitive, c.wholeWord, 0, c.keepCase);
        EXPECT_EQ(replaced.Text, c.expected) << c.text;
        EXPECT_EQ(replaced.Count, c.count) << c.text;
    }
    // Letters outside ASCII are matched and cased in the code page given: 1251 і/І, 1252 ³/².
    EXPECT_EQ(ReplaceAllMatches("\xB2\xE4 \xB3\xE4", "\xB3\xE4", "\xE9\xEE", false, false, 1251, true).Text,
              "\xC9\xEE \xE9\xEE");
    EXPECT_EQ(ReplaceAllMatches("\xB2\xE4 \xB3\xE4", "\xB3\xE4", "\xE9\xEE", false, false, 0, true).Text,
              "\xB2\xE4 \xE9\xEE");
    // FindText takes the same optional code page, and without it the one-byte pattern does not
    // match the other case.
    EXPECT_EQ(FindText("\xB3", "x\xB2", 1, false, false, 1251), 2u);
    EXPECT_EQ(FindText("\xB3", "x\xB2", 1, false, false), 0u);
}

// Whole-word checks for later matches look at the text already built. In ".a.a" with "b;", the
// second ".a" follows the inserted ";", a delimiter, so it is replaced as well.
TEST(ReplaceAllText, WholeWordLooksAtTheInsertedReplacement) {
    // A candidate right after a replacement has the replacement's last byte in front of it.
    EXPECT_EQ(ReplaceAllText(".a.a", ".a", "b;", true, true), "b;b;");
    // With "b", the second ".a" follows the letter b, so it is no whole word and stays.
    EXPECT_EQ(ReplaceAllText(".a.a", ".a", "b", true, true), "b.a");
    EXPECT_EQ(ReplaceAllText(".a.a.a", ".a", "", true, true), "");  // empty replacement: the byte before it
    // A space is a delimiter, so both x's are whole words.
    EXPECT_EQ(ReplaceAllText("x x", "x", "y", true, true), "y y");
}

}  // namespace
}  // namespace localizer

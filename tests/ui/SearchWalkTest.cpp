/*
 * Tests the search-and-replace walk over grid rows. CellMatches decides whether one cell holds the
 * pattern, FindStep visits the rows after the current one and wraps around, and ReplaceStep drives
 * a TReplaceWalk. The walk's NewText, Ask and Apply callbacks are lambdas over an in-memory list
 * of cells. Each test is a table: every row gives the inputs and the one result expected.
 */
#include "ui/itemtools/SearchWalk.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "env/TextSearch.h"
#include "tests/support/TestEnvironment.h"
#include "ui/shared/TSearchSettings.h"

namespace localizer {
namespace {

TEST(CellMatches, CaseAndWholeWordRules) {
    testing::ScopedRegistry scoped;  // ANSI code page 1252
    struct Case {
        const char* pattern;
        const char* cell;
        unsigned options;
        bool expected;
    };
    // Whole-word matching ignores case unless soCaseSensitive is set. The start and end of the
    // cell and characters such as space, '.', ':', ';', '!', '+' and '-' count as word edges. A
    // tab before the word, or parentheses or double quotes around it, make the match fail. The
    // escaped-byte case depends on the code page set by the scoped registry.
    const Case cases[] = {
        {"File", "Open File...", soWholeWords, true},
        {"File", "Open (File)", soWholeWords, false},
        {"File", "Open Files", soWholeWords, false},
        {"File", "Open Files", 0, true},
        {"file", "Open File...", 0, true},
        {"file", "Open File...", soCaseSensitive, false},
        {"File", "Open\tFile", soWholeWords, false},
        {"File", "x:File;y", soWholeWords, true},
        {"File", "!File+", soWholeWords, true},
        {"\xE4nd", "\xC4ND-x", soWholeWords, true},
        {"File", "\"File\"", soWholeWords, false},
    };
    for (const Case& c : cases) EXPECT_EQ(CellMatches(c.cell, c.pattern, c.options), c.expected) << c.pattern << " in " << c.cell;
}

TEST(FindStep, StartsAfterTheCurrentRowAndWraps) {
    struct Case {
        int current;
        std::vector<size_t> matching;
        int expected;
    };
    // FindStep returns the first matching row after current and wraps to row 0: with current 3 and
    // matches {0, 3}, row 4 fails and row 0 is returned. A current of -1 starts at row 0. The
    // current row itself is tried last, so current 2 finds 2. No match gives -1.
    const Case cases[] = {
        {1, {0, 3}, 3}, {3, {0, 3}, 0}, {4, {0, 3}, 0}, {-1, {0, 3}, 0}, {2, {2}, 2}, {0, {}, -1},
    };
    for (const Case& c : cases) {
        std::vector<size_t> visited;
        const int found = FindStep(5, c.current, [&](size_t row) {
            visited.push_back(row);
            return std::find(c.matching.begin(), c.matching.end(), row) != c.matching.end();
        });
        EXPECT_EQ(found, c.expected) << "current " << c.current;
        // With current 0 and nothing matching, each of the five rows is visited once, ending with
        // row 0.
        if (c.matching.empty()) {
            EXPECT_EQ(visited, (std::vector<size_t>{1, 2, 3, 4, 0}));
        }
    }
}

TEST(ReplaceStep, PromptAllAndCancel) {
    testing::ScopedRegistry scoped;
    using A = TReplaceAnswer;
    struct Case {
        const char* name;
        unsigned options;
        std::deque<A> answers;
        std::vector<std::string> expected;
        int lastFound;
        size_t asked;
    };
    // Every walk starts at row -1 over banana, cat, a. With no options only row 0 is replaced.
    // soReplaceAll replaces each matching row and returns the last one, 2. Under
    // soPromptOnReplace, No skips a row, Yes applies it and stops, and Cancel stops without
    // applying. All applies the current row and each later one without asking again, so two
    // questions suffice.
    const Case cases[] = {
        {"next match only", 0, {}, {"baanaanaa", "cat", "a"}, 0, 0},
        {"replace all", soReplaceAll, {}, {"baanaanaa", "caat", "aa"}, 2, 0},
        {"No everywhere", soPromptOnReplace, {A::No, A::No, A::No}, {"banana", "cat", "a"}, 2, 3},
        {"Yes stops", soPromptOnReplace, {A::No, A::Yes}, {"banana", "caat", "a"}, 1, 2},
        {"Cancel stops", soPromptOnReplace, {A::Cancel}, {"banana", "cat", "a"}, 0, 1},
        {"All goes on silently", soPromptOnReplace, {A::No, A::All}, {"banana", "caat", "aa"}, 2, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> cells = {"banana", "cat", "a"};
        std::deque<A> answers = c.answers;
        size_t asked = 0;
        TReplaceWalk walk;
        // A row whose cell lacks the pattern yields no new text and is passed over.
        walk.NewText = [&](size_t row) -> std::optional<std::string> {
            if (!CellMatches(cells[row], "a", 0)) return std::nullopt;
            return ReplaceAllText(cells[row], "a", "aa", false, false);
        };
        walk.Ask = [&](size_t, const std::string&) {
            ++asked;
            const A answer = answers.front();
            answers.pop_front();
            return answer;
        };
        walk.Apply = [&](size_t row, const std::string& text) { cells[row] = text; };
        EXPECT_EQ(ReplaceStep(cells.size(), -1, c.options, walk), c.lastFound) << c.name;
        EXPECT_EQ(cells, c.expected) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
    }
}

}  // namespace
}  // namespace localizer

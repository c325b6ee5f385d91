/*
 * Checks the placeholder highlighter's two span finders, one for format directives and one for
 * ampersand accelerators; each returns a list of (start, length) pairs.
 */
#include <gtest/gtest.h>

#include "ui/workbench/TPlaceholderHighlighter.h"

namespace localizer::testing {
namespace {

using TSpans = QList<QPair<int, int>>;

// A span covers the whole directive, including index and colon, flags, width, precision and star;
// %% is one two-character span.
TEST(TPlaceholderHighlighterTest, MarksFormatDirectivesAsFormatReadsThem) {
    const struct {
        const char* text;
        TSpans spans;
    } cases[] = {
        {"Delete order %d for %s?", {{13, 2}, {20, 2}}},
        {"%0:s of %1:d", {{0, 4}, {8, 4}}},
        {"%-8.2f|%*d|%.*s", {{0, 6}, {7, 3}, {11, 4}}},
        {"100 %% done", {{4, 2}}},
        {"100 % done", {}},  // "% d" is no directive
        {"no directives", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(TPlaceholderHighlighter::Placeholders(c.text), c.spans) << c.text;
}

// A doubled ampersand is a literal and is skipped; a trailing ampersand, or one before a space,
// marks nothing.
TEST(TPlaceholderHighlighterTest, MarksAcceleratorsButNotDoubledAmpersands) {
    const struct {
        const char* text;
        TSpans spans;
    } cases[] = {
        {"&File", {{0, 2}}},
        {"Save && E&xit", {{9, 2}}},
        {"Trailing &", {}},
        {"A & B", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(TPlaceholderHighlighter::Accelerators(c.text), c.spans) << c.text;
}

}  // namespace
}  // namespace localizer::testing

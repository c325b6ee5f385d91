#include "memory/PropertyPattern.h"

#include <gtest/gtest.h>

namespace localizer {
namespace {

TEST(NormalizePropertyPath, RemovesIndexPartsThenDoubleDots) {
    const std::pair<const char*, const char*> cases[] = {
        {"ListBox1.Items[3]", "ListBox1.Items"},
        {"Grid.Columns[0].Title[1].Caption", "Grid.Columns.Title.Caption"},
        {"Menu..Item", "MenuItem"},
        {"A[1..2].B", "A.B"},
        {"Broken[1", "Broken[1"},
        {"", ""},
    };
    for (const auto& [path, normalized] : cases) EXPECT_EQ(NormalizePropertyPath(path), normalized) << path;
}

TEST(MatchesPropertyPattern, FullPathsAndTails) {
    struct Case {
        const char* path;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"Button1.Caption", "?.Caption", true},
        {"Button1.CAPTION", "?.Caption", true},
        {"Panel1.SubCaption", "?.Caption", false},
        {"Caption", "?.Caption", false},
        {".Caption", "?.Caption", true},
        {"TOpenDialog.Filter", "TOpenDialog.Filter", true},
        {"topendialog.FILTER", "TOpenDialog.Filter", true},
        {"Form1.TOpenDialog.Filter", "TOpenDialog.Filter", false},
        {"Query1.SQL.Strings", "?.SQL.Strings", true},
        {"Button1.Caption", "", false},
        {"", "", false},
        {"Button1.Caption", "*.Caption", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesPropertyPattern(c.path, c.pattern), c.matches) << c.path << " ~ " << c.pattern;
}

}  // namespace
}  // namespace localizer

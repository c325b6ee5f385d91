#include "env/FileNames.h"

#include <gtest/gtest.h>

namespace localizer {
namespace {

TEST(FileNames, PartsOfAName) {
    struct Case {
        const char* path;
        const char* name;
        const char* dir;
        const char* ext;
        const char* changed;  // with the extension ".TMP"
    };
    // Only the last extension counts: b.tar.gz gives .gz, and changing it keeps b.tar. A path that
    // ends in a separator has an empty name, and changing its extension adds .TMP after the
    // separator.
    const Case cases[] = {
        {"dir/Unit1.dfm", "Unit1.dfm", "dir", ".dfm", "dir/Unit1.TMP"},
        {"C:\\Projects\\App.dpr", "App.dpr", "C:\\Projects", ".dpr", "C:\\Projects\\App.TMP"},
        {"dir.d/Makefile", "Makefile", "dir.d", "", "dir.d/Makefile.TMP"},
        {"App", "App", "", "", "App.TMP"},
        {"a/b.tar.gz", "b.tar.gz", "a", ".gz", "a/b.tar.TMP"},
        {"/App.", "App.", "", ".", "/App.TMP"},
        {"dir/", "", "dir", "", "dir/.TMP"},
        {"", "", "", "", ".TMP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFileDir(c.path), c.dir) << c.path;
        EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
        EXPECT_EQ(ChangeFileExt(c.path, ".TMP"), c.changed) << c.path;
    }
}

TEST(FileNames, JoinAndAppendPath) {
    EXPECT_EQ(JoinPath("", "x"), "x");
    // AppendToPath differs from JoinPath only on an empty base, where it returns empty instead of
    // the bare name.
    EXPECT_EQ(AppendToPath("", "x"), "");
    EXPECT_EQ(JoinPath("dir", "x"), "dir/x");
    // A trailing separator that is already there, / or \, is not doubled.
    EXPECT_EQ(JoinPath("dir/", "x"), "dir/x");
    EXPECT_EQ(JoinPath("C:\\dir\\", "x"), "C:\\dir\\x");
    EXPECT_EQ(AppendToPath("dir", "x"), "dir/x");
    EXPECT_EQ(AppendToPath("dir/", "x"), "dir/x");
}

}  // namespace
}  // namespace localizer

/*
 * Tests how Windows-style paths map onto the host file system. HostPath only turns backslashes
 * into slashes. ResolvePath also matches each existing component without regard to case and keeps
 * the remaining components as given. PathExists and FileExistsNoCase use the same matching, and
 * FileExistsNoCase is true only for a regular file.
 */
#include "env/WindowsPath.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteFile;

TEST(WindowsPathTest, HostPathTurnsBackslashes) {
    EXPECT_EQ(HostPath("..\\Sources\\X.dcr"), "../Sources/X.dcr");
    EXPECT_EQ(HostPath("a/b"), "a/b");
    EXPECT_EQ(HostPath(""), "");
}

TEST(WindowsPathTest, ResolvesComponentsWithoutRegardToCase) {
    TempDir dir;
    fs::create_directories(dir.Path() / "Demo" / "Forms");
    WriteFile(dir.File("Demo/Forms/FilView1.dfm"), "x");
    const std::string base = dir.Path().string();
    struct Case {
        std::string given, expected;
    } cases[] = {
        {base + "/Demo/Forms/FilView1.dfm", base + "/Demo/Forms/FilView1.dfm"},
        {base + "\\demo\\FORMS\\FILVIEW1.DFM", base + "/Demo/Forms/FilView1.dfm"},
        {base + "/DEMO/forms/New.dfm", base + "/Demo/Forms/New.dfm"},          // new file in existing directory
        {base + "/demo/Missing/X.dfm", base + "/Demo/Missing/X.dfm"},          // kept as given after a miss
        {base + "/Demo/./forms/../Forms/filview1.dfm", base + "/Demo/./Forms/../Forms/FilView1.dfm"},
    };
    // Once a component is missing, matching stops and later parts keep their given case. "." and
    // ".." are kept as written, but the components around them are still matched.
    for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.given), c.expected) << c.given;
    EXPECT_TRUE(PathExists(base + "\\DEMO\\forms\\filview1.DFM"));
    EXPECT_TRUE(FileExistsNoCase(base + "/demo/forms/filview1.dfm"));
    // The path matches a directory, not a file, so FileExistsNoCase is false while PathExists is
    // true.
    EXPECT_FALSE(FileExistsNoCase(base + "/demo/forms"));
    EXPECT_TRUE(PathExists(base + "/demo/forms"));
    EXPECT_FALSE(PathExists(base + "/demo/forms/other.dfm"));
}

TEST(WindowsPathTest, ExactNameWinsOverOtherCase) {
    TempDir dir;
    WriteFile(dir.File("a.txt"), "1");
    WriteFile(dir.File("A.TXT"), "2");
    WriteFile(dir.File("A.txt"), "3");
    EXPECT_EQ(ResolvePath(dir.File("a.txt")), dir.File("a.txt"));
    // With no exact match, the candidate first in byte order wins: "A.TXT" sorts before "A.txt"
    // because 'T' is below 't'.
    EXPECT_EQ(ResolvePath(dir.File("a.TXT")), dir.File("A.TXT"));  // first in byte order
}

TEST(WindowsPathTest, RelativePaths) {
    TempDir dir;
    fs::create_directories(dir.Path() / "Sub");
    WriteFile(dir.File("Sub/File.Txt"), "x");
    const fs::path old = fs::current_path();
    fs::current_path(dir.Path());
    // Relative input stays relative. The working directory is switched so it resolves inside the
    // temporary directory, and it is restored afterwards.
    EXPECT_EQ(ResolvePath("sub\\file.txt"), "Sub/File.Txt");
    EXPECT_EQ(ResolvePath(".\\SUB\\FILE.TXT"), "./Sub/File.Txt");
    fs::current_path(old);
}

}  // namespace
}  // namespace localizer

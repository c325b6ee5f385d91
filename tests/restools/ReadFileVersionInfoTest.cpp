/*
 * Tests ReadFileVersionInfo on a library linked by the mingw tools and on files that carry no
 * readable version resource.
 */
#include "restools/ReadFileVersionInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "restools/VersionInfoQuery.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

TEST(ReadFileVersionInfo, ReadsTheVersionResourceOfALibraryLinkedByBinutils) {
    // Only windres and ld are checked, because the test never runs pefile or objdump.
    if (std::system("command -v i686-w64-mingw32-windres >/dev/null && command -v i686-w64-mingw32-ld >/dev/null") != 0)
        GTEST_SKIP() << "binutils-mingw-w64-i686 is not installed";
    testing::TempDir dir;
    // The doubled backslashes leave octal escapes in the .rc text, so windres converts the \347
    // byte itself. The query is expected to give back U+00E7.
    testing::WriteFile(dir.File("v.rc"),
                       "1 VERSIONINFO\nFILEVERSION 1,2,3,4\nPRODUCTVERSION 1,2,3,4\nBEGIN\n"
                       " BLOCK \"StringFileInfo\"\n BEGIN\n  BLOCK \"040C04E4\"\n  BEGIN\n"
                       "   VALUE \"FileDescription\", \"Fran\\347ais\\0\"\n  END\n END\n"
                       " BLOCK \"VarFileInfo\"\n BEGIN\n  VALUE \"Translation\", 0x040C, 1252\n END\nEND\n");
    // The temporary directory path goes into the shell command without quoting.
    std::string command = "cd " + dir.Path().string() +
                          " && i686-w64-mingw32-windres --preprocessor=cpp v.rc -o v.o"
                          " && i686-w64-mingw32-ld -shared -e 0 -o v.dll v.o";
    ASSERT_EQ(std::system(command.c_str()), 0);

    auto data = ReadFileVersionInfo(dir.File("v.dll"));
    ASSERT_TRUE(data);
    VersionInfoQuery query(*data);
    ASSERT_TRUE(query.Fixed());
    // FILEVERSION 1,2,3,4 packs 1 and 2 into the high dword as 0x00010002, and 3 and 4 into the
    // low dword.
    EXPECT_EQ(query.Fixed()->fileVersionMS, 0x00010002u);
    EXPECT_EQ(query.Fixed()->fileVersionLS, 0x00030004u);
    ASSERT_FALSE(query.Translations().empty());
    EXPECT_EQ(query.Translations()[0].language, 0x040C);
    EXPECT_EQ(query.QueryString("\\StringFileInfo\\040C04E4\\FileDescription"), u"Fran\u00E7ais");
}

TEST(ReadFileVersionInfo, FilesWithoutAVersionResourceGiveNothing) {
    testing::TempDir dir;
    // Three rejection paths are covered: a file that does not exist, text that merely starts with
    // MZ, and a header whose declared layout runs past the end of the file.
    EXPECT_FALSE(ReadFileVersionInfo(dir.File("missing.dll")));
    testing::WriteFile(dir.File("text.dll"), "MZ not really a module");
    EXPECT_FALSE(ReadFileVersionInfo(dir.File("text.dll")));
    std::string header(0x200, '\0');
    header[0] = 'M';
    header[1] = 'Z';
    // The dword at 0x3C points to 0x40, where the PE signature is placed.
    header[0x3C] = '\x40';
    header.replace(0x40, 4, std::string("PE\0\0", 4));
    header[0x40 + 20] = '\xE0';  // optional header size larger than the file
    testing::WriteFile(dir.File("short.dll"), header);
    EXPECT_FALSE(ReadFileVersionInfo(dir.File("short.dll")));
}

}  // namespace
}  // namespace localizer

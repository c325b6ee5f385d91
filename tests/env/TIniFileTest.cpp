/*
 * Tests TIniFile on files the test writes itself. Section and key lookups ignore case and
 * surrounding spaces. Values are trimmed and lose one pair of matching quotes, and when a section
 * appears twice, reads use the first one. Writes go to an in-memory copy, which UpdateFile or the
 * destructor saves in the original line order with CR/LF endings; a file that was never changed is
 * not written.
 */
#include "env/TIniFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "env/Exception.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

TEST(TIniFileTest, ReadsLikeTheProfileFunctions) {
    TempDir dir;
    WriteFile(dir.File("p.tri"),
              "; comment\n[Main]\r\n  Key One = value 1  \nNum=0x1F\nBad=abc\nT=1\nF=0\nQ=\"quoted \"\nS='single'\n"
              "Lone\n[main]\nkey one=second\n[Other]\nx=\n");
    TIniFile ini(dir.File("p.tri"));
    // The line "  Key One = value 1  " is found under any case, with the spaces around the name
    // and the value trimmed away.
    EXPECT_EQ(ini.ReadString("MAIN", "key one", "d"), "value 1");
    EXPECT_EQ(ini.ReadString(" main ", " KEY ONE ", "d"), "value 1");
    EXPECT_EQ(ini.ReadString("main", "missing", "d"), "d");
    EXPECT_EQ(ini.ReadString("nosection", "key one", "d"), "d");
    // The double quotes are removed, and the space inside them is kept.
    EXPECT_EQ(ini.ReadString("main", "q", ""), "quoted ");
    EXPECT_EQ(ini.ReadString("main", "s", ""), "single");
    // x= has an empty value, which ReadString returns instead of the default; ReadInteger of it
    // falls back to 7 below.
    EXPECT_EQ(ini.ReadString("other", "x", "d"), "");
    // Num=0x1F is read as hex, giving 31.
    EXPECT_EQ(ini.ReadInteger("main", "num", 0), 31);
    EXPECT_EQ(ini.ReadInteger("main", "bad", 7), 7);
    EXPECT_EQ(ini.ReadInteger("other", "x", 7), 7);
    EXPECT_TRUE(ini.ReadBool("main", "t", false));
    EXPECT_FALSE(ini.ReadBool("main", "f", true));
    // A non-zero number counts as true, and text that is no number gives back whichever default is
    // passed.
    EXPECT_TRUE(ini.ReadBool("main", "num", false));
    EXPECT_TRUE(ini.ReadBool("main", "bad", true));
    EXPECT_FALSE(ini.ReadBool("main", "bad", false));
    // Only the first [Main] is listed, in file order and spelling, and Lone counts as a key even
    // though it has no =.
    EXPECT_EQ(ini.ReadSection("Main"), (std::vector<std::string>{"Key One", "Num", "Bad", "T", "F", "Q", "S", "Lone"}));
    EXPECT_EQ(ini.ReadSectionValues("other"), (std::vector<std::string>{"x="}));
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Main", "main", "Other"}));
    EXPECT_TRUE(ini.SectionExists("OTHER"));
    EXPECT_TRUE(ini.ValueExists("main", "LONE"));
    // The line starting with ; is a comment, so no key named comment exists.
    EXPECT_FALSE(ini.ValueExists("main", "comment"));
}

// A new key goes after the last key of its section, before the blank line, and a new section goes
// at the end of the file.
TEST(TIniFileTest, WritesInFileOrderWithCrLf) {
    TempDir dir;
    const std::string file = dir.File("p.ini");
    WriteFile(file, "[A]\nx=1\n\n[B]\ny=2\n");
    {
        TIniFile ini(file);
        ini.WriteString("a", "X", "one");
        ini.WriteInteger("A", "z", -5);
        ini.WriteBool("C", "flag", true);
        ini.WriteBool("C", "off", false);
        ini.WriteString("b", "y", "two");
        // A read sees the pending write before anything has been saved.
        EXPECT_EQ(ini.ReadString("A", "x", ""), "one");
    }
    // The destructor at the end of the block saved the changes, and every line now ends in CR/LF.
    EXPECT_EQ(ReadFile(file), "[A]\r\nx=one\r\nz=-5\r\n\r\n[B]\r\ny=two\r\n[C]\r\nflag=1\r\noff=0\r\n");
    TIniFile again(file);
    EXPECT_TRUE(again.ReadBool("c", "flag", false));
    again.EraseSection("A");
    again.DeleteKey("C", "FLAG");
    // EraseSection dropped [A] with its keys and its blank line, and UpdateFile saves without
    // waiting for the destructor.
    again.UpdateFile();
    EXPECT_EQ(ReadFile(file), "[B]\r\ny=two\r\n[C]\r\noff=0\r\n");
    // No temporary file is left beside it.
    size_t files = 0;
    // Every directory entry is counted, and only p.ini may be there.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1u);
}

// A missing file reads as empty, and because nothing was written, the destructor creates no file.
TEST(TIniFileTest, MissingFileIsEmptyAndUnchangedFileIsNotWritten) {
    TempDir dir;
    const std::string file = dir.File("none.ini");
    {
        TIniFile ini(file);
        EXPECT_TRUE(ini.ReadSections().empty());
        EXPECT_EQ(ini.ReadString("a", "b", "c"), "c");
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A name that differs only in case still finds Project.TRI. A save into a missing directory throws
// EFileError from UpdateFile, not from WriteString.
TEST(TIniFileTest, CaseDifferingFileNameAndUnwritableDirectory) {
    TempDir dir;
    WriteFile(dir.File("Project.TRI"), "[S]\nk=v\n");
    TIniFile ini(dir.File("project.tri"));
    EXPECT_EQ(ini.ReadString("s", "k", ""), "v");
    TIniFile bad(dir.File("no/such/dir.ini"));
    bad.WriteString("a", "b", "c");
    EXPECT_THROW(bad.UpdateFile(), EFileError);
}

}  // namespace
}  // namespace localizer

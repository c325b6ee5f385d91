/*
 * Tests the case-insensitive directory lookups ResolvePath and FindDirectoryEntry, which return a
 * name as it is spelled on disk. DirectoryChange objects report creations and renames so the
 * listing stays true without being read again. A name that is not noted leads to the directory
 * being read again, which is how files made by other programs are still found. WriteFileAtomically
 * must leave only the final name behind.
 */
#include "env/DirectoryListing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "env/AtomicFile.h"
#include "env/WindowsPath.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::TempDir;
using testing::WriteFile;

// Creates a file the way the model does: a noted change.
void CreateNoted(const std::string& path) {
    DirectoryChange change(path);
    WriteFile(path, "x");
    change.Created();
}

// ASSERT_EQ inside a void helper returns only from the helper, so if the rename fails RenamedTo is
// skipped, and the calling test goes on.
void RenameNoted(const std::string& from, const std::string& to) {
    DirectoryChange change(from);
    ASSERT_EQ(std::rename(from.c_str(), to.c_str()), 0);
    change.RenamedTo(to);
}

TEST(DirectoryListingTest, FilesAnotherProgramAddsAreFoundAfterALookup) {
    TempDir dir;
    WriteFile(dir.File("One.dfm"), "x");
    // A lookup spelled in another case returns the name as spelled on disk.
    EXPECT_EQ(ResolvePath(dir.File("one.DFM")), dir.File("One.dfm"));
    WriteFile(dir.File("Two.dfm"), "x");
    EXPECT_EQ(ResolvePath(dir.File("TWO.dfm")), dir.File("Two.dfm"));
    std::filesystem::remove(dir.File("Two.dfm"));
    // Once the file is removed, the path asked for comes back unchanged.
    EXPECT_EQ(ResolvePath(dir.File("TWO.dfm")), dir.File("TWO.dfm")) << "a removed file is not found";
}

TEST(DirectoryListingTest, NotedChangesKeepTheListingTrue) {
    TempDir dir;
    // A name that is absent gives the empty string.
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "UNIT1.TMP"), "");
    CreateNoted(dir.File("Unit1.TMP"));
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "unit1.tmp"), "Unit1.TMP");
    RenameNoted(dir.File("Unit1.TMP"), dir.File("Unit1.DFM"));
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "unit1.tmp"), "") << "the renamed file is gone";
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "unit1.dfm"), "Unit1.DFM");

    CreateNoted(dir.File("Unit1.TMP"));
    RenameNoted(dir.File("Unit1.TMP"), dir.File("Unit1.DFM"));  // over the existing target
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "UNIT1.DFM"), "Unit1.DFM");
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "UNIT1.TMP"), "");

    WriteFile(dir.File("Other.txt"), "x");  // not noted: the listing is read again
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "OTHER.TXT"), "Other.txt");
}

// Two names that differ only in case can exist side by side here; a lookup returns the first in
// byte order, and renaming that one must remove only it from the listing.
TEST(DirectoryListingTest, RenamingOneOfSeveralCaseVariantsLeavesTheOthers) {
    TempDir dir;
    WriteFile(dir.File("A.TXT"), "1");
    WriteFile(dir.File("a.txt"), "2");
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "a.Txt"), "A.TXT") << "first in byte order";
    RenameNoted(dir.File("A.TXT"), dir.File("b.txt"));
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "a.Txt"), "a.txt");
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "B.TXT"), "b.txt");
    CreateNoted(dir.File("A.txt"));
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "A.TXT"), "A.txt");
}

// Renaming into a subdirectory removes the name from the source listing without adding it there;
// the subdirectory's own lookup still finds it on disk.
TEST(DirectoryListingTest, AChangeOfAnotherDirectoryLeavesTheListingToBeReadAgain) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Sub");
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "X.TMP"), "");
    CreateNoted(dir.File("X.tmp"));
    RenameNoted(dir.File("X.tmp"), dir.File("Sub/X.dfm"));
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "X.TMP"), "");
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "X.DFM"), "");
    EXPECT_EQ(FindDirectoryEntry(dir.File("Sub/"), "x.DFM"), "X.dfm");
}

// An atomic write replaces the file as a whole. Afterwards the listing must show only Main.t5f,
// and the directory must hold just that one regular file.
TEST(DirectoryListingTest, FilesReplacedAsAWholeAreNotedWithoutTheirTemporaryNames) {
    TempDir dir;
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "MAIN.T5F"), "");
    WriteFileAtomically(dir.File("Main.t5f"), "new");
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "main.T5F"), "Main.t5f");
    WriteFileAtomically(dir.File("Main.t5f"), "newer");
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) entries += entry.is_regular_file();
    EXPECT_EQ(entries, 1u) << "no temporary file is left";
    EXPECT_EQ(FindDirectoryEntry(dir.File(""), "MAIN.T5F"), "Main.t5f");
    EXPECT_EQ(testing::ReadFile(dir.File("Main.t5f")), "newer");
}

}  // namespace
}  // namespace localizer

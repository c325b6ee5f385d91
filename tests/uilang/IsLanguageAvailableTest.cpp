/*
 * Checks that a language counts as available only when a real library file, named like the program
 * with the language's abbreviation as extension, lies in the program's folder. Each case copies a
 * test library into a fresh temporary folder and asks IsLanguageAvailableBeside with a program
 * path there. The last test uses the running program's own path and removes its copy again.
 */
#include "uilang/IsLanguageAvailable.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "env/ProgramPath.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

// An empty path means no library is copied.
const std::string kNoFile;
const std::string kGerman = LOCALIZER_TEST_DATA "/lang0407.dll";
const std::string kArabic = LOCALIZER_TEST_DATA "/lang0401.dll";
const std::string kNotALibrary = LOCALIZER_TEST_DATA "/README.md";

TZRLCLanguageCollectionItem Item(LangID id) {
    TZRLCLanguageCollectionItem item;
    item.SetLangID(id);
    return item;
}

TEST(IsLanguageAvailable, NeedsALibraryOfTheLanguageBesideTheProgram) {
    struct Case {
        LangID id;
        const std::string& library;  // copied to the program's name with the item's abbreviation
        bool available;
    };
    // The pair German item with the Arabic library gives false: a file under the right name with
    // the wrong content is refused.
    const Case cases[] = {
        {0x0407, kNoFile, false},      {0x0407, kGerman, true},        {0x0407, kArabic, false},
        {0x0407, kNotALibrary, false}, {0x0401, kArabic, true},
        {0x0001, kArabic, true},   // AR: the sublanguage field of 0x0401 is 1
        {0x0007, kGerman, false},  // DE: the sublanguage field of 0x0407 is 1, not 7
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        const TZRLCLanguageCollectionItem item = Item(c.id);
        // The file takes the item's own abbreviation, so the name always fits and only the content
        // decides.
        if (!c.library.empty())
            std::filesystem::copy_file(c.library, dir.Path() / ("program." + item.Abbreviation()));
        EXPECT_EQ(IsLanguageAvailableBeside(dir.File("program.exe"), item), c.available)
            << std::hex << c.id << " " << c.library;
    }
}

TEST(IsLanguageAvailable, ReplacesOnlyTheExtensionOfTheFileName) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.Path() / "bin.d");
    std::filesystem::copy_file(kGerman, dir.Path() / "bin.d" / "localizer.DEU");
    EXPECT_TRUE(IsLanguageAvailableBeside(dir.File("bin.d/localizer"), Item(0x0407)));
    EXPECT_TRUE(IsLanguageAvailableBeside(dir.File("bin.d/localizer.exe"), Item(0x0407)));
    // Only the last extension is replaced, so localizer.x.DEU is searched and is not there.
    EXPECT_FALSE(IsLanguageAvailableBeside(dir.File("bin.d/localizer.x.exe"), Item(0x0407)));
    std::filesystem::create_directory(dir.Path() / "bin.d" / "localizer.DEA");
    EXPECT_FALSE(IsLanguageAvailableBeside(dir.File("bin.d/localizer"), Item(0x0C07))) << "a directory is no library";
}

TEST(IsLanguageAvailable, LooksBesideTheRunningProgram) {
    const std::filesystem::path library = std::filesystem::path(ProgramFileName()).replace_extension(".DEU");
    // A library left beside the test binary would make the first check meaningless.
    ASSERT_FALSE(std::filesystem::exists(library));
    EXPECT_FALSE(IsLanguageAvailable(Item(0x0407)));
    std::filesystem::copy_file(kGerman, library);
    // Removes the copy when the test ends, whichever way it ends.
    struct Remove {
        std::filesystem::path path;
        ~Remove() { std::filesystem::remove(path); }
    } remove{library};
    EXPECT_TRUE(IsLanguageAvailable(Item(0x0407)));
}

}  // namespace
}  // namespace localizer

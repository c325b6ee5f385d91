/*
 * Tests ExpandDelphiMacros, which replaces %Name% macros for the Delphi directories with values
 * from the translator registry settings. Macro names match in any case, and expansion runs for at
 * most five passes. Each test runs under its own ScopedRegistry and sets the root directory
 * through DirectoriesKey.
 */
#include <gtest/gtest.h>

#include "env/TranslatorRegistry.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

class ExpandDelphiMacrosTest : public ::testing::Test {
protected:
    void SetRoot(const std::string& root) { TranslatorRegistry().DirectoriesKey->SetDelphiRootDir(root); }

    testing::ScopedRegistry registry_;
};

TEST_F(ExpandDelphiMacrosTest, ResolvesNestedDefaultsAndCollapsesDoubledBackslashes) {
    // With only the root set, the bin and lib macros expand through defaults that are built on
    // %DelphiRootDir%. The root's trailing backslash and the one in the path collapse to one, and
    // so do the three in a\\\b, while the path starting with two backslashes stays unchanged.
    SetRoot("C:\\D5\\");
    const std::pair<const char*, const char*> cases[] = {
        {"%DelphiBinDir%\\DCC32.EXE", "C:\\D5\\bin\\DCC32.EXE"},
        {"%CommonDelphiLibDir%\\buttons.res", "C:\\D5\\lib\\buttons.res"},
        {"%delphirootdir%\\Source", "C:\\D5\\Source"},
        {"%DELPHIBINDIR%", "C:\\D5\\bin"},
        {"no macro", "no macro"},
        {"\\\\server\\share\\\\x", "\\\\server\\share\\\\x"},
        {"a\\\\\\b", "a\\b"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(ExpandDelphiMacros(path), expected) << path;
}

TEST_F(ExpandDelphiMacrosTest, FivePassesResolveFiveOccurrencesAndNoMore) {
    SetRoot("R");
    std::string path, expected;
    // Six copies of the macro, of which only the first five are expected to expand.
    for (int i = 0; i < 6; ++i) {
        path += "%DelphiRootDir%;";
        expected += i < 5 ? "R;" : "%DelphiRootDir%;";
    }
    EXPECT_EQ(ExpandDelphiMacros(path), expected);
}

TEST_F(ExpandDelphiMacrosTest, ConfiguredDirectoriesAreUsedAndSelfReferenceStays) {
    SetRoot("C:\\D5");
    TranslatorRegistry().DirectoriesKey->SetDelphiBinDir("E:\\Tools");
    TranslatorRegistry().DirectoriesKey->SetCommonDelphiLibDir("%CommonDelphiLibDir%\\x");
    EXPECT_EQ(ExpandDelphiMacros("%DelphiBinDir%\\DCC32.EXE"), "E:\\Tools\\DCC32.EXE");
    // The macro refers to itself, so each pass expands it once more and leaves a new copy: five
    // passes give five \x.
    EXPECT_EQ(ExpandDelphiMacros("%CommonDelphiLibDir%"), "%CommonDelphiLibDir%\\x\\x\\x\\x\\x");
}

TEST_F(ExpandDelphiMacrosTest, WithoutDelphiTheFirstExpansionStoresTheDefaults) {
    // With no root stored, the root expands to empty, and the expansion also stores the default
    // values under the Directories key, which the read-back below checks.
    EXPECT_EQ(ExpandDelphiMacros("%DelphiBinDir%\\DCC32.EXE"), "\\bin\\DCC32.EXE");
    TRegistry check;
    ASSERT_TRUE(check.OpenKey("\\software\\vorlane\\Translator\\V4.0\\Directories", false));
    EXPECT_EQ(check.ReadString("Delphi5RootDir"), "");
    EXPECT_EQ(check.ReadString("Delphi5BinDir"), "%DelphiRootDir%\\bin");
    EXPECT_EQ(check.ReadString("CommonDelphi5LibDir"), "%DelphiRootDir%\\lib");
}

}  // namespace
}  // namespace localizer

/*
 * Checks how FindDelphiRootDir picks an installation root from the per-version registry keys, and
 * how TTranslatorRegistry creates its subkeys and stores defaults the first time a value is read.
 * Each test runs under a ScopedRegistry. InstallDelphi writes a RootDir string under the machine
 * root, so the lookup can be probed before and after versions appear. The later tests reopen the
 * keys with a plain TRegistry to see exactly what the settings object wrote back.
 */
#include "env/TranslatorRegistry.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::ScopedRegistry;

// The version key is opened with create set to true, so it need not exist beforehand; the test
// stops if it cannot be opened.
void InstallDelphi(const char* version, const std::string& root) {
    TRegistry machine;
    machine.RootKey = RegistryRoot::LocalMachine;
    ASSERT_TRUE(machine.OpenKey(std::string("\\SOFTWARE\\Borland\\Delphi\\") + version, true));
    machine.WriteString("RootDir", root);
}

TEST(FindDelphiRootDir, PrefersTheNewestInstalledVersion) {
    ScopedRegistry scoped;
    // In an empty registry no version key exists, so the lookup yields the empty string.
    EXPECT_EQ(FindDelphiRootDir(), "");
    InstallDelphi("3.0", "C:\\D3");
    EXPECT_EQ(FindDelphiRootDir(), "C:\\D3");
    InstallDelphi("4.0", "C:\\D4\\");
    // The stored trailing backslash comes back unchanged, so the root is not normalized.
    EXPECT_EQ(FindDelphiRootDir(), "C:\\D4\\") << "returned as stored";
    InstallDelphi("5.0", "C:\\D5");
    EXPECT_EQ(FindDelphiRootDir(), "C:\\D5");
}

TEST(FindDelphiRootDir, SkipsAnEmptyOrWronglyTypedRoot) {
    ScopedRegistry scoped;
    // Version 5.0 is the newest but has an empty root, so the lookup passes over it to 4.0.
    InstallDelphi("5.0", "");
    InstallDelphi("4.0", "C:\\D4");
    EXPECT_EQ(FindDelphiRootDir(), "C:\\D4");
    TRegistry machine;
    machine.RootKey = RegistryRoot::LocalMachine;
    ASSERT_TRUE(machine.OpenKey("\\SOFTWARE\\Borland\\Delphi\\5.0", false));
    // Overwriting RootDir with an integer gives the 5.0 value the wrong type, and the lookup still
    // falls back to 4.0.
    machine.WriteInteger("RootDir", 1);
    EXPECT_EQ(FindDelphiRootDir(), "C:\\D4");
}

TEST(TranslatorRegistry, OpensItsKeysAndWritesDirectoryDefaultsOnFirstRead) {
    ScopedRegistry scoped;
    InstallDelphi("5.0", "C:\\Borland\\Delphi5");
    TTranslatorRegistry settings;
    // The directory getters return the placeholder text rather than the expanded root.
    EXPECT_EQ(settings.DirectoriesKey->DelphiBinDir(), "%DelphiRootDir%\\bin");
    EXPECT_EQ(settings.DirectoriesKey->CommonDelphiLibDir(), "%DelphiRootDir%\\lib");
    EXPECT_EQ(settings.DirectoriesKey->DelphiRootDir(), "C:\\Borland\\Delphi5");
    EXPECT_FALSE(settings.CompilerKey->UseShortFileNames());
    EXPECT_TRUE(settings.ReadBoolDef("QuickSave", true));

    // A fresh TRegistry with its default root reads back what the first reads stored: the Packages
    // key exists, and each default is stored under a name that carries the version number.
    TRegistry check;
    EXPECT_TRUE(check.KeyExists("\\software\\vorlane\\Translator\\V4.0\\Packages\\Delphi5"));
    ASSERT_TRUE(check.OpenKey("\\software\\vorlane\\Translator\\V4.0\\Directories", false));
    EXPECT_EQ(check.ReadString("Delphi5BinDir"), "%DelphiRootDir%\\bin");
    EXPECT_EQ(check.ReadString("CommonDelphi5LibDir"), "%DelphiRootDir%\\lib");
    EXPECT_EQ(check.ReadString("Delphi5RootDir"), "C:\\Borland\\Delphi5");
    ASSERT_TRUE(check.OpenKey("\\software\\vorlane\\Translator\\V4.0\\Compiler", false));
    EXPECT_EQ(check.ReadInteger("UseShortFileNames"), 0);
    ASSERT_TRUE(check.OpenKey("\\software\\vorlane\\Translator\\V4.0", false));
    EXPECT_EQ(check.ReadInteger("QuickSave"), 1);
}

TEST(TranslatorRegistry, StoredRootWinsOverDetectionEvenWhenEmpty) {
    ScopedRegistry scoped;
    TTranslatorRegistry settings;
    // Reading the root with no version installed stores the empty string. Later reads return that
    // stored value instead of detecting 5.0, until a setter replaces it.
    EXPECT_EQ(settings.DirectoriesKey->DelphiRootDir(), "") << "no Delphi: empty root is stored";
    InstallDelphi("5.0", "C:\\D5");
    EXPECT_EQ(settings.DirectoriesKey->DelphiRootDir(), "");
    settings.DirectoriesKey->SetDelphiRootDir("D:\\Delphi");
    settings.CompilerKey->SetUseShortFileNames(true);
    EXPECT_EQ(settings.DirectoriesKey->DelphiRootDir(), "D:\\Delphi");
    EXPECT_TRUE(settings.CompilerKey->UseShortFileNames());
}

}  // namespace
}  // namespace localizer

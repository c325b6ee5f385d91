/*
 * Exercises TRegistry, its on-disk store (RegistryStore), the defaulting TZRRegistry and the
 * code-page lookups that read settings through them. Writers and readers are usually separate
 * TRegistry objects, so each expectation reads back what an earlier object stored, not state held
 * by one object. Most tests hold a testing::ScopedRegistry for their whole body, and the code-page
 * tests rely on it to start with no settings. The other tests check file modes, symlink refusal,
 * writes from two processes and the locale fallbacks for code pages. The in-memory round trip and
 * the unwritable-path test do without a ScopedRegistry.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "env/RegistryStore.h"
#include "env/SystemCodePages.h"
#include "env/TZRRegistry.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::ScopedRegistry;

// Keys are created by one object and found by another under any letter case. Listings report the
// spelling used when the key or value was created. GetValueNames is not in write order: ProjHist0
// was written first but is listed second.
TEST(Registry, KeysAndValueNamesIgnoreCaseAndKeepTheirFirstSpelling) {
    ScopedRegistry scoped;
    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey("\\software\\vorlane\\Translator\\V4.0", true));
    writer.WriteString("ProjHist0", "C:\\Proj\\App.dpr");
    writer.WriteInteger("Count", -5);
    writer.WriteBool("QuickSave", false);

    TRegistry reader;
    // A missing subkey fails to open when create is false, and the same reader still opens the
    // next key normally.
    EXPECT_FALSE(reader.OpenKey("\\SOFTWARE\\vorlane\\translator\\v4.0\\Missing", false));
    ASSERT_TRUE(reader.OpenKey("\\SOFTWARE\\VORLANE\\translator\\v4.0", false));
    EXPECT_EQ(reader.ReadString("projhist0"), "C:\\Proj\\App.dpr");
    EXPECT_EQ(reader.ReadInteger("COUNT"), -5);
    EXPECT_FALSE(reader.ReadBool("QuickSave"));
    // An absent value read as a string gives an empty string, while ReadInteger of an absent value
    // throws, as the next test shows.
    EXPECT_EQ(reader.ReadString("NoSuchValue"), "");
    EXPECT_EQ(reader.GetValueNames(), (std::vector<std::string>{"Count", "ProjHist0", "QuickSave"}));

    ASSERT_TRUE(reader.OpenKey("\\software", false));
    EXPECT_EQ(reader.GetKeyNames(), std::vector<std::string>{"vorlane"});
    // A path without a leading backslash is taken relative to the open key. CurrentPath drops the
    // leading backslash and keeps each segment's first spelling.
    ASSERT_TRUE(reader.OpenKey("vorlane\\Translator", false)) << "relative to the open key";
    EXPECT_EQ(reader.CurrentPath(), "software\\vorlane\\Translator");
}

// Typed reads separate a value of the wrong type from an absent one by raising ERegistryException
// with different messages, and the exact text is pinned.
TEST(Registry, ReadsOfTheWrongTypeRaiseTheWrapperErrors) {
    ScopedRegistry scoped;
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\k", true));
    registry.WriteString("Text", "1");
    registry.WriteInteger("Number", 1);
    try {
        // Text exists but holds a string, so the integer read fails on its type, not on absence.
        registry.ReadInteger("Text");
        FAIL();
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Invalid data type for 'Text'");
    }
    try {
        registry.ReadInteger("Missing");
        FAIL();
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Failed to get data for 'Missing'");
    }
    // The type check works in both directions: an integer read as a string also throws.
    EXPECT_THROW(registry.ReadString("Number"), ERegistryException);
}

// Serialize then Parse must give back a string holding a quote, a backslash, CR/LF and a control
// byte, the largest DWord, and binary data that starts with a zero byte. The hive lives only in
// memory, so no ScopedRegistry is needed.
TEST(Registry, StoreRoundTripsAwkwardStringsAndTypes) {
    RegistryHive hive;
    RegistryKey& key = hive.CreateKey("\\a\\b");
    key.values["S"] = {"S", RegistryDataType::String, std::string("q\"uo\\te\r\n\x01\xE9", 10), 0};
    key.values["D"] = {"D", RegistryDataType::DWord, "", 0xFFFFFFFF};
    // The explicit length 3 is needed because the literal starts with a zero byte and would
    // otherwise be empty.
    key.values["B"] = {"B", RegistryDataType::Binary, std::string("\x00\xFF\x10", 3), 0};
    RegistryHive back = RegistryStore::Parse(RegistryStore::Serialize(hive));
    // Creating \a\b also created its parent. FindKey ignores case and takes a path without the
    // leading backslash.
    ASSERT_NE(back.FindKey("A"), nullptr) << "parent keys exist";
    const RegistryKey* loaded = back.FindKey("a\\B");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->values.at("S").data, key.values["S"].data);
    // 0xFFFFFFFF checks that all 32 bits survive as an unsigned value and that the type is still
    // DWord.
    EXPECT_EQ(loaded->values.at("D").dword, 0xFFFFFFFFu);
    EXPECT_EQ(loaded->values.at("D").type, RegistryDataType::DWord);
    EXPECT_EQ(loaded->values.at("B").data, key.values["B"].data);
}

// DeleteKey removes a key with all its subkeys but leaves a sibling whose name only shares a
// prefix. DeleteValue reports whether it removed anything.
TEST(Registry, DeleteKeyRemovesSubkeysAndDeleteValueOnlyTheValue) {
    ScopedRegistry scoped;
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\a\\b\\c", true));
    registry.WriteString("x", "1");
    ASSERT_TRUE(registry.OpenKey("\\a\\b2", true));
    registry.WriteString("y", "2");
    EXPECT_TRUE(registry.DeleteValue("y"));
    // The value is already gone, so a second delete returns false.
    EXPECT_FALSE(registry.DeleteValue("y"));
    EXPECT_TRUE(registry.KeyExists("\\a\\b2"));
    // Deleting \a\b must not touch \a\b2, even though its name begins with b.
    EXPECT_TRUE(registry.DeleteKey("\\a\\b"));
    EXPECT_FALSE(registry.KeyExists("\\a\\b\\c"));
    EXPECT_TRUE(registry.KeyExists("\\a\\b2"));
}

// Two forked children each write 60 integers into the same key through their own TRegistry. The
// parent expects all 120, so each write must keep the values the other process has already stored.
TEST(Registry, ConcurrentWritersFromTwoProcessesLoseNothing) {
    ScopedRegistry scoped;
    constexpr int kValuesPerProcess = 60;
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        children[p] = fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            TRegistry registry;
            // _exit ends the child without running atexit handlers or the test framework's
            // teardown; exit code 1 marks a failed open, which the parent checks.
            if (!registry.OpenKey("\\shared", true)) _exit(1);
            for (int i = 0; i < kValuesPerProcess; ++i)
                registry.WriteInteger("p" + std::to_string(p) + "_" + std::to_string(i), i);
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        // Both children are reaped before the parent reads, so the final read comes after every
        // write.
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\shared", false));
    // 2 × 60 = 120 distinct names, p0_0 through p1_59.
    EXPECT_EQ(registry.GetValueNames().size(), 2u * kValuesPerProcess);
    EXPECT_EQ(registry.ReadInteger("p1_59"), 59);
}

// The user's store names database servers: only its owner reads it. The machine's is shared.
TEST(Registry, TheUsersStoreIsReadableByItsOwnerOnly) {
    // The user store is created with mode 0600 even under umask 022, and a rewrite narrows a
    // widened 0644 file back to 0600. The machine store simply follows umask 022 and gets 0644.
    ScopedRegistry scoped;
    // modeOf stats the store file of a root and masks with 07777, so only the permission and
    // special bits are compared.
    const auto modeOf = [](RegistryRoot root) {
        struct stat info {};
        EXPECT_EQ(::stat(RegistryFileName(root).c_str(), &info), 0);
        return info.st_mode & 07777;
    };
    // A fixed umask of 022 makes the expected modes independent of the caller's umask; the old
    // mask is put back at the end.
    const mode_t mask = ::umask(022);
    TRegistry user;
    ASSERT_TRUE(user.OpenKey("\\k", true));
    EXPECT_EQ(modeOf(RegistryRoot::CurrentUser), 0600u) << "created so";
    // The file is widened by hand so that the next write has something to narrow.
    ASSERT_EQ(::chmod(RegistryFileName(RegistryRoot::CurrentUser).c_str(), 0644), 0);
    user.WriteString("Connection", "host=db");
    EXPECT_EQ(modeOf(RegistryRoot::CurrentUser), 0600u) << "narrowed when rewritten";
    EXPECT_EQ(user.ReadString("Connection"), "host=db");

    TRegistry machine;
    machine.RootKey = RegistryRoot::LocalMachine;
    ASSERT_TRUE(machine.OpenKey("\\k", true));
    EXPECT_EQ(modeOf(RegistryRoot::LocalMachine), 0644u);
    ::umask(mask);
}

// When the user store path is a symlink, OpenKey with create fails, and the link's target keeps
// its mode and its contents.
TEST(Registry, ASymlinkedUsersStoreIsRefusedAndItsTargetKeepsItsMode) {
    ScopedRegistry scoped;
    const std::string store = RegistryFileName(RegistryRoot::CurrentUser);
    const std::string elsewhere = store + ".elsewhere";
    { std::ofstream(elsewhere) << "kept"; }
    ASSERT_EQ(::chmod(elsewhere.c_str(), 0644), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), store.c_str()), 0);
    TRegistry user;
    EXPECT_FALSE(user.OpenKey("\\k", true));
    struct stat info {};
    ASSERT_EQ(::stat(elsewhere.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u) << "never narrowed through the link";
    std::ifstream in(elsewhere);
    // The whole target is read back to show that it was not rewritten.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
}

// LOCALIZER_REGISTRY points the store at a directory under /proc that cannot be created, so
// OpenKey with create fails.
TEST(Registry, UnwritableStoreRaisesOnWriteAndFailsToCreateKeys) {
    ::setenv("LOCALIZER_REGISTRY", "/proc/no-such-dir/registry", 1);
    TRegistry registry;
    EXPECT_FALSE(registry.OpenKey("\\k", true));
    // After the failed open, WriteString throws the set-data error instead of returning quietly.
    try {
        registry.WriteString("Name", "v");
        FAIL();
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Failed to set data for 'Name'");
    }
    ::unsetenv("LOCALIZER_REGISTRY");
}

// ReadStringDef and its siblings return the default for an absent value. They store that default
// only when WriteDefaults is true.
TEST(TZRRegistry, ReadDefWritesMissingDefaultsOnlyWhenAsked) {
    ScopedRegistry scoped;
    TZRRegistry plain;
    ASSERT_TRUE(plain.OpenKey("\\k", true));
    EXPECT_EQ(plain.ReadStringDef("S", "dflt"), "dflt");
    EXPECT_FALSE(plain.ValueExists("S"));

    // This object opens without create, which works because the first object created the key.
    TZRRegistry writing;
    writing.WriteDefaults = true;
    ASSERT_TRUE(writing.OpenKey("\\k", false));
    EXPECT_EQ(writing.ReadStringDef("S", "dflt"), "dflt");
    EXPECT_EQ(writing.ReadIntegerDef("I", 7), 7);
    EXPECT_TRUE(writing.ReadBoolDef("B", true));
    EXPECT_EQ(writing.ReadString("S"), "dflt");
    EXPECT_EQ(writing.ReadInteger("I"), 7);
    // ReadBoolDef stored the default true as the integer 1, so it reads back through ReadInteger.
    EXPECT_EQ(writing.ReadInteger("B"), 1);
}

// Even with WriteDefaults on, a value of the wrong type yields the caller's default and is left as
// it was.
TEST(TZRRegistry, WrongTypeReadsAsDefaultAndIsNotOverwritten) {
    ScopedRegistry scoped;
    TZRRegistry registry;
    registry.WriteDefaults = true;
    ASSERT_TRUE(registry.OpenKey("\\k", true));
    registry.WriteString("QuickSave", "yes");
    registry.WriteInteger("Name", 3);
    // QuickSave holds a string, so each ReadBoolDef returns whatever default it is given: true
    // here, false below.
    EXPECT_TRUE(registry.ReadBoolDef("QuickSave", true));
    EXPECT_FALSE(registry.ReadBoolDef("QuickSave", false));
    EXPECT_EQ(registry.ReadStringDef("Name", "x"), "x");
    EXPECT_EQ(registry.ReadIntegerDef("QuickSave", 9), 9);
    // The original string and integer are still in place after the defaulting reads.
    EXPECT_EQ(registry.ReadString("QuickSave"), "yes");
    EXPECT_EQ(registry.ReadInteger("Name"), 3);
}

// The code pages come from the AnsiCodePage and OemCodePage integers under the tool's settings
// key. They are looked up again on each call, and without them the pages are 1252 and 850.
TEST(SystemCodePages, ComeFromTheToolKeyWithWindowsWesternDefaults) {
    ScopedRegistry scoped;
    EXPECT_EQ(SystemAnsiCodePage(), 1252u);
    EXPECT_EQ(SystemOemCodePage(), 850u);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\software\\vorlane\\Translator\\V4.0", true));
    registry.WriteInteger("AnsiCodePage", 1250);
    registry.WriteInteger("OemCodePage", 852);
    EXPECT_EQ(SystemAnsiCodePage(), 1250u);
    EXPECT_EQ(SystemOemCodePage(), 852u);
    // Overwriting the value with a string changes its type, so the lookup ignores it and falls
    // back.
    registry.WriteString("AnsiCodePage", "932");
    EXPECT_EQ(SystemAnsiCodePage(), 1252u) << "a string value has the wrong type";
}

// With no settings, the first of LC_ALL, LC_CTYPE and LANG that is set and not empty picks the
// pages. The encoding suffix does not change the result: ja_JP.eucJP still gives 932. C, POSIX,
// C.UTF-8, an unknown locale and no locale at all give 1252 and 850.
TEST(SystemCodePages, DefaultToThoseOfTheUsersLocale) {
    struct Case {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        unsigned ansi, oem;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", 1251, 866},
        {nullptr, "zh_CN.UTF-8", "de_DE.UTF-8", 936, 936},
        {"ja_JP.eucJP", "ru_RU", "de_DE", 932, 932},
        {"", "", "de_DE@euro", 1252, 850},
        {nullptr, nullptr, "pl_PL", 1250, 852},
        {"C", nullptr, "ru_RU.UTF-8", 1252, 850},
        {"POSIX", nullptr, nullptr, 1252, 850},
        {"C.UTF-8", nullptr, nullptr, 1252, 850},
        {nullptr, nullptr, "xx_YY", 1252, 850},
        {nullptr, nullptr, nullptr, 1252, 850},
    };
    ScopedRegistry scoped;
    for (const Case& c : cases) {
        // Failures are labelled with the three variables, with - standing for an unset one.
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcCtype ? c.lcCtype : "-") + " " +
                     (c.lang ? c.lang : "-"));
        // Each case sets the three variables for one iteration only, with nullptr meaning the
        // variable is unset.
        testing::ScopedVariable lcAll("LC_ALL", c.lcAll), lcCtype("LC_CTYPE", c.lcCtype), lang("LANG", c.lang);
        EXPECT_EQ(SystemAnsiCodePage(), c.ansi);
        EXPECT_EQ(SystemOemCodePage(), c.oem);
    }
}

// A stored ANSI page beats the Russian locale, while the OEM page, which has no setting, still
// comes from the locale as 866, so each page is decided on its own.
TEST(SystemCodePages, TheSettingsWinOverTheLocale) {
    ScopedRegistry scoped;
    testing::ScopedVariable lang("LANG", "ru_RU.UTF-8");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\software\\vorlane\\Translator\\V4.0", true));
    registry.WriteInteger("AnsiCodePage", 1250);
    EXPECT_EQ(SystemAnsiCodePage(), 1250u);
    EXPECT_EQ(SystemOemCodePage(), 866u);
}

}  // namespace
}  // namespace localizer

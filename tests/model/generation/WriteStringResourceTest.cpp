/*
 * Checks how WriteStringResource turns the project's resource strings into a 32-bit .RES file of
 * string-table blocks. Each test sets the strings through Strings, writes them through Written or
 * a direct call, and parses the file with ReadResEntries, comparing against entries built by
 * Block. The fixture opens the project in its constructor, so every test starts with App.dpr
 * loaded, no version information and an empty App.TRI. The cases cover block numbering, agreement
 * with windres, reading the file back, code pages, identifier limits, truncation, padding and how
 * the file is replaced.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/model/generation/GenerationTestSupport.h"
#include "env/Exception.h"
#include "env/UserNotices.h"
#include "model/forms/FormModelTypes.h"
#include "restools/TZRResResourceImage.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::kGerman;
using testing::ReadFile;
using testing::ReadResEntries;
using testing::ResEntry;
using testing::StringBlockData;

class WriteStringResourceTest : public testing::GenerationProject {
protected:
    WriteStringResourceTest() { Open(); }

    // Replaces the project's resource strings.
    void Strings(const std::vector<std::pair<int32_t, std::string>>& strings) {
        // Clearing first makes each call a replacement, which matters where a test calls Strings
        // several times, as in the state loop.
        project_.ResourceStrings.Clear();
        // Each string is named "S" plus its identifier, so identifier 1 becomes S1, the name the
        // truncation message quotes; duplicate identifiers become separate items.
        for (const auto& [id, text] : strings)
            project_.ResourceStrings.AddItem(id, "S" + std::to_string(id)).SetOriginal(text);
    }
    // Index 0 of the result is the empty leading entry, so the first string-table block is at
    // index 1.
    std::vector<ResEntry> Written(LangID language = kGerman) {
        project_.WriteStringResource(File("App.StringRes.RES"), language);
        return ReadResEntries(ReadFile(File("App.StringRes.RES")));
    }
    // Type 6 is the Windows string-table resource type, and the memory flags and language are 0
    // because the writer emits 0 for both whatever language it is given; StringBlockData pads to
    // 16 slots.
    static ResEntry Block(uint16_t name, const std::vector<std::u16string>& slots) {
        return {6, name, 0, 0, StringBlockData(slots)};
    }

    // The zero-sized entry that opens every file the writer produces.
    const ResEntry empty_{0, 0, 0, 0, ""};
};

TEST_F(WriteStringResourceTest, OneEntryPerUsedBlockInAscendingOrder) {
    // A block's name is identifier / 16 + 1 and its slot is identifier % 16: 1 and 15 share block
    // 1, 16 opens block 2, and 40000 gives 2500 + 1 = 2501; blocks with no strings get no entry.
    Strings({{40000, "forty thousand"}, {16, "sixteen"}, {1, "one"}, {15, "fifteen"}});
    EXPECT_EQ(Written(), (std::vector<ResEntry>{
                             empty_,
                             Block(1, {u"", u"one", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"",
                                       u"fifteen"}),
                             Block(2, {u"sixteen"}),
                             Block(2501, {u"forty thousand"}),
                         }));
}

TEST_F(WriteStringResourceTest, SameBytesAsWindresForTheSameStringTable) {
    // RunCommand yields a non-zero status when either tool is absent, and then the comparison
    // cannot run.
    if (testing::RunCommand("command -v i686-w64-mingw32-windres && command -v cpp") != 0)
        GTEST_SKIP() << "needs binutils-mingw-w64-i686";
    // The byte 0xFC is ü in code page 1252, and the escaped quotes are the storage form, so the
    // written text is fünfzehn "x".
    Strings({{40000, "vierzigtausend"}, {16, "sechzehn"}, {1, "eins"}, {15, "f\xFCnfzehn \\\"x\\\""}, {65535, "last"}});
    project_.WriteStringResource(File("ours.res"), kGerman);

    // LANGUAGE 0, 0 makes windres write language 0, as the writer does, and the peer text spells
    // the same string with an octal byte and rc's doubled quotes.
    testing::WriteFile(File("peer.rc"), "LANGUAGE 0, 0\nSTRINGTABLE\nBEGIN\n  1, \"eins\"\n  15, \"f\\374nfzehn \"\"x\"\"\"\n"
                                        "  16, \"sechzehn\"\n  40000, \"vierzigtausend\"\n  65535, \"last\"\nEND\n");
    const std::string command = "cd " + testing::ShellQuote(dir_) +
                                " && i686-w64-mingw32-windres --preprocessor=cpp -c 1252 -O res peer.rc -o peer.res";
    ASSERT_EQ(testing::RunCommand(command), 0) << command;
    std::vector<ResEntry> peer = ReadResEntries(ReadFile(File("peer.res")));
    // Only the flags differ, so they are zeroed to compare the rest byte for byte.
    for (ResEntry& entry : peer) entry.memoryFlags = 0;  // windres marks string tables discardable
    EXPECT_EQ(ReadResEntries(ReadFile(File("ours.res"))), peer);
    // The empty entry plus blocks 1, 2, 2501 and 4096; 65535 / 16 + 1 = 4096 is the highest
    // possible block.
    ASSERT_EQ(peer.size(), 5u);
    EXPECT_EQ(peer.back().name, 4096);
}

TEST_F(WriteStringResourceTest, OurResourceReaderFindsTheBlocks) {
    Strings({{1, "one"}, {40000, "forty thousand"}});
    project_.WriteStringResource(File("App.StringRes.RES"), kGerman);
    TZRResResourceImage image({File("App.StringRes.RES")});
    // The image counts two items, so the empty first entry is not counted as a resource.
    ASSERT_EQ(image.Items().Count(), 2u);
    // Type, name and language are looked up as decimal strings.
    const auto* block = image.Items().Find(u"6", u"2501", u"0");
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Bytes(), StringBlockData({u"forty thousand"}));
    EXPECT_TRUE(image.Items().Find(u"6", u"1", u"0"));
}

TEST_F(WriteStringResourceTest, TextIsTheEffectiveValueDecodedInTheLanguagesCodePageWithRealControlCharacters) {
    struct Case {
        int32_t state;
        std::u16string expected;
    };
    const Case cases[] = {
        {tsUntranslated, u"Close"},
        {tsTranslated, u"Schlie\u00DFen\t\u00C4nderung \t"},
        {tsUnclear, u"Schlie\u00DFen\t\u00C4nderung \t"},
        {tsProtected, u"Close"},
    };
    // Strings runs inside the loop so each case starts from a fresh item with no translation or
    // state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Strings({{1, "Close"}});
        TResourceStrListItem& item = project_.ResourceStrings.Item(0);
        // The \t and \x09 escapes must come out as real tab characters, and 0xDF and 0xC4 decode
        // to ß and Ä.
        item.SetTranslation("Schlie\xDF" "en\\t\xC4nderung \\x09");  // storage form, code page 1252
        item.SetState(c.state);
        // Translated and unclear strings write the translation; untranslated and protected ones
        // write the original.
        EXPECT_EQ(Written()[1].data, StringBlockData({u"", c.expected}));
    }
}

TEST_F(WriteStringResourceTest, CodePageOfTheLanguage) {
    struct Case {
        LangID language;
        std::u16string expected;
    };
    const Case cases[] = {
        {0x0407, u"\u00C0\u00E9"},   // German: 1252
        {0x0419, u"\u0410\u0439"},   // Russian: 1251
        {0x0408, u"\u0390\u03B9"},   // Greek: 1253
        {0x0439, u"\u00C0\u00E9"},   // Hindi has no ANSI code page: 1252
    };
    // The same two bytes decode differently under each language's code page.
    Strings({{1, "\xC0\xE9"}});
    for (const Case& c : cases) EXPECT_EQ(Written(c.language)[1].data, StringBlockData({u"", c.expected})) << c.language;
}

TEST_F(WriteStringResourceTest, IdentifiersOutsideTheStringTablesAreLeftOutAndTheLaterStringWins) {
    // Identifiers 0, negative, 65536 and above are dropped; 65535 lands in slot 15 of block 4096,
    // and of the two strings with identifier 17 only the later one survives.
    Strings({{0, "zero"}, {-3, "negative"}, {65536, "too large"}, {100000, "far too large"}, {65535, "last"},
             {17, "first"}, {17, "second"}});
    EXPECT_EQ(Written(), (std::vector<ResEntry>{empty_, Block(2, {u"", u"second"}),
                                                Block(4096, {u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"",
                                                             u"", u"", u"", u"", u"last"})}));
    // With no strings the file still holds the empty entry, which is exactly its 32-byte header.
    Strings({});
    EXPECT_EQ(Written(), std::vector<ResEntry>{empty_});
    EXPECT_EQ(fs::file_size(File("App.StringRes.RES")), 32u);
}

// A slot's length is a 16-bit count: a longer string keeps what fits, and the project's messages
// tell which string was cut.
TEST_F(WriteStringResourceTest, AStringLongerThanASlotIsCutWithAWarningNamingIt) {
    std::vector<std::string> warnings;
    // Warnings are captured to show the cut is reported only through the project's messages, and
    // the previous handler is restored at the end.
    const WarningHandler previous = SetWarningHandler([&](const std::string& w) { warnings.push_back(w); });
    Strings({{1, std::string(70000, 'a')}, {2, std::string(65535, 'b')}});
    // Drops whatever opening reported, so only the write's messages are compared.
    messages_.clear();
    // The 70000-character string keeps its first 65535 units, the largest 16-bit count, while the
    // string of exactly 65535 is kept whole and reported nowhere.
    EXPECT_EQ(Written(kGerman)[1].data, StringBlockData({u"", std::u16string(65535, u'a'), std::u16string(65535, u'b')}));
    EXPECT_EQ(messages_, std::vector<std::string>{"Resource string S1 (1) has 70000 characters; the library holds only "
                                                  "the first 65535"});
    EXPECT_EQ(warnings, std::vector<std::string>{});
    SetWarningHandler(previous);
}

TEST_F(WriteStringResourceTest, EveryBlockEndsOnAFourByteBoundary) {
    // Each block's data is 16 two-byte counts (32 bytes) plus the units: "a" adds 2 for 34, "abc"
    // adds 6 for 38.
    Strings({{1, "a"}, {17, "abc"}});  // data of 34 and 38 bytes
    project_.WriteStringResource(File("App.StringRes.RES"), kGerman);
    const std::string bytes = ReadFile(File("App.StringRes.RES"));
    // The empty entry (32), a header (32), 34 padded to 36, a header (32) and 38 padded to 40 make
    // 172 bytes.
    EXPECT_EQ(bytes.size(), 32u + 32 + 36 + 32 + 40);
    // The two padding bytes after the first block's 34 data bytes must be zero.
    EXPECT_EQ(bytes.substr(32 + 32 + 34, 2), std::string(2, '\0'));
    EXPECT_EQ(bytes.substr(32 + 32 + 36 + 32 + 38), std::string(2, '\0'));
    EXPECT_EQ(ReadResEntries(bytes).size(), 3u);
}

TEST_F(WriteStringResourceTest, ShowsTheFileNameAsProgressAndReplacesTheFileAsAWhole) {
    Strings({{1, "one"}});
    // A longer old file tests that it is replaced as a whole: leftover bytes would make
    // ReadResEntries report a file ending inside an entry.
    testing::WriteFile(File("App.StringRes.RES"), std::string(1000, 'x'));
    TheApplication().SetHint("Ready");
    RecordHints();
    project_.WriteStringResource(File("App.StringRes.RES"), kGerman);
    // The hint names only the file, not its directory, and the earlier hint comes back once
    // writing is done.
    EXPECT_EQ(hints_, (std::vector<std::string>{"Writing Translation File App.StringRes.RES...", "Ready"}));
    EXPECT_EQ(ReadResEntries(ReadFile(File("App.StringRes.RES"))).size(), 2u);
    // rfind with position 0 tests for a prefix, so no file whose name starts with
    // App.StringRes.RES. may be left in the directory.
    for (const auto& file : fs::directory_iterator(dir_))
        EXPECT_NE(file.path().filename().string().rfind("App.StringRes.RES.", 0), 0u) << "left behind: " << file.path();

    // A missing directory raises EFileError, and the previous hint is restored even then.
    EXPECT_THROW(project_.WriteStringResource(File("missing/App.StringRes.RES"), kGerman), EFileError);
    EXPECT_EQ(TheApplication().Hint(), "Ready");
}

}  // namespace
}  // namespace localizer

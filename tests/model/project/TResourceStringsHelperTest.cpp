/*
 * Tests how TResourceStringsHelper reads DRC files. #define lines give names and identifiers,
 * STRINGTABLE blocks give each string's text in its stored escaped form, and the items end up
 * sorted by name. Further tests cover loading beside a project file, importing translations by
 * name, the state rules of a single TResourceStrListItem, and a pass over a corpus of DRC files
 * when one is present. DrcReading writes the text to App.drc and loads it into one helper
 * constructed with nullptr.
 */
#include "model/project/TResourceStringsHelper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "env/Crc16.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::TempDir;
using testing::WriteFile;

class DrcReading : public ::testing::Test {
protected:
    // Each call overwrites App.drc and loads it into the same helper object.
    TResourceStringsHelper& Read(const std::string& text) {
        WriteFile(dir_.File("App.drc"), text);
        strings_.LoadFromFile(dir_.File("App.drc"));
        return strings_;
    }

    testing::ScopedRegistry registry_;
    TempDir dir_;
    TResourceStringsHelper strings_{nullptr};
};

TEST_F(DrcReading, DefinesNameStringsAndTheTableGivesTheirStorageForm) {
    // An upper-case #DEFINE with extra blanks still counts, and unit1_sbye matches Unit1_SBye
    // regardless of case. 4711 has no define and is named #00004711. NoSuchName and the line
    // without a comma are dropped, which leaves three items.
    Read("/* VER130 */\r\n"
         "#define Unit1_SHello 65500\r\n"
         "  #DEFINE\tUnit1_SBye   65501  \r\n"
         "STRINGTABLE\r\nBEGIN\r\n"
         "\tUnit1_SHello,\t\"Hello\\nWorld\"\r\n"
         "  unit1_sbye, \"Say \\\"bye\\\"\\x41\\101\\012\"  \r\n"
         "\t4711, \"by number\"\r\n"
         "\tNoSuchName, \"ignored\"\r\n"
         "\tno comma here\r\n"
         "  END  \r\n");
    ASSERT_EQ(strings_.Count(), 3u);
    const auto& byNumber = strings_.Item(0);
    EXPECT_EQ(byNumber.Name(), "#00004711");
    EXPECT_EQ(byNumber.Identifier(), 4711);
    const auto& bye = strings_.Item(1);
    EXPECT_EQ(bye.Name(), "Unit1_SBye");
    EXPECT_EQ(bye.Identifier(), 65501);
    // The escaped quotes and the \x41 and \101 escapes are decoded, each of the latter giving A.
    // \012 stays escaped, like \n in the hello string.
    EXPECT_EQ(bye.Original(), "Say \"bye\"AA\\012");
    const auto& hello = strings_.Item(2);
    EXPECT_EQ(hello.Identifier(), 65500);
    EXPECT_EQ(hello.Original(), "Hello\\nWorld") << "storage form keeps the named escape";
    EXPECT_EQ(hello.State(), tsTranslated) << "a fresh item carries its original as translation";
    EXPECT_EQ(hello.Translation(), hello.Original());
}

TEST_F(DrcReading, SeveralTablesAndLfOnlyLines) {
    Read("#define a_x 1\n#define b_y 2\nSTRINGTABLE\nBEGIN\n a_x, \"one\"\nEND\nSTRINGTABLE\nbegin\n b_y, \"two\"\nend\n");
    ASSERT_EQ(strings_.Count(), 2u);
    EXPECT_EQ(strings_.Item(0).Original(), "one");
    EXPECT_EQ(strings_.Item(1).Original(), "two");
}

TEST_F(DrcReading, BeginMustStandAloneOnTheLineAfterStringtable) {
    // BEGIN indented by a space does not open the table. The table is skipped, but the define
    // still yields an item with empty text.
    Read("#define a_x 1\nSTRINGTABLE\n BEGIN\n a_x, \"one\"\nEND\n");
    ASSERT_EQ(strings_.Count(), 1u);
    EXPECT_EQ(strings_.Item(0).Original(), "") << "the table's lines are ignored";
}

TEST_F(DrcReading, ItemsAreSortedByNameIgnoringCase) {
    // Defines alone make items with empty text. The sort ignores case and is stable, so A_y and
    // a_Y keep their file order.
    Read("#define b_x 1\n#define A_y 2\n#define a_Y 3\n");
    ASSERT_EQ(strings_.Count(), 3u);
    EXPECT_EQ(strings_.Item(0).Name(), "A_y");
    EXPECT_EQ(strings_.Item(1).Name(), "a_Y") << "equal names keep their order";
    EXPECT_EQ(strings_.Item(2).Name(), "b_x");
}

TEST_F(DrcReading, ConversionErrorsAbortTheReading) {
    EXPECT_THROW(Read("#define a_x abc\n"), EConvertError);
    // A bad \x escape raises the same error type as a bad number.
    EXPECT_THROW(Read("#define a_x 1\nSTRINGTABLE\nBEGIN\n a_x, \"\\xZZ\"\nEND\n"), EConvertError);
}

TEST_F(DrcReading, ProjectLoadingRecordsTheDateAndPrefixesErrors) {
    // LoadForProject returns the DRC's file time, or 0 when there is none. The error prefix names
    // App.DRC, built from the project name, not the APP.DRC found on disk.
    EXPECT_EQ(strings_.LoadForProject(dir_.File("App.dpr")), 0.0) << "no .drc";
    WriteFile(dir_.File("APP.DRC"), "#define a_x 1\n");
    EXPECT_GT(strings_.LoadForProject(dir_.File("App.dpr")), 0.0) << "found without regard to case";
    EXPECT_EQ(strings_.Count(), 1u);
    WriteFile(dir_.File("APP.DRC"), "#define a_x zz\n");
    try {
        strings_.LoadForProject(dir_.File("App.dpr"));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Error reading and parsing file(s) " + dir_.File("App.DRC") +
                                   ":\r\r'zz' is not a valid integer value");
    }
}

TEST_F(DrcReading, ImportTakesTranslationsOfStringsWithTheSameName) {
    Read("#define a_x 1\n#define b_y 2\nSTRINGTABLE\nBEGIN\n a_x, \"Yes\"\n b_y, \"No\"\nEND\n");
    // Item 0 is reset so its translation can come only from the import. Names match regardless of
    // case even though the identifiers differ, 9 against 1. c_z is not added, and b_y keeps its
    // own translation.
    strings_.Item(0).Reset();
    WriteFile(dir_.File("de.drc"), "#define A_X 9\n#define c_z 3\nSTRINGTABLE\nBEGIN\n A_X, \"Ja\"\n c_z, \"x\"\nEND\n");
    strings_.ImportTranslations(dir_.File("de.drc"));
    EXPECT_EQ(strings_.Item(0).Translation(), "Ja");
    EXPECT_EQ(strings_.Item(0).State(), tsTranslated);
    EXPECT_EQ(strings_.Item(1).Translation(), "No");
    EXPECT_EQ(strings_.Count(), 2u);
    WriteFile(dir_.File("de.txt"), "");
    try {
        // A .txt file is refused with "Invalid File".
        strings_.ImportTranslations(dir_.File("de.txt"));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid File");
    }
}

TEST(TResourceStrListItem, StateRules) {
    TResourceStrListItem item(4711, "#00004711");
    item.SetOriginal("Hello");
    item.SetTranslation("Hallo");
    EXPECT_EQ(item.State(), tsTranslated);
    EXPECT_EQ(item.EffectiveValue(), "Hallo");
    // Protecting an item sets its translation back to the original, and later SetTranslation calls
    // are ignored.
    item.SetState(tsProtected);
    EXPECT_EQ(item.Translation(), "Hello");
    item.SetTranslation("Servus");
    EXPECT_EQ(item.Translation(), "Hello") << "protected items keep their text";
    item.SetState(tsTranslated);
    // After protection is lifted, the effective value is still the original, because the earlier
    // translation was replaced.
    EXPECT_EQ(item.EffectiveValue(), "Hello");
    item.SetState(tsUnclear);
    item.SetModified(false);
    // Setting the state it already has leaves Modified false.
    item.SetState(tsUnclear);
    EXPECT_FALSE(item.Modified()) << "an unchanged state changes nothing";
    item.SetState(tsProtected);
    item.Reset();
    EXPECT_EQ(item.State(), tsUntranslated) << "reset also takes a protected item back";
    EXPECT_EQ(item.EffectiveValue(), "Hello");
    item.SetDictionary(true);
    EXPECT_FALSE(item.Dictionary()) << "names beginning with # never use the dictionary";
    TResourceStrListItem named(1, "Unit1_S");
    named.SetDictionary(true);
    EXPECT_TRUE(named.Dictionary());
    // The checksum is Crc16 of the original text.
    EXPECT_EQ(item.OriginalChecksum(), Crc16("Hello"));
}

TEST(DrcCorpus, EveryCorpusDrcFileReads) {
    // The corpus sits beside the source tree and the test is skipped without it. When present,
    // exactly 11 DRC files are expected, each giving at least one item with text.
    const std::filesystem::path corpus = std::filesystem::path(LOCALIZER_SOURCE_DIR) / ".." / "shared" / "corpus";
    if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "corpus not found at " << corpus;
    testing::ScopedRegistry registry;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        std::string extension = entry.path().extension().string();
        if (extension != ".drc" && extension != ".DRC") continue;
        TResourceStringsHelper strings(nullptr);
        ASSERT_NO_THROW(strings.LoadFromFile(entry.path().string())) << entry.path();
        EXPECT_GT(strings.Count(), 0u) << entry.path();
        size_t withText = 0;
        for (size_t i = 0; i < strings.Count(); ++i) withText += strings.Item(i).Original().empty() ? 0 : 1;
        EXPECT_GT(withText, 0u) << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 11);
}

}  // namespace
}  // namespace localizer

#include "memory/ITEXMLFile.h"

#include <gtest/gtest.h>

#include "env/Application.h"
#include "memory/TdatTranslationHistory.h"
#include "MemoryTestSupport.h"

namespace localizer {
namespace {

using Strings = std::vector<std::string>;

TEST(UnescapeITEString, JoinsQuotedRunsAndTakesEscapedCharactersLiterally) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("a" + #13 + "b")", "ab"},
        {R"("say \"hi\"")", R"(say "hi")"},
        {R"("\q rest")", "q rest"},
        {R"("a\\b")", R"(a\b)"},
        {R"("open)", "open"},
        {R"("end\)", "end"},
        {"unquoted", ""},
        {"", ""},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(UnescapeITEString(value), text) << value;
}

class ITEImportTest : public testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        TheApplication().OnHint = [](const std::string&) {};
    }
    void TearDown() override { TheApplication().OnHint = nullptr; }

    std::string Write(const std::string& xml) {
        const std::string file = dir.File("table.xml");
        testing::WriteFile(file, xml);
        return file;
    }
    Strings Translations(const std::string& source, LangID language) {
        Strings list;
        history.GetTranslations(source, language, list);
        return list;
    }

    TdatTranslationHistory history{*common};
};

TEST_P(ITEImportTest, AddsEachTargetsTranslationOfThePackages) {
    history.ImportITEXMLFile(Write(R"(<?xml version="1.0" encoding="utf-8"?>
<TTABLE>
  <package><STRING><ORIGINAL>"before the head"</ORIGINAL><TRANSLATION>"vor"</TRANSLATION></STRING></package>
  <HEAD><BASE-LOCALE>1033 ENU</BASE-LOCALE><TARGET-LOCALE>1031 DEU</TARGET-LOCALE>
        <target-locale></target-locale><TARGET-LOCALE>1036 FRA</TARGET-LOCALE></HEAD>
  <PACKAGE><STRING><ORIGINAL>"&amp;File"</ORIGINAL><TRANSLATION>"&amp;Datei"</TRANSLATION>
           <TRANSLATION>"&amp;Fichier"</TRANSLATION></STRING></PACKAGE>
  <Package><STRING><ORIGINAL>"old"</ORIGINAL><TRANSLATION>"alt"</TRANSLATION></STRING>
           <STRING><ORIGINAL>"Size: " + "%d"</ORIGINAL><TRANSLATION>"Größe: %d"</TRANSLATION>
           <TRANSLATION>"Taille: %d"</TRANSLATION></STRING></Package>
  <PACKAGE><STRING><ORIGINAL></ORIGINAL><TRANSLATION>"leer"</TRANSLATION></STRING></PACKAGE>
  <PACKAGE><STRING><ORIGINAL>   </ORIGINAL><TRANSLATION>"blank"</TRANSLATION></STRING></PACKAGE>
  <PACKAGE><STRING><ORIGINAL>"Untranslated"</ORIGINAL><TRANSLATION>""</TRANSLATION></STRING></PACKAGE>
  <PACKAGE><STRING><ORIGINAL>"Only German"</ORIGINAL><TRANSLATION>"Nur Deutsch"</TRANSLATION></STRING></PACKAGE>
</TTABLE>)"));
    EXPECT_EQ(Translations("&File", 0x0407), Strings{"&Datei"});
    EXPECT_EQ(Translations("&File", 0x040C), Strings{"&Fichier"});
    EXPECT_EQ(Translations("Size: %d", 0x0407), Strings{"Gr\xF6\xDF" "e: %d"}) << "UTF-8 read into code page 1252";
    EXPECT_EQ(Translations("Only German", 0x0407), Strings{"Nur Deutsch"});
    EXPECT_EQ(RowCount(StrIdxTable()), 3) << "no pair before the head, from an earlier STRING or with an empty side";
    EXPECT_EQ(RowCount(TrnsHistTable()), 5);
}

TEST_P(ITEImportTest, ReadsTablesInAWindowsCodePage) {
    history.ImportITEXMLFile(Write("<?xml version='1.0' encoding='windows-1252'?>"
                                   "<TTABLE><HEAD><TARGET-LOCALE>x DEU</TARGET-LOCALE></HEAD>"
                                   "<PACKAGE><STRING><ORIGINAL>\"\x93" "Close\x94\"</ORIGINAL>"
                                   "<TRANSLATION>\"Schlie\xDF" "en\"</TRANSLATION></STRING></PACKAGE></TTABLE>"));
    EXPECT_EQ(Translations("\x93" "Close\x94", 0x0407), Strings{"Schlie\xDF" "en"});
}

TEST_P(ITEImportTest, StopsAtAnUnknownLanguageKeepingWhatCameBefore) {
    const std::string file = Write(R"(<TTABLE>
  <HEAD><TARGET-LOCALE>1031 DEU</TARGET-LOCALE></HEAD>
  <PACKAGE><STRING><ORIGINAL>"Yes"</ORIGINAL><TRANSLATION>"Ja"</TRANSLATION></STRING></PACKAGE>
  <HEAD><TARGET-LOCALE>1031 DEU</TARGET-LOCALE><TARGET-LOCALE>9999 QQXY</TARGET-LOCALE></HEAD>
  <PACKAGE><STRING><ORIGINAL>"No"</ORIGINAL><TRANSLATION>"Nein"</TRANSLATION></STRING></PACKAGE>
</TTABLE>)");
    try {
        history.ImportITEXMLFile(file);
        FAIL();
    } catch (const EITEXMLError& e) {
        EXPECT_EQ(e.Message(), "Unknown language abbr.: QQX");
    }
    EXPECT_EQ(Translations("Yes", 0x0407), Strings{"Ja"});
    EXPECT_EQ(Translations("No", 0x0407), Strings{});
}

// The pairs go to the store in groups; an error keeps every pair read before it, those of the
// group not yet sent included.
TEST_P(ITEImportTest, KeepsEveryPairBeforeAnErrorAcrossItsGroups) {
    std::string xml = "<TTABLE><HEAD><TARGET-LOCALE>1031 DEU</TARGET-LOCALE></HEAD>";
    for (int i = 0; i < 2500; ++i)
        xml += "<PACKAGE><STRING><ORIGINAL>\"Line " + std::to_string(i) + "\"</ORIGINAL><TRANSLATION>\"Zeile " +
               std::to_string(i) + "\"</TRANSLATION></STRING></PACKAGE>";
    EXPECT_THROW(history.ImportITEXMLFile(Write(xml + "<HEAD><TARGET-LOCALE>1 QQXY</TARGET-LOCALE></HEAD></TTABLE>")),
                 EITEXMLError);
    EXPECT_EQ(RowCount(TrnsHistTable()), 2500);
    EXPECT_EQ(Translations("Line 2499", 0x0407), Strings{"Zeile 2499"});
    history.ImportITEXMLFile(Write(xml + "</TTABLE>"));
    EXPECT_EQ(RowCount(TrnsHistTable()), 2500) << "known pairs are not added again";
}

TEST_P(ITEImportTest, ReportsFilesItCannotReadOrParse) {
    EXPECT_THROW(history.ImportITEXMLFile(Write("<TTABLE><HEAD></TTABLE>")), EITEXMLError);
    const std::string missing = dir.File("missing.xml");
    try {
        history.ImportITEXMLFile(missing);
        FAIL();
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + missing);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ITEImportTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

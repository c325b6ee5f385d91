/*
 * Tests TdatDictionaryEdit, an editor over source strings (tblStrIdx) and the translations of the
 * current source (tblTrnsHist). The fixture stores translations of "Open" in four languages
 * through TdatTranslationHistory and then opens the dictionary. Texts are stored encoded, so the
 * tests pass them through EncodeDbLiteral and DecodeDbLiteral. A language filter decides which
 * translation rows show, and new translation rows take the filter's language and the current
 * source's StrID.
 */
#include "memory/TdatDictionaryEdit.h"

#include <gtest/gtest.h>

#include "env/Escapes.h"
#include "memory/EDatabaseError.h"
#include "memory/TdatTranslationHistory.h"
#include "MemoryTestSupport.h"
#include "tests/support/TestLanguages.h"

namespace localizer {
namespace {

using testing::kGerman;
using testing::kSwissGerman;
using testing::kNeutralGerman;
using testing::kFrench;

class TdatDictionaryEditTest : public testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        // One translation of "Open" per language: two sub-languages of kNeutralGerman, the neutral
        // one itself, and French.
        for (auto [language, text] : {std::pair{kGerman, "\xD6" "ffnen"}, std::pair{kSwissGerman, "Oeffnen"},
                                      std::pair{kNeutralGerman, "Auf"}, std::pair{kFrench, "Ouvrir"}})
            history.AddTranslation("Open", text, language);
        // The dictionary is opened after seeding, so its tables see these rows.
        dictionary.OpenDictionary();
    }
    // Lists the visible translations as "text/abbreviation", decoded.
    std::vector<std::string> Translations() {
        std::vector<std::string> texts;
        TZRTable& rows = dictionary.tblTrnsHist;
        for (rows.First(); !rows.Eof(); rows.Next())
            texts.push_back(DecodeDbLiteral(rows.FieldByName("Translation").AsString()) + "/" +
                            rows.FieldByName("LangAbbr").AsString());
        return texts;
    }
    void GoToSource(const std::string& source) {
        // Source strings are stored encoded, so the search value must be encoded the same way.
        ASSERT_TRUE(dictionary.tblStrIdx.Locate({"SourceString"}, {EncodeDbLiteral(source)}, false));
    }

    TdatTranslationHistory history{*common};
    TdatDictionaryEdit dictionary{*common, history};
};

TEST_P(TdatDictionaryEditTest, LanguageFilterIsExactWithASubLanguageAndCoversVariantsWhenNeutral) {
    GoToSource("Open");
    struct Case {
        LangID filter;
        size_t rows;
    };
    // A sub-language matches only itself; neutral German covers both variants and itself (3); 0
    // shows all 4.
    for (const Case& c : {Case{kGerman, 1}, Case{kNeutralGerman, 3}, Case{kFrench, 1}, Case{0, 4}}) {
        dictionary.SetLanguageFilter(c.filter);
        EXPECT_EQ(Translations().size(), c.rows) << c.filter;
    }
    dictionary.SetLanguageFilter(kGerman);
    EXPECT_EQ(Translations(), std::vector<std::string>{"\xD6" "ffnen/DEU"});
}

TEST_P(TdatDictionaryEditTest, ATranslationWithoutLanguageTakesTheFilterOrIsRefusedUnderAll) {
    GoToSource("Open");
    TZRTable& translations = dictionary.tblTrnsHist;
    // Filter 0 gives a new row no language, so the post fails on LangId.
    dictionary.SetLanguageFilter(0);
    translations.Append();
    translations.FieldByName("Translation").SetAsString(EncodeDbLiteral("Offen"));
    EXPECT_THROW(
        try { translations.Post(); } catch (const EDatabaseError& error) {
            EXPECT_STREQ(error.what(), "Field 'LangId' must have a value");
            throw;
        },
        EDatabaseError);
    EXPECT_EQ(translations.State(), TDataSetState::dsInsert) << "the row stays for correction";
    translations.Cancel();
    // Under the Swiss German filter, the new row takes that language and the StrID of "Open".
    dictionary.SetLanguageFilter(kSwissGerman);
    translations.Append();
    translations.FieldByName("Translation").SetAsString(EncodeDbLiteral("Offen"));
    translations.Post();
    EXPECT_EQ(translations.FieldByName("LangId").AsInteger(), static_cast<int32_t>(kSwissGerman));
    EXPECT_EQ(translations.FieldByName("SourceStrID").AsString(), history.FindStrID("Open"));
    std::vector<std::string> known;
    // The translation memory sees the seeded "Oeffnen" first and the new "Offen" second.
    history.GetTranslations("Open", kSwissGerman, known);
    EXPECT_EQ(known.front(), "Oeffnen");
    EXPECT_EQ(known.at(1), "Offen");
}

TEST_P(TdatDictionaryEditTest, NewSourceStringsGetAnIdentifierAndACaseOnlyDuplicateIsRefused) {
    TZRTable& sources = dictionary.tblStrIdx;
    sources.Append();
    // Append gives a new source string its StrID at once.
    EXPECT_FALSE(sources.FieldByName("StrID").AsString().empty());
    TField& text = sources.FieldByName("SourceString");
    EXPECT_THROW(
        try { text.SetAsString(EncodeDbLiteral("OPEN")); } catch (const EDatabaseError& error) {
            EXPECT_STREQ(error.what(), "Duplicate source string \"OPEN\"");
            throw;
        },
        EDatabaseError);
    EXPECT_EQ(sources.State(), TDataSetState::dsInsert);
    text.SetAsString(EncodeDbLiteral("Close"));
    sources.Post();
    EXPECT_FALSE(history.FindStrID("close").empty()) << "seen by the translation memory at once";
    GoToSource("Open");
    sources.Edit();
    text.SetAsString(EncodeDbLiteral("CLOSE"));  // editing is not checked
    EXPECT_NO_THROW(sources.Cancel());
}

TEST_P(TdatDictionaryEditTest, StateChangesOfBothTablesAreReported) {
    std::vector<std::string> changes;
    // Each table reports through its own callback: Edit and Cancel on StrIdx give two changes, and
    // Append on TrnsHist gives one.
    dictionary.OnStrIdxStateChange = [&] { changes.push_back("StrIdx"); };
    dictionary.OnTrnsHistStateChange = [&] { changes.push_back("TrnsHist"); };
    dictionary.tblStrIdx.Edit();
    dictionary.tblStrIdx.Cancel();
    dictionary.tblTrnsHist.Append();
    EXPECT_EQ(changes, (std::vector<std::string>{"StrIdx", "StrIdx", "TrnsHist"}));
}

TEST_P(TdatDictionaryEditTest, RowsAddedThroughAnotherConnectionShowAfterOpening) {
    // The translation is written through the history after the dictionary was opened, and opening
    // again shows it.
    history.AddTranslation("Save", "Speichern", kGerman);
    dictionary.OpenDictionary();
    GoToSource("Save");
    EXPECT_EQ(Translations(), std::vector<std::string>{"Speichern/DEU"});
}

TEST(DictionaryLanguageTextTest, CountryIsLeftOutWhenEmpty) {
    // Language, then the country if it is not empty, then the id as four upper-case hex digits,
    // then the abbreviation; 1031 is $0407.
    EXPECT_EQ(DictionaryLanguageText("German", "Germany", 1031, "DEU"), "German Germany  -  [$0407] .DEU");
    EXPECT_EQ(DictionaryLanguageText("French", "", 0x040C, "FRA"), "French  -  [$040C] .FRA");
    EXPECT_EQ(DictionaryLanguageText("Chinese", "Taiwan", 0x0404, "CHT"), "Chinese Taiwan  -  [$0404] .CHT");
}

INSTANTIATE_TEST_SUITE_P(Stores, TdatDictionaryEditTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

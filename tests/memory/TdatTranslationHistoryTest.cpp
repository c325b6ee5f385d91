#include "memory/TdatTranslationHistory.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "env/Application.h"
#include "memory/EDatabaseError.h"
#include "MemoryTestSupport.h"

namespace localizer {
namespace {

using Strings = std::vector<std::string>;

constexpr LangID kGerman = 0x0007;
constexpr LangID kGermanGermany = 0x0407;
constexpr LangID kGermanSwitzerland = 0x0807;
constexpr LangID kGermanAustria = 0x0C07;
constexpr LangID kFrenchFrance = 0x040C;

class TdatTranslationHistoryTest : public testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        TheApplication().OnHint = [this](const std::string& hint) { hints.push_back(hint); };
    }
    void TearDown() override { TheApplication().OnHint = nullptr; }

    Strings Translations(const std::string& source, LangID langId) {
        Strings list{"stale entry"};
        history.GetTranslations(source, langId, list);
        return list;
    }

    TdatTranslationHistory history{*common};
    Strings hints;
};

TEST_P(TdatTranslationHistoryTest, ABatchsAdditionsReachOtherConnectionsTogetherWhenItEnds) {
    TdatCommon other(location);
    const auto seenByOther = [&] {
        TZRTable rows(other.Database(), TrnsHistTable());
        rows.Open();
        return rows.RecordCount();
    };
    {
        TMemoryBatch batch(&history);
        {
            TMemoryBatch nested(&history);
            history.AddTranslation("File", "Datei", kGermanGermany);
        }
        history.StoreResStrTranslation("SOpen", kGermanGermany, "\xD6" "ffnen");
        history.AddTranslation("Edit", "Bearbeiten", kGermanGermany);
        EXPECT_EQ(Translations("File", kGermanGermany), Strings{"Datei"}) << "its own connection sees them";
        EXPECT_EQ(seenByOther(), 0);
    }
    EXPECT_EQ(seenByOther(), 3);
    {
        TMemoryBatch unchanged(&history);
        TMemoryBatch none(nullptr);
    }
    EXPECT_EQ(RowCount(TrnsHistTable()), 3);
}

// Each pair sees the ones before it, also across the groups a server receives together.
TEST_P(TdatTranslationHistoryTest, PairsAddedTogetherAreJudgedInOrder) {
    std::vector<TTranslationPair> pairs = {
        {"File", "Datei", kGermanGermany},        // new
        {"FILE", "Datei", kGermanGermany},        // the same source ignoring case
        {"File", "Datei", kGermanSwitzerland},    // another sub-language
        {"Edit", "Bearbeiten", kGerman},          // new, neutral
        {"Edit", "Bearbeiten", kGermanGermany},   // known for the neutral form
        {std::string(300, 'x'), "lang", kGermanGermany},  // too long
    };
    for (int i = 0; i < 600; ++i) pairs.push_back({"Text " + std::to_string(i % 300), "Wort", kGermanGermany});
    const std::vector<bool> added = history.AddTranslations(pairs);
    ASSERT_EQ(added.size(), pairs.size());
    EXPECT_EQ(std::vector<bool>(added.begin(), added.begin() + 6), (std::vector<bool>{true, false, true, true, false, false}));
    for (size_t i = 6; i < pairs.size(); ++i) EXPECT_EQ(added[i], i < 306) << pairs[i].Source << " at " << i;
    EXPECT_EQ(RowCount(TrnsHistTable()), 303);
    EXPECT_EQ(RowCount(StrIdxTable()), 302);
    EXPECT_EQ(Translations("text 299", kGermanGermany), Strings{"Wort"});
}

// The pairs of a language save wait for the batch; an error ending the batch does not lose them.
TEST_P(TdatTranslationHistoryTest, QueuedPairsGoWithTheBatch) {
    history.QueueTranslation("Yes", "Ja", kGermanGermany);
    EXPECT_EQ(RowCount(TrnsHistTable()), 1) << "outside a batch at once";
    try {
        TMemoryBatch batch(&history);
        for (int i = 0; i < 1500; ++i) history.QueueTranslation("Line " + std::to_string(i), "Zeile", kGermanGermany);
        history.QueueTranslation("Yes", "Ja", kGermanGermany);
        EXPECT_LT(RowCount(TrnsHistTable()), 1501) << "the last pairs are still waiting";
        throw std::runtime_error("the save failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(RowCount(TrnsHistTable()), 1501);
    EXPECT_EQ(Translations("Line 1499", kGermanGermany), Strings{"Zeile"});
}

// A pair the store refuses ends the whole call unsaved; the store goes on.
TEST_P(TdatTranslationHistoryTest, APairTheStoreRefusesSavesNoneOfItsCall) {
    TMemoryQueries& store = common->Database().Store();
    const std::vector<TMemoryPair> pairs = {{"'a'", "id-a", kGermanGermany, kGerman, "'A'"},
                                            {"'b'", "id-b", kGermanGermany, kGerman, std::string(300, 'B')},
                                            {"'c'", "id-c", kGermanGermany, kGerman, "'C'"}};
    EXPECT_THROW(store.AddMemoryPairs(pairs), EDatabaseError);
    EXPECT_EQ(RowCount(TrnsHistTable()), 0);
    EXPECT_EQ(RowCount(StrIdxTable()), 0);
    EXPECT_EQ(store.AddMemoryPairs({pairs[0], pairs[2]}), (std::vector<bool>{true, true}));
    EXPECT_EQ(Translations("c", kGermanGermany), Strings{"C"});
}

TEST_P(TdatTranslationHistoryTest, ListsTheExactLanguageFirstThenItsVariantsOnce) {
    history.AddTranslation("File", "Datei", kGermanSwitzerland);
    history.AddTranslation("File", "DATEI", kGermanGermany);
    history.AddTranslation("File", "Fichier", kFrenchFrance);
    history.AddTranslation("File", "Akte", kGerman);
    history.AddTranslation("File", "Ablage", kGermanGermany);
    EXPECT_EQ(RowCount(TrnsHistTable()), 5) << "case variants are different rows";
    EXPECT_EQ(Translations("File", kGermanGermany), (Strings{"DATEI", "Ablage", "Akte"}));
    EXPECT_EQ(Translations("file", kGermanAustria), (Strings{"Datei", "Akte", "Ablage"})) << "index order";
    EXPECT_EQ(Translations("File", kGerman), (Strings{"Akte", "Datei", "Ablage"}));
    EXPECT_EQ(Translations("Edit", kGermanGermany), Strings{});
}

TEST_P(TdatTranslationHistoryTest, NeutralTranslationIsNotRepeatedForASubLanguage) {
    history.AddTranslation("Open", "\xD6" "ffnen", kGerman);
    history.AddTranslation("Open", "\xD6" "ffnen", kGermanGermany);
    EXPECT_EQ(RowCount(TrnsHistTable()), 1);
    history.AddTranslation("Close", "Schlie\xDF" "en", kGermanGermany);
    history.AddTranslation("Close", "Schlie\xDF" "en", kGerman);
    history.AddTranslation("Close", "Schlie\xDF" "en", kGerman);
    EXPECT_EQ(RowCount(TrnsHistTable()), 3);
    EXPECT_EQ(RowCount(StrIdxTable()), 2);
}

TEST_P(TdatTranslationHistoryTest, SourceMatchesIgnoringTheCaseOfAsciiLettersOnly) {
    const std::string id = history.GetStrID("\xDC" "bersicht Page");
    EXPECT_EQ(id.size(), 39u);
    EXPECT_EQ(history.GetStrID("\xDC" "bersicht Page"), id);
    EXPECT_EQ(history.FindStrID("\xDC" "BERSICHT PAGE"), id);
    EXPECT_EQ(history.FindStrID("\xFC" "bersicht page"), "") << "encoded as $DC and $FC";
    EXPECT_EQ(history.FindStrID("unknown"), "");
    EXPECT_EQ(Column(StrIdxTable(), "SourceString"), Strings{"$DC'bersicht Page'"});
}

// Sources that match ignoring case: the first in key order (source, then identifier) is the one.
TEST_P(TdatTranslationHistoryTest, OfSourcesThatMatchIgnoringCaseTheFirstInKeyOrderCounts) {
    TStoreConnection& store = common->Database().Store();
    for (const auto& [source, id] : {std::pair{"'file'", "1"}, {"'File'", "2"}, {"'FILE'", "9"}, {"'FILE'", "7"}})
        store.Insert(StrIdxTable(), {std::string(source), std::string(id)});
    store.Insert(TrnsHistTable(), {std::string("2"), static_cast<int32_t>(kGermanGermany), std::string("'Akte'")});
    store.Insert(TrnsHistTable(), {std::string("7"), static_cast<int32_t>(kGermanGermany), std::string("'Datei'")});
    EXPECT_EQ(history.FindStrID("file"), "7");
    EXPECT_EQ(Translations("File", kGermanGermany), Strings{"Datei"});
    history.StoreResStrTranslation("SOpen", kGermanGermany, "\xD6" "ffnen");
    EXPECT_TRUE(history.HasResStrTranslation("SOPEN", kGermanGermany));
    EXPECT_FALSE(history.AddTranslation("FILE", "Datei", kGermanGermany)) << "known for the first source";
    EXPECT_TRUE(history.AddTranslation("FILE", "Akte", kGermanGermany)) << "known only for another";
}

TEST_P(TdatTranslationHistoryTest, KeepsOutTextsOfTwoHundredFiftyFiveEncodedCharacters) {
    struct Case {
        std::string source, translation;
        bool stored;
    };
    const Case cases[] = {
        {std::string(253, 's'), "t", false},
        {std::string(252, 's'), "t", true},
        {"s", std::string(253, 't'), false},
        {"s", std::string(252, 't'), true},
        {std::string(83, '\x01'), "t", true},   // 83 * 3 = 249
        {std::string(85, '\x01'), "t", false},  // 255
    };
    for (const Case& c : cases) {
        const int64_t before = RowCount(TrnsHistTable());
        history.AddTranslation(c.source, c.translation, kGermanGermany);
        EXPECT_EQ(RowCount(TrnsHistTable()) - before, c.stored ? 1 : 0) << c.source.size() << "/" << c.translation.size();
    }
    EXPECT_EQ(Translations(std::string(252, 's'), kGermanGermany), Strings{"t"});
}

TEST_P(TdatTranslationHistoryTest, ShowsItsHintWhileAddingAndRestoresTheOldOne) {
    TheApplication().SetHint("Saving...");
    hints.clear();
    history.AddTranslation("Yes", "Ja", kGermanGermany);
    history.AddTranslation(std::string(300, 'x'), "long", kGermanGermany);
    EXPECT_EQ(hints, (Strings{"Adding to Dictionary: \"Yes\"", "Saving...",
                              "Adding to Dictionary: \"" + std::string(300, 'x') + "\"", "Saving..."}));
    TheApplication().SetHint("");
}

TEST_P(TdatTranslationHistoryTest, ResourceStringsKeepOneTranslationPerLanguage) {
    EXPECT_FALSE(history.HasResStrTranslation("SOpen", kGermanGermany));
    history.StoreResStrTranslation("SOpen", kGermanGermany, "\xD6" "ffnen");
    history.StoreResStrTranslation("SOpen", kGermanGermany, "\xD6" "ffnen");
    history.StoreResStrTranslation("SOpen", kGermanGermany, "Aufmachen");
    history.StoreResStrTranslation("SOpen", kGerman, "\xD6" "ffne");
    EXPECT_EQ(RowCount(TrnsHistTable()), 2);
    EXPECT_EQ(Column(StrIdxTable(), "SourceString"), Strings{"'.ResourceString.SOpen'"});
    EXPECT_EQ(history.GetResStrTranslation("SOpen", kGermanGermany), "Aufmachen");
    EXPECT_TRUE(history.HasResStrTranslation("sopen", kGermanAustria)) << "the neutral form";
    EXPECT_EQ(history.GetResStrTranslation("SOpen", kGermanAustria), "\xD6" "ffne");
    EXPECT_FALSE(history.HasResStrTranslation("SOpen", kFrenchFrance));
    EXPECT_EQ(history.GetResStrTranslation("SOpen", kFrenchFrance), "");
}

TEST_P(TdatTranslationHistoryTest, LookupsAfterAReloadOpenTheTablesAgain) {
    history.AddTranslation("Yes", "Ja", kGermanGermany);
    history.BeforeLanguageReload();
    common->BeforeLanguageReload();
    common->AfterLanguageReload();
    EXPECT_EQ(Translations("Yes", kGermanGermany), Strings{"Ja"});
    common->BeforeLanguageReload();
    EXPECT_FALSE(history.HasResStrTranslation("x", kGermanGermany)) << "store errors answer not found";
}

INSTANTIATE_TEST_SUITE_P(Stores, TdatTranslationHistoryTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

/*
 * Checks TdatTranslationHistory, the translation memory that keeps each source once in StrIdx and
 * its translations per language in TrnsHist, on each store kind. TMemoryBatch groups additions so
 * that other connections see them only at the outermost commit. A batch that ends without
 * committing, or whose commit fails, discards them all, even those already sent in groups. Lookups
 * match sources ignoring the case of ASCII letters. They list the exact language's translations
 * first, then its variants. Resource strings keep one translation per language. The fixture
 * records application hints and can install a trigger that refuses one translation, to make the
 * store fail on purpose.
 */
#include "memory/TdatTranslationHistory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

#include "env/Application.h"
#include "env/Escapes.h"
#include "memory/DatabaseLocation.h"
#include "memory/EDatabaseError.h"
#include "MemoryTestSupport.h"
#include "tests/support/TestLanguages.h"

namespace localizer {
namespace {

using testing::kFrench;
using testing::kGerman;
using testing::kGermanAustria;
using testing::kNeutralGerman;
using testing::kSwissGerman;

using Strings = std::vector<std::string>;

class TdatTranslationHistoryTest : public testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skipped test returns before the hint handler is set, so there is nothing for TearDown
        // to leave behind.
        if (IsSkipped()) return;
        TheApplication().OnHint = [this](const std::string& hint) { hints.push_back(hint); };
    }
    // The handler captures this, so it must be cleared before the fixture and its hints vector are
    // destroyed.
    void TearDown() override { TheApplication().OnHint = nullptr; }

    Strings Translations(const std::string& source, LangID langId) {
        // The "stale entry" shows that GetTranslations replaces the list rather than appending to
        // it.
        Strings list{"stale entry"};
        history.GetTranslations(source, langId, list);
        return list;
    }

    // The store raises "refused by the test" when the translation is added.
    void RefuseTranslation(const std::string& translation) {
        std::string stored;  // as an SQL string's content
        // Doubles each single quote in the encoded text, so the trigger can compare it as an SQL
        // string literal against the Translation column as stored.
        for (char c : EncodeDbLiteral(translation)) stored += c == '\'' ? std::string("''") : std::string(1, c);
        if (store.IsServer()) {
            // On the server, a PL/pgSQL trigger function raises before the matching row is
            // inserted.
            testing::RunOnServer(location,
                                 "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                 "RAISE EXCEPTION 'refused by the test'; END $$; "
                                 "CREATE TRIGGER refuse BEFORE INSERT ON \"TrnsHist\" FOR EACH ROW WHEN "
                                 "(NEW.\"Translation\" = '" + stored + "') EXECUTE FUNCTION refuse()");
            return;
        }
        sqlite3* db = nullptr;
        // For SQLite, a separate raw connection on the same database file adds the trigger.
        ASSERT_EQ(sqlite3_open(dir.File(kDatabaseFileName).c_str(), &db), SQLITE_OK);
        const std::string sql = "CREATE TRIGGER refuse BEFORE INSERT ON TrnsHist WHEN NEW.Translation = '" + stored +
                                "' BEGIN SELECT RAISE(ABORT, 'refused by the test'); END";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    TdatTranslationHistory history{*common};
    Strings hints;
};

TEST_P(TdatTranslationHistoryTest, ABatchsAdditionsReachOtherConnectionsTogetherWhenCommitted) {
    TdatCommon other(location);
    // Opens the table afresh through a second TdatCommon, so the count shows only what has been
    // committed.
    const auto seenByOther = [&] {
        TZRTable rows(other.Database(), TrnsHistTable());
        rows.Open();
        return rows.RecordCount();
    };
    {
        TMemoryBatch batch(&history);
        {
            TMemoryBatch nested(&history);
            history.AddTranslation("File", "Datei", kGerman);
            // Committing the nested batch publishes nothing yet; the other connection still counts
            // 0 below.
            nested.Commit();
        }
        history.StoreResStrTranslation("SOpen", kGerman, "\xD6" "ffnen");
        history.AddTranslation("Edit", "Bearbeiten", kGerman);
        // The fourth addition, after File, SOpen and Edit; all four appear together at the outer
        // commit.
        history.QueueTranslation("Yes", "Ja", kGerman);
        EXPECT_EQ(Translations("File", kGerman), Strings{"Datei"}) << "its own connection sees them";
        EXPECT_EQ(seenByOther(), 0);
        batch.Commit();
        EXPECT_EQ(seenByOther(), 4);
    }
    EXPECT_EQ(seenByOther(), 4);
    {
        TMemoryBatch unchanged(&history);
        // A batch over nullptr, and a batch that added nothing, both commit without effect; the
        // count stays 4.
        TMemoryBatch none(nullptr);
        none.Commit();
        unchanged.Commit();
    }
    EXPECT_EQ(RowCount(TrnsHistTable()), 4);
}

// Each pair sees the ones before it, also across the groups a server receives together.
TEST_P(TdatTranslationHistoryTest, PairsAddedTogetherAreJudgedInOrder) {
    std::vector<TTranslationPair> pairs = {
        {"File", "Datei", kGerman},        // new
        {"FILE", "Datei", kGerman},        // the same source ignoring case
        {"File", "Datei", kSwissGerman},    // another sub-language
        {"Edit", "Bearbeiten", kNeutralGerman},   // new, neutral
        {"Edit", "Bearbeiten", kGerman},   // known for the neutral form
        {std::string(300, 'x'), "lang", kGerman},  // too long
    };
    // Adds 600 pairs cycling over 300 sources. Indices 6 to 305 are new; the second round repeats
    // known pairs and gives false. Groups are sent to a server together, so this shows each pair
    // is judged against earlier pairs even when they went in another group.
    for (int i = 0; i < 600; ++i) pairs.push_back({"Text " + std::to_string(i % 300), "Wort", kGerman});
    const std::vector<bool> added = history.AddTranslations(pairs);
    ASSERT_EQ(added.size(), pairs.size());
    EXPECT_EQ(std::vector<bool>(added.begin(), added.begin() + 6), (std::vector<bool>{true, false, true, true, false, false}));
    for (size_t i = 6; i < pairs.size(); ++i) EXPECT_EQ(added[i], i < 306) << pairs[i].Source << " at " << i;
    // Three of the first six pairs were added, plus the 300 "Text" pairs: 303 rows. The sources
    // are File, Edit and the 300 texts; the Swiss German pair reuses File's source, giving 302.
    EXPECT_EQ(RowCount(TrnsHistTable()), 303);
    EXPECT_EQ(RowCount(StrIdxTable()), 302);
    // The lowercase "text 299" is still found, since sources match ignoring case.
    EXPECT_EQ(Translations("text 299", kGerman), Strings{"Wort"});
}

// The pairs of a language save wait for the batch; an error ending the batch adds none of its
// additions, those sent to the store on the way included.
TEST_P(TdatTranslationHistoryTest, ABatchEndedByAnErrorAddsNothing) {
    // Outside a batch a queued pair is stored at once.
    history.QueueTranslation("Yes", "Ja", kGerman);
    EXPECT_EQ(RowCount(TrnsHistTable()), 1) << "outside a batch at once";
    try {
        TMemoryBatch batch(&history);
        for (int i = 0; i < 1500; ++i) history.QueueTranslation("Line " + std::to_string(i), "Zeile", kGerman);
        history.AddTranslation("File", "Datei", kGerman);
        history.StoreResStrTranslation("SOpen", kGerman, "\xD6" "ffnen");
        EXPECT_EQ(Translations("Line 0", kGerman), Strings{"Zeile"}) << "the first group went to the store";
        // The exception leaves the scope before Commit, so the batch is discarded. The pairs
        // already sent go with it.
        throw std::runtime_error("the save failed");
    } catch (const std::runtime_error&) {
    }
    // Only the Yes row from before the batch survives, with its single source.
    EXPECT_EQ(RowCount(TrnsHistTable()), 1);
    EXPECT_EQ(RowCount(StrIdxTable()), 1);
    EXPECT_EQ(Translations("Line 0", kGerman), Strings{});
    EXPECT_FALSE(history.HasResStrTranslation("SOpen", kGerman));

    // The memory goes on: the next batch adds all it is given.
    TMemoryBatch batch(&history);
    for (int i = 0; i < 1500; ++i) history.QueueTranslation("Line " + std::to_string(i), "Zeile", kGerman);
    batch.Commit();
    EXPECT_EQ(RowCount(TrnsHistTable()), 1501);
    EXPECT_EQ(Translations("Line 1499", kGerman), Strings{"Zeile"});
}

// An inner batch rolled back takes only its own additions with it, also when the pairs the outer
// batch queued before it began reach the store while it runs.
TEST_P(TdatTranslationHistoryTest, AnInnerBatchRolledBackDiscardsOnlyItsOwnAdditions) {
    // Two rounds. In the first the inner batch only queues. In the second it also adds directly
    // and queues 1100 more, so the pairs the outer batch queued before it began are sent while the
    // inner batch runs.
    for (const bool innerSends : {false, true}) {
        SCOPED_TRACE(innerSends ? "the inner batch sends" : "the inner batch only queues");
        const std::string round = innerSends ? "2" : "1";
        TMemoryBatch outer(&history);
        history.QueueTranslation("Queued before " + round, "Vorher", kGerman);
        {
            // Ends without Commit, so only what this inner batch added is rolled back.
            TMemoryBatch inner(&history);
            history.QueueTranslation("Inner " + round, "Innen", kGerman);
            if (innerSends) {
                history.AddTranslation("Inner added " + round, "Innen", kGerman);
                for (int i = 0; i < 1100; ++i) history.QueueTranslation("Inner line " + std::to_string(i), "Zeile", kGerman);
            }
        }
        history.QueueTranslation("Queued after " + round, "Nachher", kGerman);
        outer.Commit();
        EXPECT_EQ(Translations("Queued before " + round, kGerman), Strings{"Vorher"});
        EXPECT_EQ(Translations("Queued after " + round, kGerman), Strings{"Nachher"});
        EXPECT_EQ(Translations("Inner " + round, kGerman), Strings{});
        EXPECT_EQ(Translations("Inner added " + round, kGerman), Strings{});
        EXPECT_EQ(Translations("Inner line 0", kGerman), Strings{});
    }
    // Each round keeps just its before and after pairs: 2 * 2 = 4 rows.
    EXPECT_EQ(RowCount(TrnsHistTable()), 4);
}

// The store refuses one pair of those the commit sends: the commit raises the store's error and
// the whole batch is discarded.
TEST_P(TdatTranslationHistoryTest, ACommitThatFailsRaisesTheStoresErrorAndAddsNothing) {
    // The store will refuse any inserted row whose translation is Boom.
    RefuseTranslation("Boom");
    try {
        TMemoryBatch batch(&history);
        history.AddTranslation("File", "Datei", kGerman);
        history.QueueTranslation("Yes", "Ja", kGerman);
        history.QueueTranslation("Bang", "Boom", kGerman);
        // The commit sends the queued pairs. The refused one makes it throw EDBEngineError
        // carrying the trigger's message, and File, added earlier in the batch, is discarded too.
        batch.Commit();
        ADD_FAILURE() << "the commit succeeded";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Message(), "refused by the test");
    }
    EXPECT_EQ(RowCount(TrnsHistTable()), 0);
    EXPECT_EQ(RowCount(StrIdxTable()), 0);
    history.AddTranslation("File", "Datei", kGerman);
    EXPECT_EQ(Translations("File", kGerman), Strings{"Datei"}) << "the memory goes on";
}

// A pair the store refuses ends the whole call unsaved; the store goes on.
TEST_P(TdatTranslationHistoryTest, APairTheStoreRefusesSavesNoneOfItsCall) {
    // Calls the store layer directly with already-encoded texts. The second pair's 300-character
    // translation is refused, so the call throws and keeps none of the three, not even the first.
    TMemoryQueries& store = common->Database().Store();
    const std::vector<TMemoryPair> pairs = {{"'a'", "id-a", kGerman, kNeutralGerman, "'A'"},
                                            {"'b'", "id-b", kGerman, kNeutralGerman, std::string(300, 'B')},
                                            {"'c'", "id-c", kGerman, kNeutralGerman, "'C'"}};
    EXPECT_THROW(store.AddMemoryPairs(pairs), EDatabaseError);
    EXPECT_EQ(RowCount(TrnsHistTable()), 0);
    EXPECT_EQ(RowCount(StrIdxTable()), 0);
    // One flag per pair; once the refused pair is left out, both are added.
    EXPECT_EQ(store.AddMemoryPairs({pairs[0], pairs[2]}), (std::vector<bool>{true, true}));
    EXPECT_EQ(Translations("c", kGerman), Strings{"C"});
}

// Case variants are stored as separate rows but listed once, the first one found winning. For
// kGerman the exact rows come first (DATEI, Ablage), then the neutral Akte. The Swiss Datei is
// left out because it equals DATEI ignoring case.
TEST_P(TdatTranslationHistoryTest, ListsTheExactLanguageFirstThenItsVariantsOnce) {
    history.AddTranslation("File", "Datei", kSwissGerman);
    history.AddTranslation("File", "DATEI", kGerman);
    history.AddTranslation("File", "Fichier", kFrench);
    history.AddTranslation("File", "Akte", kNeutralGerman);
    history.AddTranslation("File", "Ablage", kGerman);
    EXPECT_EQ(RowCount(TrnsHistTable()), 5) << "case variants are different rows";
    EXPECT_EQ(Translations("File", kGerman), (Strings{"DATEI", "Ablage", "Akte"}));
    // kGermanAustria has no rows of its own, so every variant comes in index order. Datei comes
    // first, which leaves out DATEI.
    EXPECT_EQ(Translations("file", kGermanAustria), (Strings{"Datei", "Akte", "Ablage"})) << "index order";
    EXPECT_EQ(Translations("File", kNeutralGerman), (Strings{"Akte", "Datei", "Ablage"}));
    EXPECT_EQ(Translations("Edit", kGerman), Strings{});
}

TEST_P(TdatTranslationHistoryTest, NeutralTranslationIsNotRepeatedForASubLanguage) {
    history.AddTranslation("Open", "\xD6" "ffnen", kNeutralGerman);
    // The neutral form already holds this translation, so the German row is not added.
    history.AddTranslation("Open", "\xD6" "ffnen", kGerman);
    EXPECT_EQ(RowCount(TrnsHistTable()), 1);
    history.AddTranslation("Close", "Schlie\xDF" "en", kGerman);
    // Added after the German row, the neutral row is still stored; only its repeat below is
    // skipped. That makes 3 rows over 2 sources.
    history.AddTranslation("Close", "Schlie\xDF" "en", kNeutralGerman);
    history.AddTranslation("Close", "Schlie\xDF" "en", kNeutralGerman);
    EXPECT_EQ(RowCount(TrnsHistTable()), 3);
    EXPECT_EQ(RowCount(StrIdxTable()), 2);
}

TEST_P(TdatTranslationHistoryTest, SourceMatchesIgnoringTheCaseOfAsciiLettersOnly) {
    // GetStrID creates the identifier when the source is new. Asking again returns the same one.
    const std::string id = history.GetStrID("\xDC" "bersicht Page");
    EXPECT_EQ(id.size(), 39u);
    EXPECT_EQ(history.GetStrID("\xDC" "bersicht Page"), id);
    EXPECT_EQ(history.FindStrID("\xDC" "BERSICHT PAGE"), id);
    // The first byte is not an ASCII letter, so it is compared exactly. Only ASCII letters fold
    // case.
    EXPECT_EQ(history.FindStrID("\xFC" "bersicht page"), "") << "encoded as $DC and $FC";
    EXPECT_EQ(history.FindStrID("unknown"), "");
    // StrIdx holds the source in its encoded form.
    EXPECT_EQ(Column(StrIdxTable(), "SourceString"), Strings{"$DC'bersicht Page'"});
}

// Sources that match ignoring case: the first in key order (source, then identifier) is the one.
TEST_P(TdatTranslationHistoryTest, OfSourcesThatMatchIgnoringCaseTheFirstInKeyOrderCounts) {
    TStoreConnection& store = common->Database().Store();
    // Puts four sources that are equal ignoring case straight into the store. In key order
    // (source, then identifier) by byte value, 'FILE' with 7 sorts first, because uppercase
    // letters sort before lowercase and 7 before 9.
    for (const auto& [source, id] : {std::pair{"'file'", "1"}, {"'File'", "2"}, {"'FILE'", "9"}, {"'FILE'", "7"}})
        store.Insert(StrIdxTable(), {std::string(source), std::string(id)});
    store.Insert(TrnsHistTable(), {std::string("2"), static_cast<int32_t>(kGerman), std::string("'Akte'")});
    store.Insert(TrnsHistTable(), {std::string("7"), static_cast<int32_t>(kGerman), std::string("'Datei'")});
    EXPECT_EQ(history.FindStrID("file"), "7");
    // Only identifier 7's translation is listed; Akte, stored under 2, is not.
    EXPECT_EQ(Translations("File", kGerman), Strings{"Datei"});
    history.StoreResStrTranslation("SOpen", kGerman, "\xD6" "ffnen");
    EXPECT_TRUE(history.HasResStrTranslation("SOPEN", kGerman));
    // Datei is already stored under identifier 7, so the pair is refused. Akte exists only under
    // 2, so it counts as new.
    EXPECT_FALSE(history.AddTranslation("FILE", "Datei", kGerman)) << "known for the first source";
    EXPECT_TRUE(history.AddTranslation("FILE", "Akte", kGerman)) << "known only for another";
}

TEST_P(TdatTranslationHistoryTest, KeepsOutTextsOfTwoHundredFiftyFiveEncodedCharacters) {
    struct Case {
        std::string source, translation;
        bool stored;
    };
    // Texts whose encoded form reaches 255 characters are kept out. Per the case comments a
    // control byte encodes as three characters, so 85 of them make 255.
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
        history.AddTranslation(c.source, c.translation, kGerman);
        EXPECT_EQ(RowCount(TrnsHistTable()) - before, c.stored ? 1 : 0) << c.source.size() << "/" << c.translation.size();
    }
    EXPECT_EQ(Translations(std::string(252, 's'), kGerman), Strings{"t"});
}

TEST_P(TdatTranslationHistoryTest, ShowsItsHintWhileAddingAndRestoresTheOldOne) {
    TheApplication().SetHint("Saving...");
    hints.clear();
    history.AddTranslation("Yes", "Ja", kGerman);
    history.AddTranslation(std::string(300, 'x'), "long", kGerman);
    // A hint is shown for each addition, including the one refused for its length, and the earlier
    // hint is restored after each.
    EXPECT_EQ(hints, (Strings{"Adding to Dictionary: \"Yes\"", "Saving...",
                              "Adding to Dictionary: \"" + std::string(300, 'x') + "\"", "Saving..."}));
    // Clears the hint so the next test does not start with "Saving...".
    TheApplication().SetHint("");
}

TEST_P(TdatTranslationHistoryTest, ResourceStringsKeepOneTranslationPerLanguage) {
    EXPECT_FALSE(history.HasResStrTranslation("SOpen", kGerman));
    history.StoreResStrTranslation("SOpen", kGerman, "\xD6" "ffnen");
    // The same text again changes nothing. Aufmachen then replaces it, so German keeps one row and
    // neutral one: 2 rows.
    history.StoreResStrTranslation("SOpen", kGerman, "\xD6" "ffnen");
    history.StoreResStrTranslation("SOpen", kGerman, "Aufmachen");
    history.StoreResStrTranslation("SOpen", kNeutralGerman, "\xD6" "ffne");
    EXPECT_EQ(RowCount(TrnsHistTable()), 2);
    EXPECT_EQ(Column(StrIdxTable(), "SourceString"), Strings{"'.ResourceString.SOpen'"});
    EXPECT_EQ(history.GetResStrTranslation("SOpen", kGerman), "Aufmachen");
    // kGermanAustria has no entry of its own and falls back to the neutral one. The name also
    // matches ignoring case.
    EXPECT_TRUE(history.HasResStrTranslation("sopen", kGermanAustria)) << "the neutral form";
    EXPECT_EQ(history.GetResStrTranslation("SOpen", kGermanAustria), "\xD6" "ffne");
    // French has neither its own entry nor a neutral one, so Has is false and Get returns the
    // empty string.
    EXPECT_FALSE(history.HasResStrTranslation("SOpen", kFrench));
    EXPECT_EQ(history.GetResStrTranslation("SOpen", kFrench), "");
}

// The names asked together answer what each asked alone answers, across the statements they
// are split into.
TEST_P(TdatTranslationHistoryTest, ResourceStringsAskedTogetherAnswerAsEachAlone) {
    std::vector<std::string> names;
    // 600 names make the batched lookup split across several statements. Every third name has
    // German, every fifth neutral and every seventh French.
    for (int i = 0; i < 600; ++i) {
        names.push_back("SName" + std::to_string(i));
        if (i % 3 == 0) history.StoreResStrTranslation(names.back(), kGerman, "Name " + std::to_string(i));
        if (i % 5 == 0) history.StoreResStrTranslation(names.back(), kNeutralGerman, "Neutral " + std::to_string(i));
        if (i % 7 == 0) history.StoreResStrTranslation(names.back(), kFrench, "Nom " + std::to_string(i));
    }
    // The quote and line break check that names and values pass through the batched statements
    // unchanged.
    history.StoreResStrTranslation("SQuote'd", kGerman, "'zitiert'\r\n");
    // An ordinary translation whose source is "SName1" is not a resource string, so SName1 must
    // stay unanswered.
    history.AddTranslation("SName1", "not a resource string", kGerman);
    names.insert(names.end(), {"sname3", "SNAME10", "SQuote'd", "SMissing", "", "SName1"});
    for (const LangID language : {kGerman, kGermanAustria, kFrench}) {
        SCOPED_TRACE(language);
        const std::vector<std::optional<std::string>> together = history.ResStrTranslations(names, language);
        ASSERT_EQ(together.size(), names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            EXPECT_EQ(together[i].has_value(), history.HasResStrTranslation(names[i], language));
            EXPECT_EQ(together[i].value_or(""), history.GetResStrTranslation(names[i], language));
        }
    }
    // For kGermanAustria, SName0 takes the neutral entry, since 0 % 5 == 0. SName3 has only a
    // German entry (3 % 5 != 0), so it gets none.
    EXPECT_EQ(history.ResStrTranslations({"SName0", "SName1", "SName3"}, kGermanAustria),
              (std::vector<std::optional<std::string>>{"Neutral 0", std::nullopt, std::nullopt}));
    EXPECT_EQ(history.ResStrTranslations({"sname3", "SQuote'd"}, kGerman),
              (std::vector<std::optional<std::string>>{"Name 3", "'zitiert'\r\n"}));
    // An empty list of names gives an empty answer.
    EXPECT_EQ(history.ResStrTranslations({}, kGerman), std::vector<std::optional<std::string>>{});
}

TEST_P(TdatTranslationHistoryTest, LookupsAfterAReloadOpenTheTablesAgain) {
    history.AddTranslation("Yes", "Ja", kGerman);
    // The history lets go of its tables and the common object reloads. The lookup that follows
    // must open them again.
    history.BeforeLanguageReload();
    common->BeforeLanguageReload();
    common->AfterLanguageReload();
    EXPECT_EQ(Translations("Yes", kGerman), Strings{"Ja"});
    // This leaves the common object in its before-reload state, so the store fails and
    // HasResStrTranslation answers false instead of throwing.
    common->BeforeLanguageReload();
    EXPECT_FALSE(history.HasResStrTranslation("x", kGerman)) << "store errors answer not found";
}

INSTANTIATE_TEST_SUITE_P(Stores, TdatTranslationHistoryTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

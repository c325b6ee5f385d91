#include "memory/FuzzyMatches.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "env/Escapes.h"
#include "env/TranslatorRegistry.h"
#include "env/UserNotices.h"
#include "memory/DatabaseLocation.h"
#include "memory/TdatTranslationHistory.h"
#include "memory/TextSimilarity.h"
#include "MemoryTestSupport.h"
#include "tests/support/TestLanguages.h"

namespace localizer {
namespace {

using testing::kFrench;
using testing::kGerman;
using testing::kSwissGerman;

using Strings = std::vector<std::string>;

std::u32string Readable(const std::string& utf8) {
    return ReadableText(65001, utf8);
}

struct SimilarityCase {
    const char* a;
    const char* b;
    int percent;  // worked out by hand from the rule
};

// Texts in UTF-8 (code page 65001), so Cyrillic and CJK count as one character each.
TEST(TextSimilarityTest, FollowsTheDocumentedRule) {
    const SimilarityCase cases[] = {
        {"Save changes to %s?", "Save the changes to %s?", 82},  // 4 inserted of 23
        {"&Open", "open", 93},                                  // the mark goes; a case step is 1/4
        {"save changes to %s?", "Save changes to %s?", 98},
        {"Open", "Close", 15},
        {"", "", 100},
        {"abc", "", 0},
        {"A&&B", "A&B", 66},  // "A&B" against "AB"
        {"\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB", "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD1\x8B", 75},  // Файл, файлы
        {"\xE6\x96\x87\xE4\xBB\xB6", "\xE6\x96\x87\xE4\xBB\xB6\xE5\xA4\xB9", 66},            // 文件, 文件夹
        {"Find \"*\" NEAR AND", "Find \"*\" NEAR OR", 82},
    };
    for (const SimilarityCase& c : cases) {
        const double similarity = TextSimilarity(Readable(c.a), Readable(c.b));
        EXPECT_EQ(SimilarityPercent(similarity), c.percent) << c.a << " / " << c.b;
        EXPECT_DOUBLE_EQ(TextSimilarity(Readable(c.b), Readable(c.a)), similarity) << "symmetric";
        for (double minimum : {0.0, 0.5, 0.7, 0.9, 1.0}) {
            const double bounded = TextSimilarityAtLeast(Readable(c.a), Readable(c.b), minimum);
            if (similarity >= minimum) EXPECT_DOUBLE_EQ(bounded, similarity) << c.a << " at " << minimum;
            else EXPECT_LT(bounded, minimum) << c.a << " at " << minimum;
        }
    }
}

// The memory of the store tests: sources with their translations.
struct MemoryEntry {
    const char* source;
    const char* translation;
    LangID language;
};
const MemoryEntry kMemory[] = {
    {"Save the changes to %s?", "\xC4nderungen an %s speichern?", kGerman},
    {"Save the changes to %s?", "Enregistrer les modifications de %s ?", kFrench},
    {"Save changes", "\xC4nderungen speichern", kSwissGerman},
    {"Delete the selected file?", "Die ausgew\xE4hlte Datei l\xF6schen?", kGerman},
    {"Delete the selected files?", "Die ausgew\xE4hlten Dateien l\xF6schen?", kGerman},
    {"Delete all files?", "Alle Dateien l\xF6schen?", kGerman},
    {"&Open the project", "Projekt \xF6&" "ffnen", kGerman},
    {"Close the project", "Projekt schlie\xDF" "en", kGerman},
    {"Find \"*\" NEAR AND", "Suche \"*\" NEAR UND", kGerman},
    {"OK", "OK", kGerman},
    {"Ok", "Okay", kGerman},
    {"...", "\x85", kGerman},
    {"Only French", "Seulement fran\xE7" "ais", kFrench},
};

struct Expected {
    const char* source;
    int score;
    Strings translations;
};

struct LookupCase {
    const char* probe;
    size_t count;
    int minimum;
    std::vector<Expected> matches;
};

class FuzzyMatchesTest : public testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(errors, Strings{});
        for (const MemoryEntry& entry : kMemory) history.AddTranslation(entry.source, entry.translation, entry.language);
        history.StoreResStrTranslation("SSaveTheChanges", kGerman, "Speichern");
    }

    std::vector<TFuzzyMatch> Lookup(const std::string& probe, LangID language = kGerman, size_t count = 5,
                                    int minimum = 70) {
        return FindFuzzyMatches(common->Database().Store(), probe, language, count, minimum);
    }

    static void ExpectMatches(const std::vector<TFuzzyMatch>& found, const std::vector<Expected>& expected,
                              const std::string& probe) {
        ASSERT_EQ(found.size(), expected.size()) << probe;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].Source, expected[i].source) << probe;
            EXPECT_EQ(found[i].Score, expected[i].score) << probe << " / " << found[i].Source;
            EXPECT_EQ(found[i].Translations, expected[i].translations) << probe << " / " << found[i].Source;
        }
    }

    TdatTranslationHistory history{*common};
};

// One table for both stores: the same matches, scores and translations on each.
TEST_P(FuzzyMatchesTest, FindsTheBestMatchesAtOrAboveTheMinimumBestFirst) {
    const std::string longSource = std::string(240, 'x') + "abcd";
    const std::string longProbe = longSource + std::string(11, 'y');  // 255 characters
    history.AddTranslation(longSource, "lang", kGerman);
    const LookupCase cases[] = {
        {"Save changes to %s?", 5, 70, {{"Save the changes to %s?", 82, {"\xC4nderungen an %s speichern?"}}}},
        {"save the changes to %s?", 5, 70, {{"Save the changes to %s?", 98, {"\xC4nderungen an %s speichern?"}}}},
        {"Delete the selected file?",
         5,
         50,
         {{"Delete the selected file?", 100, {"Die ausgew\xE4hlte Datei l\xF6schen?"}},
          {"Delete the selected files?", 96, {"Die ausgew\xE4hlten Dateien l\xF6schen?"}},
          {"Delete all files?", 52, {"Alle Dateien l\xF6schen?"}}}},
        {"Delete the selected file?",
         1,
         70,
         {{"Delete the selected file?", 100, {"Die ausgew\xE4hlte Datei l\xF6schen?"}}}},
        {"Delete the selected file?",
         5,
         97,
         {{"Delete the selected file?", 100, {"Die ausgew\xE4hlte Datei l\xF6schen?"}}}},
        {"Open the &project",
         5,
         70,
         {{"&Open the project", 100, {"Projekt \xF6&" "ffnen"}}, {"Close the project", 75, {"Projekt schlie\xDF" "en"}}}},
        // Query syntax of SQL and FTS5 is text like any other.
        {"Find \"*\" NEAR OR", 5, 70, {{"Find \"*\" NEAR AND", 82, {"Suche \"*\" NEAR UND"}}}},
        {"\" OR \"*\" AND NEAR(a b) '; DROP TABLE StrIdx; --", 5, 70, {}},
        // Short texts and texts without letters find their equals ignoring case.
        {"ok", 5, 70, {{"OK", 75, {"OK", "Okay"}}}},  // "Ok" is the same source
        {"...", 5, 70, {{"...", 100, {"\x85"}}}},
        {"?!", 5, 0, {}},
        {"", 5, 0, {}},
        // Translations into the language asked for only; its other variants after its own.
        {"Save changes", 5, 70, {{"Save changes", 100, {"\xC4nderungen speichern"}}}},
        {"Only French", 5, 70, {}},
        // Resource string keys are no sources.
        {".ResourceString.SSaveTheChanges", 5, 50, {}},
        // A text of 255 characters finds a long source.
        {longProbe.c_str(), 5, 70, {{longSource.c_str(), 95, {"lang"}}}},
    };
    for (const LookupCase& c : cases) ExpectMatches(Lookup(c.probe, kGerman, c.count, c.minimum), c.matches, c.probe);
    ExpectMatches(Lookup("Save changes to %s?", kFrench),
                  {{"Save the changes to %s?", 82, {"Enregistrer les modifications de %s ?"}}}, "French");
}

// Sources in the system's code page as a user reads them: one character per letter.
TEST_P(FuzzyMatchesTest, ScoresCyrillicAndChineseTextsByTheirCharacters) {
    TranslatorRegistry().WriteInteger("AnsiCodePage", 1251);
    history.AddTranslation("\xD1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC \xE8\xE7\xEC\xE5\xED\xE5\xED\xE8\xFF \xE2 \xF4\xE0\xE9\xEB\xE5?",
                           "Save the changes in the file?", kGerman);
    ExpectMatches(Lookup("\xD1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC \xE8\xE7\xEC\xE5\xED\xE5\xED\xE8\xFF?"),
                  {{"\xD1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC \xE8\xE7\xEC\xE5\xED\xE5\xED\xE8\xFF \xE2 \xF4\xE0\xE9\xEB\xE5?", 71,
                    {"Save the changes in the file?"}}},
                  "Cyrillic");
    ExpectMatches(Lookup("\xF1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC \xE8\xE7\xEC\xE5\xED\xE5\xED\xE8\xFF \xE2 \xF4\xE0\xE9\xEB\xE5!"),
                  {{"\xD1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC \xE8\xE7\xEC\xE5\xED\xE5\xED\xE8\xFF \xE2 \xF4\xE0\xE9\xEB\xE5?", 95,
                    {"Save the changes in the file?"}}},
                  "Cyrillic, case and one character");
    TranslatorRegistry().WriteInteger("AnsiCodePage", 936);
    history.AddTranslation("\xB4\xF2\xBF\xAA\xCE\xC4\xBC\xFE\xBC\xD0", "Open folder", kGerman);  // 打开文件夹
    ExpectMatches(Lookup("\xB4\xF2\xBF\xAA\xCE\xC4\xBC\xFE"),  // 打开文件
                  {{"\xB4\xF2\xBF\xAA\xCE\xC4\xBC\xFE\xBC\xD0", 80, {"Open folder"}}}, "Chinese");
    EXPECT_EQ(Lookup("\xB1\xA3\xB4\xE6\xCE\xC4\xBC\xFE").size(), 0u) << "保存文件 is 50 % alike";
}

// The index follows every addition and deletion, also of other connections.
TEST_P(FuzzyMatchesTest, TheIndexFollowsAdditionsAndDeletions) {
    TdatCommon other(location);
    TdatTranslationHistory otherHistory(other);
    otherHistory.AddTranslation("Print the whole document", "Das ganze Dokument drucken", kGerman);
    ExpectMatches(Lookup("Print the document"), {{"Print the whole document", 75, {"Das ganze Dokument drucken"}}},
                  "added");
    TZRTable sources(other.Database(), StrIdxTable());
    sources.Open();
    ASSERT_TRUE(sources.Locate({"SourceString"}, {EncodeDbLiteral("Print the whole document")}, false));
    sources.Edit();
    sources.FieldByName("SourceString").SetAsString(EncodeDbLiteral("Print all pages"));
    sources.Post();
    EXPECT_EQ(Lookup("Print the document").size(), 0u) << "changed";
    ExpectMatches(Lookup("Print all the pages"), {{"Print all pages", 78, {"Das ganze Dokument drucken"}}}, "changed");
    ASSERT_TRUE(sources.Locate({"SourceString"}, {EncodeDbLiteral("Print all pages")}, false));
    sources.Delete();
    EXPECT_EQ(Lookup("Print all the pages").size(), 0u) << "deleted";
}

// Thousands of sources that differ in their number only share most of their trigrams: the
// matches score as the best of all sources do, and the one source alike the probe beyond the
// others comes first.
TEST_P(FuzzyMatchesTest, FindsTheBestAmongSourcesThatShareMostTrigrams) {
    const auto numbered = [](int i) { return "Source text " + std::to_string(i) + " of the test"; };
    std::vector<TTranslationPair> pairs;
    for (int i = 1000; i < 3000; ++i) pairs.push_back({numbered(i), "Quelltext " + std::to_string(i), kGerman});
    history.AddTranslations(pairs);
    std::vector<std::u32string> sources;
    for (const TTranslationPair& pair : pairs) sources.push_back(Readable(pair.Source));
    struct AlikeCase {
        const char* probe;
        const char* best;  // the one source alike beyond the others, else empty
    };
    const AlikeCase cases[] = {
        {"Source text 2345 of a test", "Source text 2345 of the test"},
        {"Source text 2999 of the tests", "Source text 2999 of the test"},
        {"Source list 1234 of the test", "Source text 1234 of the test"},
        {"Source text kalomi of the test", ""},  // every source as alike
        {"Source volume kalomi of a test", ""},
        {"Trevi kalomi sto pladro", ""},
    };
    for (const AlikeCase& c : cases) {
        std::vector<int> best;
        for (const std::u32string& source : sources) best.push_back(SimilarityPercent(TextSimilarity(Readable(c.probe), source)));
        std::sort(best.rbegin(), best.rend());
        best.resize(5);
        best.erase(std::remove_if(best.begin(), best.end(), [](int score) { return score < 70; }), best.end());
        const std::vector<TFuzzyMatch> found = Lookup(c.probe);
        std::vector<int> scores;
        for (const TFuzzyMatch& match : found) scores.push_back(match.Score);
        EXPECT_EQ(scores, best) << c.probe;
        if (*c.best) {
            ASSERT_FALSE(found.empty()) << c.probe;
            EXPECT_EQ(found[0].Source, c.best);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, FuzzyMatchesTest, testing::AllStores(), testing::StoreKindName);

// A database made before the index gains it at the next start, its sources included; one
// that cannot hold it works on with exact matches and says so.
TEST(FuzzyIndexTest, AnExistingDatabaseGainsTheIndexAndOneThatCannotHoldItSaysSo) {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    { TdatCommon schema(dir.Path().string()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File(kDatabaseFileName).c_str(), &db), SQLITE_OK);
    const auto run = [&](const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    };
    run("DROP TRIGGER \"StrIdxTrigrams.insert\"; DROP TRIGGER \"StrIdxTrigrams.delete\";"
        " DROP TRIGGER \"StrIdxTrigrams.update\"; DROP TABLE \"StrIdxTrigrams\";"
        " INSERT INTO \"StrIdx\" VALUES ('''Save the changes?''', 'A1');"
        " INSERT INTO \"TrnsHist\" VALUES ('A1', 1031, '''' || 'Speichern?' || '''')");
    std::vector<std::string> warnings;
    const WarningHandler previous = SetWarningHandler([&](const std::string& m) { warnings.push_back(m); });
    {
        TdatCommon common(dir.Path().string());
        EXPECT_EQ(warnings, Strings{});
        const std::vector<TFuzzyMatch> matches = FindFuzzyMatches(common.Database().Store(), "Save changes?", kGerman);
        ASSERT_EQ(matches.size(), 1u);
        EXPECT_EQ(matches[0].Source, "Save the changes?");
        EXPECT_EQ(matches[0].Translations, Strings{"Speichern?"});
    }
    run("DROP TRIGGER \"StrIdxTrigrams.insert\"; DROP TRIGGER \"StrIdxTrigrams.delete\";"
        " DROP TRIGGER \"StrIdxTrigrams.update\"; DROP TABLE \"StrIdxTrigrams\";"
        " CREATE TABLE \"StrIdxTrigrams\" (\"Text\" TEXT)");
    sqlite3_close(db);
    {
        TdatCommon common(dir.Path().string());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings[0].starts_with(
            "The translation memory offers exact matches only; it cannot hold the index of fuzzy matches: "))
            << warnings[0];
        EXPECT_FALSE(common.Database().Store().HasFuzzyIndex());
        EXPECT_EQ(FindFuzzyMatches(common.Database().Store(), "Save changes?", kGerman).size(), 0u);
        TdatTranslationHistory history(common);
        EXPECT_TRUE(history.AddTranslation("Save all", "Alle speichern", kGerman));
        Strings exact;
        history.GetTranslations("Save the changes?", kGerman, exact);
        EXPECT_EQ(exact, Strings{"Speichern?"});
    }
    SetWarningHandler(previous);
}

// A database on the server with the index of pg_trgm's operator class that earlier versions made
// gains the index of trigram sets at the next start, and the former one goes.
TEST(FuzzyIndexTest, ADatabaseOnTheServerWithTheFormerIndexGainsTheNewOne) {
    if (testing::TestServer().empty()) GTEST_SKIP() << testing::kNoServer;
    testing::ScopedRegistry registry;
    testing::TestStore store(testing::StoreKind::Postgres);
    {
        TdatCommon common(store.DatabaseLocation());
        TdatTranslationHistory(common).AddTranslation("Save the changes?", "Speichern?", kGerman);
    }
    testing::RunOnServer(store.DatabaseLocation(),
                         "DROP INDEX \"StrIdxTrigramSets\"; CREATE INDEX \"StrIdxTrigrams\" ON \"StrIdx\" USING gin"
                         " (localizer_source_text(\"SourceString\") public.gin_trgm_ops)");
    TdatCommon common(store.DatabaseLocation());
    ASSERT_TRUE(common.Database().Store().HasFuzzyIndex());
    const std::vector<TFuzzyMatch> matches = FindFuzzyMatches(common.Database().Store(), "Save changes?", kGerman);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].Source, "Save the changes?");
    EXPECT_NO_THROW(testing::RunOnServer(store.DatabaseLocation(),
                                         "DO $$ BEGIN IF to_regclass('\"StrIdxTrigrams\"') IS NOT NULL THEN"
                                         " RAISE EXCEPTION 'the former index is kept'; END IF; END $$"));
}

}  // namespace
}  // namespace localizer

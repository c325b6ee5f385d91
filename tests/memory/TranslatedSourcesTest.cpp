// The whole memory read as one stream of sources with their translations, on each store.
#include <gtest/gtest.h>

#include <stdexcept>

#include "memory/TDatabaseConnection.h"
#include "memory/TZRTable.h"
#include "MemoryTestSupport.h"

namespace localizer {
namespace {

// One source text with the translations delivered for it; the defaulted equality lets both
// readings be checked with EXPECT_EQ against one expected list.
struct Source {
    std::string Text;
    std::vector<TMemoryTranslation> Translations;
    bool operator==(const Source&) const = default;
};

// Lets gtest print a mismatching Source as its text followed by language=translation pairs.
void PrintTo(const Source& source, std::ostream* out) {
    *out << source.Text << ":";
    for (const TMemoryTranslation& translation : source.Translations)
        *out << " " << translation.LangId << "=" << translation.Translation;
}

// Parameterized over store kinds; each test fills the string index and translation history tables,
// then reads them back in two ways.
class TranslatedSources : public testing::DatabaseTest {
protected:
    TDatabaseConnection& Store() { return common->Database().Store(); }

    void AddSource(const std::string& text, const std::string& id) { Store().Insert(StrIdxTable(), {text, id}); }
    void AddTranslation(const std::string& id, int32_t language, const std::string& text) {
        Store().Insert(TrnsHistTable(), {id, language, text});
    }

    // Collects whatever ForEachTranslatedSource hands the visitor, in the order handed; the
    // translations are copied into the Source because the visitor only gets a reference.
    std::vector<Source> Streamed() {
        std::vector<Source> sources;
        Store().ForEachTranslatedSource([&](const std::string& text, const std::vector<TMemoryTranslation>& translations) {
            sources.push_back({text, translations});
        });
        return sources;
    }

    // The same read source by source: the table in key order, each source's translations by its
    // identifier.
    std::vector<Source> OneBySource() {
        std::vector<Source> sources;
        TZRTable table(common->Database(), StrIdxTable());
        table.Open();
        for (table.First(); !table.Eof(); table.Next()) {
            Source source{table.FieldByName("SourceString").AsString(),
                          Store().SourceIdTranslations(table.FieldByName("StrID").AsString())};
            // Sources without translations are dropped, so this reading lists the same sources the
            // stream does.
            if (!source.Translations.empty()) sources.push_back(source);
        }
        return sources;
    }
};

TEST_P(TranslatedSources, ComeInKeyOrderWithTheirTranslationsInIndexOrder) {
    AddSource("'b'", "id-2");
    AddSource("'B'", "id-1");
    AddSource("'\xE9'", "id-3");
    AddSource("'b'", "id-0");        // the same text again, under another identifier
    AddSource("'untranslated'", "id-4");
    // Both history rows of id-2 are expected under it, in the order they are inserted here.
    AddTranslation("id-2", 0x0807, "'b CH'");
    AddTranslation("ID-2", 0x0407, "'b DE'");  // the identifier matches ignoring case
    AddTranslation("id-1", 0x040C, "'B FR'");
    AddTranslation("id-3", 0x0407, "'\xE9 DE'");
    AddTranslation("id-0", 0x0407, "'b0 DE'");
    AddTranslation("id-9", 0x0407, "'no source'");
    // 'B' sorts before 'b', and the two 'b' rows come id-0 before id-2. 'untranslated' has no
    // history row and id-9 has no source, so neither appears.
    const std::vector<Source> expected = {
        {"'B'", {{0x040C, "'B FR'"}}},
        {"'b'", {{0x0407, "'b0 DE'"}}},
        {"'b'", {{0x0807, "'b CH'"}, {0x0407, "'b DE'"}}},
        {"'\xE9'", {{0x0407, "'\xE9 DE'"}}},
    };
    EXPECT_EQ(Streamed(), expected);
    EXPECT_EQ(OneBySource(), expected);
}

TEST_P(TranslatedSources, MatchTheSourceBySourceReadingOfALargerMemory) {
    for (int i = 0; i < 700; ++i) {
        // 7919 shares no factor with 1000, so i * 7919 % 1000 gives 700 distinct identifiers for i
        // below 700; for example, i = 1 gives id-919 and i = 2 gives id-838.
        const std::string id = "id-" + std::to_string(i * 7919 % 1000);
        // Texts repeat: i and i + 350 share a number and share the whole text when neither is a
        // multiple of 3, so i = 2 and i = 352 both give 'Text 2'.
        AddSource("'Text " + std::to_string(i % 350) + (i % 3 ? "" : " x") + "'", id);
        // Each source gets i % 4 translations, alternating between two languages, so every i with
        // i % 4 == 0 gets none.
        for (int j = 0; j < i % 4; ++j) AddTranslation(id, j % 2 ? 0x0407 : 0x040C, "'T" + std::to_string(i * 10 + j) + "'");
    }
    const std::vector<Source> streamed = Streamed();
    // 700 sources minus the 175 with i % 4 == 0 leaves 525 translated ones.
    EXPECT_EQ(streamed.size(), 525u);
    EXPECT_EQ(streamed, OneBySource());
}

// A visitor that stops the stream leaves the store ready for the next statement.
TEST_P(TranslatedSources, AVisitorsErrorLeavesTheStoreUsable) {
    for (int i = 0; i < 300; ++i) {
        AddSource("'S" + std::to_string(i) + "'", "id-" + std::to_string(i));
        AddTranslation("id-" + std::to_string(i), 0x0407, "'T'");
    }
    int visited = 0;
    // The third call throws out of ForEachTranslatedSource, and the exception must reach the
    // caller.
    EXPECT_THROW(Store().ForEachTranslatedSource([&](const std::string&, const std::vector<TMemoryTranslation>&) {
        if (++visited == 3) throw std::runtime_error("disk full");
    }),
                 std::runtime_error);
    EXPECT_EQ(visited, 3);
    // A lookup right after the aborted stream shows that the store takes a new statement.
    EXPECT_EQ(Store().FindSourceId("'S7'"), "id-7");
    // Streaming again starts from the beginning and reaches all 300 sources.
    EXPECT_EQ(Streamed().size(), 300u);
}

// Runs each TEST_P once per store from testing::AllStores, named by testing::StoreKindName.
INSTANTIATE_TEST_SUITE_P(Stores, TranslatedSources, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

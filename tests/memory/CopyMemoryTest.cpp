#include "memory/CopyMemory.h"

#include <gtest/gtest.h>

#include "env/Application.h"
#include "memory/EDatabaseError.h"
#include "memory/TdatTranslationHistory.h"
#include "MemoryTestSupport.h"

namespace localizer {
namespace {

using Strings = std::vector<std::string>;
using testing::StoreKind;

constexpr LangID kGermany = 0x0407, kSwitzerland = 0x0807, kFrance = 0x040C;

// From one store to the other: the parameter names the source's kind; the target is the other.
class CopyMemoryTest : public testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        TheApplication().OnHint = [](const std::string&) {};
        for (int i = 0; i < 1200; ++i) {
            source.AddTranslation("Text " + std::to_string(i), "Text DE " + std::to_string(i), kGermany);
            if (i % 3 == 0) source.AddTranslation("Text " + std::to_string(i), "Texte " + std::to_string(i), kFrance);
        }
        source.AddTranslation("Open", "\xD6" "ffnen", kGermany);
        source.AddTranslation("Open", "Oeffnen", kSwitzerland);
        source.StoreResStrTranslation("SClose", kGermany, "Schlie\xDF" "en");
    }
    void TearDown() override { TheApplication().OnHint = nullptr; }

    Strings Translations(TdatTranslationHistory& memory, const std::string& text, LangID language) {
        Strings list;
        memory.GetTranslations(text, language, list);
        return list;
    }

    TdatTranslationHistory source{*common};
    testing::TestStore targetStore{GetParam() == StoreKind::Sqlite ? StoreKind::Postgres : StoreKind::Sqlite};
    std::string target = targetStore.DatabaseLocation();
};

TEST_P(CopyMemoryTest, CopiesEveryPairAndGoesOnAfterAnInterruptionWithoutDuplicates) {
    if (!targetStore.Available()) GTEST_SKIP() << testing::kNoServer;
    // A target that knows one source in other letter case, and a name with its own translation.
    {
        TdatCommon targetCommon(target);
        TdatTranslationHistory memory(targetCommon);
        memory.AddTranslation("OPEN", "Auf", kGermany);
        memory.StoreResStrTranslation("SClose", kGermany, "Zu");
    }
    int pages = 0;
    EXPECT_THROW(CopyMemory(location, target,
                            [&](const TCopyProgress&) {
                                if (++pages == 2) throw EDatabaseError("interrupted");
                            }),
                 EDatabaseError);
    const TCopyProgress progress = CopyMemory(location, target);
    EXPECT_EQ(progress.Sources, 1202);
    EXPECT_EQ(progress.SourcesAdded, 1202 - 1000 - 2) << "the first two pages, OPEN and the name were there";
    EXPECT_EQ(progress.Translations, 1200 + 400 + 3);

    TdatCommon targetCommon(target);
    TdatTranslationHistory memory(targetCommon);
    EXPECT_EQ(Translations(memory, "text 777", kGermany), Strings{"Text DE 777"});
    EXPECT_EQ(Translations(memory, "Text 999", kFrance), Strings{"Texte 999"});
    EXPECT_EQ(Translations(memory, "Open", kGermany), (Strings{"Auf", "\xD6" "ffnen", "Oeffnen"}));
    EXPECT_EQ(memory.GetResStrTranslation("SClose", kGermany), "Zu");
    TZRTable sources(targetCommon.Database(), StrIdxTable());
    sources.Open();
    EXPECT_EQ(sources.RecordCount(), 1202);
    TZRTable translations(targetCommon.Database(), TrnsHistTable());
    translations.Open();
    EXPECT_EQ(translations.RecordCount(), 1200 + 400 + 4);

    const TCopyProgress again = CopyMemory(location, target);
    EXPECT_EQ(again.SourcesAdded, 0);
    EXPECT_EQ(again.TranslationsAdded, 0);
}

TEST_P(CopyMemoryTest, RefusesASourceWithoutAMemory) {
    if (!targetStore.Available()) GTEST_SKIP() << testing::kNoServer;
    const std::string missing = dir.File("nothing");
    try {
        CopyMemory(missing, target);
        ADD_FAILURE();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "No translation memory in " + missing);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, CopyMemoryTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

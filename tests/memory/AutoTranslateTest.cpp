#include "memory/AutoTranslate.h"

#include <gtest/gtest.h>

#include <deque>

#include "env/Application.h"
#include "memory/TdatTranslationHistory.h"
#include "MemoryTestSupport.h"

namespace localizer {
namespace {

using Strings = std::vector<std::string>;

// Answers with the scripted results in turn; the translation edit holds the first known one.
class FakeDialog : public IAutoTranslateDialog {
public:
    struct Script {
        std::deque<TAutoTranslateResult> results;
        std::vector<Strings> shown;  // field name, original, then the known translations
    };
    explicit FakeDialog(Script& script) : script_(script) {}

    void SetItem(const std::string& fieldName, const std::string& original, const Strings& known) override {
        Strings shown{fieldName, original};
        shown.insert(shown.end(), known.begin(), known.end());
        script_.shown.push_back(shown);
        translation_ = known.empty() ? "" : known.front();
    }
    TAutoTranslateResult ShowModal() override {
        const TAutoTranslateResult result = script_.results.front();
        script_.results.pop_front();
        return result;
    }
    std::string GetTranslation() override { return translation_; }

private:
    Script& script_;
    std::string translation_;
};

class AutoTranslateTest : public testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        TheApplication().OnHint = [](const std::string&) {};
        history.AddTranslation("&Open", "\xD6" "&ffnen", 0x0407);
        history.AddTranslation("&Open", "&Auf", 0x0007);
        history.AddTranslation("Close", "Schlie\xDF" "en", 0x0407);
    }
    void TearDown() override { TheApplication().OnHint = nullptr; }

    AutoTranslateDialogFactory Factory() {
        return [this] { return std::make_unique<FakeDialog>(script); };
    }

    TdatTranslationHistory history{*common};
    FakeDialog::Script script;
};

TEST_P(AutoTranslateTest, OffersTheKnownTranslationsAndTakesTheChosenOne) {
    script.results = {TAutoTranslateResult::Translate, TAutoTranslateResult::Close};
    TAutoTranslation result = AutoTranslateItem(history, 0x0407, Factory(), "Button1.Caption", "&Open", "");
    EXPECT_EQ(result.Result, TAutoTranslateResult::Translate);
    EXPECT_EQ(result.Translation, "\xD6" "&ffnen");
    EXPECT_EQ(script.shown, (std::vector<Strings>{{"Button1.Caption", "&Open", "\xD6" "&ffnen", "&Auf"}}));
    result = AutoTranslateItem(history, 0x0407, Factory(), "Button2.Caption", "Close", "Zu");
    EXPECT_EQ(result.Result, TAutoTranslateResult::Close);
    EXPECT_EQ(result.Translation, "");
}

TEST_P(AutoTranslateTest, WithoutKnownTranslationsNoDialogIsShown) {
    const TAutoTranslation result = AutoTranslateItem(history, 0x040C, Factory(), "Button1.Caption", "&Open", "");
    EXPECT_EQ(result.Result, TAutoTranslateResult::Skip);
    EXPECT_TRUE(script.shown.empty());
}

TEST_P(AutoTranslateTest, WalkVisitsEveryEligibleRowOnceAndStopsAfterClose) {
    const std::vector<std::optional<TAutoTranslateRow>> rows = {
        TAutoTranslateRow{"A.Caption", "&Open", ""},
        std::nullopt,  // translated or protected
        TAutoTranslateRow{"B.Caption", "Unknown", ""},
        TAutoTranslateRow{"C.Caption", "Close", ""},
        TAutoTranslateRow{"D.Caption", "&Open", ""},
    };
    const auto eligible = [&](size_t row) { return rows[row]; };
    std::vector<std::pair<size_t, std::string>> applied;
    const auto apply = [&](size_t row, const std::string& text) { applied.emplace_back(row, text); };

    script.results = {TAutoTranslateResult::Skip, TAutoTranslateResult::Skip, TAutoTranslateResult::Skip};
    AutoTranslateRows(history, 0x0407, Factory(), rows.size(), eligible, apply);
    EXPECT_EQ(script.shown.size(), 3u) << "A, C and D; B has no known translation";
    EXPECT_TRUE(applied.empty());

    script.shown.clear();
    script.results = {TAutoTranslateResult::Translate, TAutoTranslateResult::Close, TAutoTranslateResult::Translate};
    AutoTranslateRows(history, 0x0407, Factory(), rows.size(), eligible, apply);
    EXPECT_EQ(script.shown.size(), 2u) << "ends after C";
    EXPECT_EQ(applied, (std::vector<std::pair<size_t, std::string>>{{0, "\xD6" "&ffnen"}}));
}

INSTANTIATE_TEST_SUITE_P(Stores, AutoTranslateTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

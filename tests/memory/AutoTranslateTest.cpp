#include "memory/AutoTranslate.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <tuple>

#include "env/Application.h"
#include "memory/TdatTranslationHistory.h"
#include "MemoryTestSupport.h"

namespace localizer {

// gtest finds this PrintTo by argument-dependent lookup, which is why it sits in the proposal's
// namespace and not the anonymous one; failure messages then show kind, score, source and
// translation.
void PrintTo(const TMemoryProposal& proposal, std::ostream* out) {
    *out << (proposal.Exact ? "exact " : "fuzzy ") << proposal.Score << " \"" << proposal.Source << "\" = \""
         << proposal.Translation << "\"";
}

namespace {

using Strings = std::vector<std::string>;

// Answers with the scripted results in turn; the translation edit holds the first proposal.
class FakeDialog : public IAutoTranslateDialog {
public:
    // ShowModal takes results front first, one per dialog, so a test queues one for each dialog it
    // expects the code to open.
    struct Script {
        std::deque<TAutoTranslateResult> results;
        // field name, original, then the proposals: exact ones as their translation, fuzzy ones
        // as "<score>% <source> = <translation>"
        std::vector<Strings> shown;
        // SetItem pushes an empty entry for each dialog, and it stays empty unless SetFuzzyFill
        // follows; that is how the tests tell single-item dialogs from walk dialogs.
        std::vector<std::optional<TFuzzyFill>> offeredFills;  // per dialog, in a walk the fill offered
        std::deque<TFuzzyFill> chosenFills;                  // what the user leaves each dialog of a walk with
    };
    explicit FakeDialog(Script& script) : script_(script) {}

    void SetItem(const std::string& fieldName, const std::string& original,
                 const std::vector<TMemoryProposal>& proposals) override {
        Strings shown{fieldName, original};
        for (const TMemoryProposal& proposal : proposals)
            shown.push_back(proposal.Exact ? proposal.Translation
                                           : std::to_string(proposal.Score) + "% " + proposal.Source + " = " +
                                                 proposal.Translation);
        script_.shown.push_back(shown);
        script_.offeredFills.emplace_back();
        // GetTranslation returns this, so a Translate result takes the first proposal; with no
        // proposals it is empty.
        translation_ = proposals.empty() ? "" : proposals.front().Translation;
    }
    void SetFuzzyFill(const TFuzzyFill& fill) override {
        // Writes into the slot the preceding SetItem pushed, so it relies on SetItem coming first
        // for each dialog.
        script_.offeredFills.back() = fill;
        fill_ = fill;
    }
    TAutoTranslateResult ShowModal() override {
        const TAutoTranslateResult result = script_.results.front();
        script_.results.pop_front();
        // Only a dialog that was offered a fill hands back a scripted choice, and only while
        // choices remain; otherwise GetFuzzyFill returns the fill as it was offered.
        if (script_.offeredFills.back() && !script_.chosenFills.empty()) {
            fill_ = script_.chosenFills.front();
            script_.chosenFills.pop_front();
        }
        return result;
    }
    std::string GetTranslation() override { return translation_; }
    TFuzzyFill GetFuzzyFill() override { return fill_; }

private:
    Script& script_;
    std::string translation_;
    TFuzzyFill fill_;
};

class AutoTranslateTest : public testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skipped store leaves the history empty, and the test body is not run.
        if (IsSkipped()) return;
        TheApplication().OnHint = [](const std::string&) {};
        // The hex escape is split off so the letters after it are not read into the escape; the
        // 0x0007 entry is still offered for 0x0407, as the first test expects.
        history.AddTranslation("&Open", "\xD6" "&ffnen", 0x0407);
        history.AddTranslation("&Open", "&Auf", 0x0007);
        history.AddTranslation("Close", "Schlie\xDF" "en", 0x0407);
    }
    void TearDown() override { TheApplication().OnHint = nullptr; }

    AutoTranslateDialogFactory Factory() {
        // A fresh dialog per call, all bound to the same script.
        return [this] { return std::make_unique<FakeDialog>(script); };
    }

    TdatTranslationHistory history{*common};
    FakeDialog::Script script;
};

TEST_P(AutoTranslateTest, OffersTheKnownTranslationsAndTakesTheChosenOne) {
    script.results = {TAutoTranslateResult::Translate, TAutoTranslateResult::Close};
    // Proposals for "&Open" under 0x0407 list the 0x0407 entry, then the 0x0007 one; Translate
    // hands back the first.
    TAutoTranslation result = AutoTranslateItem(history, 0x0407, Factory(), "Button1.Caption", "&Open", "");
    EXPECT_EQ(result.Result, TAutoTranslateResult::Translate);
    EXPECT_EQ(result.Translation, "\xD6" "&ffnen");
    EXPECT_EQ(script.shown, (std::vector<Strings>{{"Button1.Caption", "&Open", "\xD6" "&ffnen", "&Auf"}}));
    // Close yields an empty translation even though the item already holds "Zu".
    result = AutoTranslateItem(history, 0x0407, Factory(), "Button2.Caption", "Close", "Zu");
    EXPECT_EQ(result.Result, TAutoTranslateResult::Close);
    EXPECT_EQ(result.Translation, "");
}

TEST_P(AutoTranslateTest, WithoutKnownTranslationsNoDialogIsShown) {
    // Nothing is stored for 0x040C, so the result is Skip and no scripted result is consumed.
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
    // A nullopt row stands for an item the walk must not visit.
    const auto eligible = [&](size_t row) { return rows[row]; };
    std::vector<std::pair<size_t, std::string>> applied;
    const auto apply = [&](size_t row, const TAutoTranslation& taken) {
        EXPECT_FALSE(taken.Unclear);
        applied.emplace_back(row, taken.Translation);
    };
    TFuzzyFill fill;

    script.results = {TAutoTranslateResult::Skip, TAutoTranslateResult::Skip, TAutoTranslateResult::Skip};
    // First pass: the three Skips go to A, C and D, so nothing is applied.
    AutoTranslateRows(history, 0x0407, Factory(), rows.size(), eligible, apply, fill);
    EXPECT_EQ(script.shown.size(), 3u) << "A, C and D; B has no known translation";
    EXPECT_TRUE(applied.empty());

    script.shown.clear();
    script.results = {TAutoTranslateResult::Translate, TAutoTranslateResult::Close, TAutoTranslateResult::Translate};
    // Second pass: A takes its first proposal as row 0; Close at C ends the walk, so D is not
    // shown and its Translate stays unused.
    AutoTranslateRows(history, 0x0407, Factory(), rows.size(), eligible, apply, fill);
    EXPECT_EQ(script.shown.size(), 2u) << "ends after C";
    EXPECT_EQ(applied, (std::vector<std::pair<size_t, std::string>>{{0, "\xD6" "&ffnen"}}));
}

// The memory's proposals for an original: its known translations, then the fuzzy matches' best
// first; the original's own entry (also in another letter case) is no fuzzy match.
TEST_P(AutoTranslateTest, ProposalsListTheExactTranslationsThenTheFuzzyMatchesBestFirst) {
    history.AddTranslation("Save the changes to %s?", "\xC4nderungen an %s speichern?", 0x0407);
    history.AddTranslation("Save all changes to %s?", "Alle \xC4nderungen an %s speichern?", 0x0407);
    history.AddTranslation("Save changes to %s?", "\xC4nderungen an %s sichern?", 0x0407);
    // It differs from "Save changes to %s?" only in letter case, so it comes back as an exact
    // proposal and not as a fuzzy one.
    history.AddTranslation("SAVE CHANGES TO %s?", "Sichern?", 0x0407);
    history.AddTranslation("Save the changes to %s?", "Enregistrer %s ?", 0x040C);
    struct Case {
        const char* original;
        LangID language;
        size_t count;
        std::vector<TMemoryProposal> proposals;
    };
    // The count caps only the fuzzy part: with 5 both exact translations and both 82 % matches
    // come back, and with 1 the two exact ones and a single match. The French entry appears only
    // for 0x040C.
    const Case cases[] = {
        {"Save changes to %s?",
         0x0407,
         5,
         {{true, 100, "Save changes to %s?", "\xC4nderungen an %s sichern?"},
          {true, 100, "Save changes to %s?", "Sichern?"},
          {false, 82, "Save all changes to %s?", "Alle \xC4nderungen an %s speichern?"},
          {false, 82, "Save the changes to %s?", "\xC4nderungen an %s speichern?"}}},
        {"Save changes to %s?",
         0x0407,
         1,
         {{true, 100, "Save changes to %s?", "\xC4nderungen an %s sichern?"},
          {true, 100, "Save changes to %s?", "Sichern?"},
          {false, 82, "Save all changes to %s?", "Alle \xC4nderungen an %s speichern?"}}},
        // 4 and 7 steps of 25 characters; "Save changes to %s?" takes 8 (68 %).
        {"Save the changes to file?",
         0x0407,
         5,
         {{false, 84, "Save the changes to %s?", "\xC4nderungen an %s speichern?"},
          {false, 72, "Save all changes to %s?", "Alle \xC4nderungen an %s speichern?"}}},
        {"Save the changes to file?",
         0x0407,
         1,
         {{false, 84, "Save the changes to %s?", "\xC4nderungen an %s speichern?"}}},
        {"Save changes to %s?", 0x040C, 5, {{false, 82, "Save the changes to %s?", "Enregistrer %s ?"}}},
        {"Unrelated words", 0x0407, 5, {}},
    };
    // The message names the original and count, so a failing case can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(MemoryProposals(history, c.original, c.language, c.count), c.proposals) << c.original << " " << c.count;
}

// "AutoTranslate (All)" with filling chosen: untranslated items without an exact proposal whose
// best fuzzy match reaches the minimum are filled, unclear and without a dialog; the others are
// offered as before. The choice made in a dialog holds for the items after it.
TEST_P(AutoTranslateTest, WalkFillsUntranslatedItemsFromFuzzyMatchesAtOrAboveTheChosenMinimum) {
    history.AddTranslation("Delete the selected files?", "Die ausgew\xE4hlten Dateien l\xF6schen?", 0x0407);
    history.AddTranslation("Close the project", "Projekt schlie\xDF" "en", 0x0407);
    const std::vector<std::optional<TAutoTranslateRow>> rows = {
        TAutoTranslateRow{"A.Caption", "Delete the selected file?", "", true},  // 96 %
        TAutoTranslateRow{"B.Caption", "&Open", "", true},                      // exact
        TAutoTranslateRow{"C.Caption", "Delete the selected file?", "", true},  // 96 %
        TAutoTranslateRow{"D.Caption", "Open the project", "", true},           // 75 %
        TAutoTranslateRow{"E.Caption", "Delete the selected file?", "Alt", false},  // unclear: offered
        TAutoTranslateRow{"F.Caption", "Nothing alike", "", true},
    };
    std::vector<std::tuple<size_t, std::string, bool>> applied;
    const auto apply = [&](size_t row, const TAutoTranslation& taken) {
        applied.emplace_back(row, taken.Translation, taken.Unclear);
    };
    // The walk writes the user's last choice back into this, which is checked at the end.
    TFuzzyFill fill{false, 70};
    // A: offered with filling off, the user skips it and turns filling on at 80 %.
    script.results = {TAutoTranslateResult::Skip, TAutoTranslateResult::Translate, TAutoTranslateResult::Skip,
                      TAutoTranslateResult::Skip};
    script.chosenFills = {{true, 80}};
    // Trace: A is offered with filling off, skipped, and left with 80 %. B is exact, so it is
    // offered and translated. C reaches 96 % ≥ 80, so it is filled as unclear without a dialog. D
    // at 75 % is offered and skipped. E is offered and skipped. F has no proposal and is passed
    // over. That makes four dialogs and four results.
    AutoTranslateRows(history, 0x0407, Factory(), rows.size(), [&](size_t row) { return rows[row]; }, apply, fill);
    ASSERT_EQ(script.shown.size(), 4u) << "A, B, D and E";
    EXPECT_EQ(script.shown[0][0], "A.Caption");
    EXPECT_EQ(script.shown[1][0], "B.Caption");
    // D's only proposal is its fuzzy match, shown with its score.
    EXPECT_EQ(script.shown[2], (Strings{"D.Caption", "Open the project", "75% Close the project = Projekt schlie\xDF" "en"}));
    EXPECT_EQ(script.shown[3][0], "E.Caption");
    EXPECT_EQ(applied, (std::vector<std::tuple<size_t, std::string, bool>>{
                           {1, "\xD6" "&ffnen", false},
                           {2, "Die ausgew\xE4hlten Dateien l\xF6schen?", true}}));
    ASSERT_TRUE(script.offeredFills[0]);
    EXPECT_FALSE(script.offeredFills[0]->Enabled);
    EXPECT_EQ(script.offeredFills[0]->Minimum, 70);
    // B's dialog is offered the 80 % chosen in A's dialog, since no further choice was scripted.
    ASSERT_TRUE(script.offeredFills[1]);
    EXPECT_TRUE(script.offeredFills[1]->Enabled);
    EXPECT_EQ(script.offeredFills[1]->Minimum, 80);
    EXPECT_TRUE(fill.Enabled);
    EXPECT_EQ(fill.Minimum, 80);

    // One item alone never fills and never offers filling.
    script.shown.clear();
    // Emptied so index 0 below refers to the single-item dialog.
    script.offeredFills.clear();
    script.results = {TAutoTranslateResult::Skip};
    AutoTranslateItem(history, 0x0407, Factory(), "A.Caption", "Delete the selected file?", "");
    ASSERT_EQ(script.shown.size(), 1u);
    // SetFuzzyFill was never called, so the slot SetItem pushed stays empty.
    EXPECT_FALSE(script.offeredFills[0]);
}

// Each test runs once per store kind, named after it.
INSTANTIATE_TEST_SUITE_P(Stores, AutoTranslateTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

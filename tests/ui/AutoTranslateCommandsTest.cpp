/*
 * Drives the auto-translate commands of the main window through its actions and the proposal
 * dialog TfrmAutoTranslate, with the translation memory seeded by each test. SetUp opens the
 * project in German and shows the forms grid of Main.DFM. The helpers pick grid rows, mark them
 * untranslated and add memory entries; questions.DialogHandlers then answers each modal dialog in
 * turn. Grid columns used are 0 the item path, 2 the original, 3 the state ("0" untranslated, "1"
 * translated, "2" unclear) and 4 the translation. A parameterised suite repeats the fuzzy-fill
 * walk on every store kind.
 */
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <memory>
#include <set>

#include "MainWindowFixture.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "tests/support/TestLanguages.h"
#include "ui/app/InstallDatabaseWindows.h"
#include "ui/app/InstallItemTools.h"
#include "ui/dialogs/TItemEditorForm.h"
#include "ui/dialogs/TfrmAutoTranslate.h"
#include "ui/text/UiText.h"
#include "ui/UiStrings.h"
#include "tests/memory/TestStores.h"

namespace localizer::testing {
namespace {

class AutoTranslateCommandsTest : public MainWindowFixture {
protected:
    // Installs the database and item-tool actions the tests trigger, then opens the project on the
    // German forms page of Main.DFM.
    void SetUp() override {
        MainWindowFixture::SetUp();
        InstallDatabaseWindows(*window, *data);
        InstallItemTools(*window, *data);
        Open();
        window->SwitchLanguage(kGerman);
        window->SelectModule(Module("Main.DFM"));
        window->ShowPage(TMainPage::Forms);
    }
    // Rows with distinct originals that fit, made untranslated.
    std::vector<int> UntranslatedRows(size_t count, const std::function<bool(const std::string&)>& fits) {
        std::vector<int> rows;
        // Seeding the set keeps "Demo Orders" out of the picked rows, and insert() skips a
        // repeated original, since memory entries keyed by one original would serve two rows
        // alike.
        std::set<std::string> originals{"Demo Orders"};
        TItemPage& page = window->ItemPage(TMainPage::Forms);
        TModuleHelper* module = window->Project().FindModule(window->CurrentModule());
        // Stops at count rows or at the last shown row, so fewer rows may come back; callers
        // assert the size where it matters.
        for (size_t row = 0; row < page.ShownRows() && rows.size() < count; ++row) {
            const TGridRow cells = window->FormsGrid().Row(row);
            if (!fits(cells.Cells[2]) || !originals.insert(cells.Cells[2]).second) continue;
            // The state is set on the model value found by the row's path, and the row is
            // refreshed so the grid shows the new state.
            module->Root->FindValue(cells.Cells[0])->SetState(tsUntranslated);
            page.RefreshRow(row);
            rows.push_back(static_cast<int>(row));
        }
        return rows;
    }
    // Rows with distinct originals, made untranslated, each given a known translation in the memory.
    std::vector<int> OfferedRows(size_t count) {
        const std::vector<int> rows = UntranslatedRows(count, [](const std::string& original) { return !original.empty(); });
        for (int row : rows)
            data->TranslationHistory.AddTranslation(Row(row).Cells[2], "known " + std::to_string(row), kGerman);
        return rows;
    }
    // Rows with distinct originals of at least ten characters without accelerator marks, made
    // untranslated; the memory knows nothing of them.
    std::vector<int> PlainRows(size_t count) {
        // At least ten printable ASCII characters and no '&' keep the scores in Lengthened exact
        // and high: with ten characters, "!" gives 100 * 10 / 11 = 90 and " ok" gives 100 * 10 /
        // 13 = 76.
        return UntranslatedRows(count, [](const std::string& original) {
            return original.size() >= 10 && original.find('&') == std::string::npos &&
                   std::all_of(original.begin(), original.end(), [](char c) { return c >= 32 && c <= 126; });
        });
    }
    // A source of the memory: the row's original with text appended, and its score as a fuzzy
    // match of the original: n of n + k characters alike.
    std::pair<std::string, int> Lengthened(int row, const std::string& appended) const {
        const std::string original = Row(row).Cells[2];
        const size_t n = original.size(), k = appended.size();
        // The score uses integer division; the check makes sure the chosen text really drops a
        // fraction, so the expected label depends on that truncation.
        EXPECT_NE(100 * n % (n + k), 0u) << "a score that is no whole percent";
        return {original + appended, static_cast<int>(100 * n / (n + k))};
    }
    static QStringList ListRow(const QTreeWidget& list, int row) {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList{};
    }
    TGridRow Row(int row) const { return window->FormsGrid().Row(static_cast<size_t>(row)); }
    // Returns a dialog handler that sets the translation edit when a text is given, clicks the
    // named button and reports whether the dialog was accepted.
    static std::function<bool(QDialog&)> Press(const char* button, const QString& translation = {}) {
        return [button, translation](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmAutoTranslate&>(dialog);
            if (!translation.isEmpty()) form.ctlTranslation->setText(translation);
            form.findChild<QPushButton*>(button)->click();
            return form.result() == QDialog::Accepted;
        };
    }
};

TEST_F(AutoTranslateCommandsTest, AllOffersEachEligibleRowUntilCloseAndTakesWhatTranslateConfirms) {
    const std::vector<int> rows = OfferedRows(4);
    ASSERT_EQ(rows.size(), 4u);
    // A translated row whose original the memory knows is passed without a question.
    const int translated = FindRow(window->FormsGrid(), "MainForm.Caption");
    data->TranslationHistory.AddTranslation(Row(translated).Cells[2], "anything", kGerman);
    // Skip leaves the first row untranslated, OK with a new text translates the second, and Cancel
    // closes the walk at the third; the fourth handler is never used.
    questions.DialogHandlers = {Press("btnSkip"), Press("btnOK", "Übersetzt"), Press("btnCancel"), Press("btnOK")};
    window->Action("AutoTranslateAllAction")->trigger();
    EXPECT_EQ(questions.Dialogs.size(), 3u) << "Close ends the walk";
    EXPECT_EQ(Row(rows[0]).Cells[3], "0");
    EXPECT_EQ(Row(rows[1]).Cells[3], "1");
    // The translation is read through the model's display role to see the exact text the grid
    // shows.
    EXPECT_EQ(window->FormsGrid().model()->data(window->FormsGrid().model()->index(rows[1], 4), Qt::DisplayRole),
              "Übersetzt");
    EXPECT_EQ(Row(rows[2]).Cells[3], "0");
    EXPECT_EQ(Row(rows[3]).Cells[3], "0");
    EXPECT_EQ(Row(translated).Cells[3], "1");
    EXPECT_EQ(Row(translated).Cells[4], "Demo-Bestellungen");
}

TEST_F(AutoTranslateCommandsTest, SkipOnEveryRowVisitsEachOnceAndChangesNothing) {
    const std::vector<int> rows = OfferedRows(3);
    // Ten skips are more than the rows offered, so the dialog count alone shows each row was asked
    // once.
    for (size_t i = 0; i < 10; ++i) questions.DialogHandlers.push_back(Press("btnSkip"));
    window->Action("AutoTranslateAllAction")->trigger();
    EXPECT_EQ(questions.Dialogs.size(), rows.size());
    for (int row : rows) EXPECT_EQ(Row(row).Cells[3], "0");
}

TEST_F(AutoTranslateCommandsTest, CurrentItemShowsTheProposalsAndTakesTheFirstOnTranslate) {
    const int row = OfferedRows(1).front();
    // A Swiss German entry (0x0807) is listed for the German target after the German one; the edit
    // starts with the first entry, which OK takes.
    data->TranslationHistory.AddTranslation(Row(row).Cells[2], "second", 0x0807);
    window->FormsGrid().SetCurrentRow(row);
    QStringList shown;
    questions.DialogHandlers.push_back([&shown](QDialog& dialog) {
        auto& form = dynamic_cast<TfrmAutoTranslate&>(dialog);
        for (int i = 0; i < form.ctlKnownTranslations->count(); ++i) shown << form.ctlKnownTranslations->item(i)->text();
        shown << form.ctlTranslation->text() << form.FieldNameEdit->text() << form.windowTitle();
        form.btnOK()->click();
        return true;
    });
    window->Action("AutoTranslateItemAction")->trigger();
    const QString known = QString::fromStdString("known " + std::to_string(row));
    EXPECT_EQ(shown, (QStringList{known, "second", known, QString::fromStdString(Row(row).Cells[0]), "Auto Translation"}));
    EXPECT_EQ(Row(row).Cells[3], "1");
    EXPECT_EQ(Row(row).Cells[4], Utf8(known));
}

TEST_F(AutoTranslateCommandsTest, ItemEditorPutsTheTakenProposalIntoItsMemoAndTheItemChangesOnlyWithOK) {
    const int row = OfferedRows(1).front();
    window->FormsGrid().SetCurrentRow(row);
    QStringList offeredFor;
    QString memo;
    // The editor's "AutoTranslate..." runs the proposal dialog nested in the editor's own.
    auto editAndAutoTranslate = [&](bool confirmEditor) {
        return [&, confirmEditor](QDialog& dialog) {
            auto& editor = dynamic_cast<TItemEditorForm&>(dialog);
            // push_front puts this handler first, so the proposal dialog opened while the editor's
            // handler runs gets it before anything else queued.
            questions.DialogHandlers.push_front([&](QDialog& proposals) {
                auto& form = dynamic_cast<TfrmAutoTranslate&>(proposals);
                offeredFor << form.FieldNameEdit->text() << form.ctlOriginal->text();
                return Press("btnOK", "Übersetzt")(proposals);
            });
            editor.AutoTranslateButton->click();
            // Read after the nested dialog has closed, so the memo shows what that dialog took.
            memo = editor.TranslatedValueEdit->toPlainText();
            return confirmEditor;
        };
    };
    const std::string before = Row(row).Cells[4];
    questions.DialogHandlers = {editAndAutoTranslate(false)};
    window->Action("EditItemAction")->trigger();
    EXPECT_EQ(questions.Dialogs, (std::vector<QString>{"ItemEditorForm", "frmAutoTranslate"}));
    EXPECT_EQ(offeredFor, (QStringList{QString::fromStdString(Row(row).Cells[0]), QString::fromStdString(Row(row).Cells[2])}));
    EXPECT_EQ(memo, "Übersetzt");
    // Rejecting the editor must also keep the state "0".
    EXPECT_EQ(Row(row).Cells[4], before) << "a cancelled editor changes nothing";
    EXPECT_EQ(Row(row).Cells[3], "0");

    questions.DialogHandlers = {editAndAutoTranslate(true)};
    window->Action("EditItemAction")->trigger();
    EXPECT_EQ(Row(row).Cells[3], "1");
    EXPECT_EQ(window->FormsGrid().model()->data(window->FormsGrid().model()->index(row, 4), Qt::DisplayRole), "Übersetzt");
}

TEST_F(AutoTranslateCommandsTest, DialogCopiesAClickedEntryAndADoubleClickTranslates) {
    TfrmAutoTranslate form(1252, 1252);
    // Each proposal is {exact, score, source, translation}; the first exact entry fills the edit,
    // and translations are given in code page 1252.
    form.SetItem("Caption", "Open", {{true, 100, "Open", "\xD6" "ffnen"}, {true, 100, "Open", "Aufmachen"}});
    EXPECT_EQ(form.ctlOriginal->text(), "Open");
    EXPECT_EQ(form.GetTranslation(), "\xD6" "ffnen");
    QListWidgetItem* second = form.ctlKnownTranslations->item(1);
    // A single click copies the entry into the edit but leaves the result at Close; only a double
    // click sets Translate.
    emit form.ctlKnownTranslations->itemClicked(second);
    EXPECT_EQ(form.ctlTranslation->text(), "Aufmachen");
    EXPECT_EQ(form.Result(), TAutoTranslateResult::Close);
    form.ctlTranslation->clear();
    emit form.ctlKnownTranslations->itemDoubleClicked(second);
    EXPECT_EQ(form.ctlTranslation->text(), "Aufmachen");
    EXPECT_EQ(form.Result(), TAutoTranslateResult::Translate);
    // An empty proposal list clears the edit.
    form.SetItem("Caption", "Open", {});
    EXPECT_EQ(form.ctlTranslation->text(), "");
}


TEST(TfrmAutoTranslateTest, ListsFuzzyProposalsWithScoresBelowTheExactOnesAndTakesAChosenOne) {
    TfrmAutoTranslate form(1252, 1252);
    // Exact entries go to the list of known translations; fuzzy ones go to the tree as "score %",
    // translation and source, in the order given.
    form.SetItem("Caption", "Save changes?",
                 {{true, 100, "Save changes?", "\xC4nderungen speichern?"},
                  {false, 92, "Save the changes?", "Die \xC4nderungen speichern?"},
                  {false, 75, "Save all changes now?", "Jetzt alle \xC4nderungen speichern?"}});
    ASSERT_EQ(form.ctlKnownTranslations->count(), 1);
    EXPECT_EQ(form.ctlKnownTranslations->item(0)->text(), "\u00C4nderungen speichern?");
    ASSERT_EQ(form.ctlFuzzyMatches->topLevelItemCount(), 2);
    const auto row = [&](int index) {
        const QTreeWidgetItem* item = form.ctlFuzzyMatches->topLevelItem(index);
        return QStringList{item->text(0), item->text(1), item->text(2)};
    };
    EXPECT_EQ(row(0), (QStringList{"92 %", "Die \u00C4nderungen speichern?", "Save the changes?"}));
    EXPECT_EQ(row(1), (QStringList{"75 %", "Jetzt alle \u00C4nderungen speichern?", "Save all changes now?"}));
    EXPECT_EQ(form.ctlTranslation->text(), "\u00C4nderungen speichern?");
    // The fill controls stay hidden until SetFuzzyFill is called.
    EXPECT_TRUE(form.chkFillFuzzy->isHidden()) << "filling belongs to the walk over all items";
    EXPECT_TRUE(form.edtFillMinimum->isHidden());

    emit form.ctlFuzzyMatches->itemClicked(form.ctlFuzzyMatches->topLevelItem(1), 0);
    EXPECT_EQ(form.GetTranslation(), "Jetzt alle \xC4nderungen speichern?");
    EXPECT_EQ(form.Result(), TAutoTranslateResult::Close);
    emit form.ctlFuzzyMatches->itemDoubleClicked(form.ctlFuzzyMatches->topLevelItem(0), 1);
    EXPECT_EQ(form.GetTranslation(), "Die \xC4nderungen speichern?");
    EXPECT_EQ(form.Result(), TAutoTranslateResult::Translate);

    // Fuzzy proposals alone: the best one waits in the edit.
    form.SetItem("Caption", "Save changes?", {{false, 92, "Save the changes?", "Die \xC4nderungen speichern?"}});
    EXPECT_EQ(form.ctlKnownTranslations->count(), 0);
    EXPECT_EQ(form.ctlTranslation->text(), "Die \u00C4nderungen speichern?");

    // Shows the fill controls unchecked; the minimum is disabled until the box is checked and
    // shows the given 85.
    form.SetFuzzyFill({false, 85});
    EXPECT_FALSE(form.chkFillFuzzy->isHidden());
    EXPECT_FALSE(form.chkFillFuzzy->isChecked());
    EXPECT_FALSE(form.edtFillMinimum->isEnabled());
    EXPECT_EQ(form.edtFillMinimum->text(), "85 %");
    form.chkFillFuzzy->setChecked(true);
    EXPECT_TRUE(form.edtFillMinimum->isEnabled());
    // A value of 40 comes back as 70.
    form.edtFillMinimum->setValue(40);
    EXPECT_EQ(form.GetFuzzyFill().Enabled, true);
    EXPECT_EQ(form.GetFuzzyFill().Minimum, 70) << "no fill below the least score of a fuzzy match";
}

// The memory gets the far match first, yet the dialog lists the close one first because fuzzy
// matches sort by score, best first; the exact entry stays in its own list.
TEST_F(AutoTranslateCommandsTest, CurrentItemOffersFuzzyMatchesBestFirstBelowTheExactOnes) {
    const int row = PlainRows(1).front();
    const std::string original = Row(row).Cells[2];
    const auto [close, closeScore] = Lengthened(row, "!");
    const auto [far, farScore] = Lengthened(row, " ok");
    ASSERT_GT(closeScore, farScore);
    ASSERT_GE(farScore, 70);
    data->TranslationHistory.AddTranslation(far, "weit", kGerman);
    data->TranslationHistory.AddTranslation(original, "genau", kGerman);
    data->TranslationHistory.AddTranslation(close, "nah", kGerman);
    window->FormsGrid().SetCurrentRow(row);
    QStringList known;
    std::vector<QStringList> fuzzy;
    questions.DialogHandlers.push_back([&](QDialog& dialog) {
        auto& form = dynamic_cast<TfrmAutoTranslate&>(dialog);
        for (int i = 0; i < form.ctlKnownTranslations->count(); ++i) known << form.ctlKnownTranslations->item(i)->text();
        for (int i = 0; i < form.ctlFuzzyMatches->topLevelItemCount(); ++i) fuzzy.push_back(ListRow(*form.ctlFuzzyMatches, i));
        // Clicking the second fuzzy row copies the far match's translation, which OK then takes,
        // so the row becomes translated with "weit".
        emit form.ctlFuzzyMatches->itemClicked(form.ctlFuzzyMatches->topLevelItem(1), 0);
        form.btnOK()->click();
        return true;
    });
    window->Action("AutoTranslateItemAction")->trigger();
    EXPECT_EQ(known, QStringList{"genau"});
    EXPECT_EQ(fuzzy, (std::vector<QStringList>{
                         {QString("%1 %").arg(closeScore), "nah", QString::fromStdString(close)},
                         {QString("%1 %").arg(farScore), "weit", QString::fromStdString(far)}}));
    EXPECT_EQ(Row(row).Cells[3], "1") << "a proposal the user takes is translated";
    EXPECT_EQ(Row(row).Cells[4], "weit");
}

TEST_F(AutoTranslateCommandsTest, ItemEditorListsTheMatchesAndTakesOneIntoItsMemo) {
    const std::vector<int> rows = PlainRows(2);
    ASSERT_EQ(rows.size(), 2u);
    const int row = rows[0];
    const std::string original = Row(row).Cells[2];
    const auto [close, closeScore] = Lengthened(row, "!");
    data->TranslationHistory.AddTranslation(close, "nah", kGerman);
    data->TranslationHistory.AddTranslation(original, "genau", kGerman);
    window->FormsGrid().SetCurrentRow(row);
    std::vector<QStringList> listed;
    QString memo;
    questions.DialogHandlers.push_back([&](QDialog& dialog) {
        auto& editor = dynamic_cast<TItemEditorForm&>(dialog);
        for (int i = 0; i < editor.lvMemoryMatches->topLevelItemCount(); ++i)
            listed.push_back(ListRow(*editor.lvMemoryMatches, i));
        // Selects the fuzzy match in the second row; TakeMatch copies its translation into the
        // memo, and accepting the editor stores it.
        editor.lvMemoryMatches->setCurrentItem(editor.lvMemoryMatches->topLevelItem(1));
        editor.TakeMatchButton->click();
        memo = editor.TranslatedValueEdit->toPlainText();
        return true;
    });
    window->Action("EditItemAction")->trigger();
    // The exact entry is listed first at 100 %, then the fuzzy match with its computed score.
    EXPECT_EQ(listed, (std::vector<QStringList>{{"100 %", "genau", QString::fromStdString(original)},
                                                {QString("%1 %").arg(closeScore), "nah", QString::fromStdString(close)}}));
    EXPECT_EQ(memo, "nah");
    EXPECT_EQ(Row(row).Cells[4], "nah");
    EXPECT_EQ(Row(row).Cells[3], "1");

    // A protected item offers nothing to take.
    TModuleHelper* module = window->Project().FindModule(window->CurrentModule());
    // A protected item offers no matches: the list stays empty and both the list and the take
    // button are disabled.
    module->Root->FindValue(Row(rows[1]).Cells[0])->SetState(tsProtected);
    data->TranslationHistory.AddTranslation(Row(rows[1]).Cells[2], "gesch\xFCtzt", kGerman);
    window->FormsGrid().SetCurrentRow(rows[1]);
    bool enabled = true;
    int count = -1;
    questions.DialogHandlers.push_back([&](QDialog& dialog) {
        auto& editor = dynamic_cast<TItemEditorForm&>(dialog);
        enabled = editor.lvMemoryMatches->isEnabled() || editor.TakeMatchButton->isEnabled();
        count = editor.lvMemoryMatches->topLevelItemCount();
        return false;
    });
    window->Action("EditItemAction")->trigger();
    EXPECT_FALSE(enabled);
    EXPECT_EQ(count, 0);
}

// "AutoTranslate (All)" on either store: the user turns filling on at a score between two
// items' best fuzzy matches; the one at or above it is filled unclear without a dialog, the one
// below is offered as before; the score is remembered for the next walk.
class AutoTranslateStoresTest : public AutoTranslateCommandsTest, public ::testing::WithParamInterface<StoreKind> {
protected:
    // The store is created before the base SetUp so that DatabaseLocation, overridden to read it,
    // has a store whenever the fixture asks; without a reachable store the test is skipped.
    void SetUp() override {
        store = std::make_unique<TestStore>(GetParam());
        if (!store->Available()) GTEST_SKIP() << kNoServer;
        AutoTranslateCommandsTest::SetUp();
    }
    std::string DatabaseLocation() override { return store->DatabaseLocation(); }
    std::unique_ptr<TestStore> store;
};

TEST_P(AutoTranslateStoresTest, AllFillsOnlyItemsWhoseBestFuzzyMatchReachesTheChosenScoreAsUnclear) {
    const std::vector<int> rows = PlainRows(4);
    ASSERT_EQ(rows.size(), 4u);
    const int exact = rows[0], above = rows[1], below = rows[2], none = rows[3];
    data->TranslationHistory.AddTranslation(Row(exact).Cells[2], "genau", kGerman);
    const auto [aboveSource, aboveScore] = Lengthened(above, "!");
    const std::string belowOriginal = Row(below).Cells[2];
    // Appending about a fifth of the original as '#' lowers the score: for ten characters, two are
    // added and 100 * 10 / 12 = 83, below the 90 that "!" gives.
    const auto [belowSource, belowScore] = Lengthened(below, std::string((belowOriginal.size() + 4) / 5, '#'));
    ASSERT_GE(belowScore, 70);
    ASSERT_LT(belowScore, aboveScore);
    data->TranslationHistory.AddTranslation(aboveSource, "darueber", kGerman);
    data->TranslationHistory.AddTranslation(belowSource, "darunter", kGerman);
    // One above the lower score: the above row, at 90 in the ten-character example, reaches 84 and
    // is filled, while the below row at 83 is offered.
    const int chosen = belowScore + 1;
    std::vector<QString> offered;
    // The first dialog, for the exact row, turns filling on at the chosen score and accepts; the
    // second, for the below row, skips. The above row is filled without a dialog and the none row
    // has no proposal.
    questions.DialogHandlers = {
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmAutoTranslate&>(dialog);
            offered.push_back(form.FieldNameEdit->text());
            EXPECT_FALSE(form.chkFillFuzzy->isHidden());
            EXPECT_FALSE(form.chkFillFuzzy->isChecked());
            // Filling starts at the default minimum of 70.
            EXPECT_EQ(form.edtFillMinimum->value(), 70);
            form.chkFillFuzzy->setChecked(true);
            form.edtFillMinimum->setValue(chosen);
            form.btnOK()->click();
            return true;
        },
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmAutoTranslate&>(dialog);
            offered.push_back(form.FieldNameEdit->text());
            return Press("btnSkip")(dialog);
        },
    };
    window->Action("AutoTranslateAllAction")->trigger();
    EXPECT_EQ(offered, (std::vector<QString>{QString::fromStdString(Row(exact).Cells[0]),
                                             QString::fromStdString(Row(below).Cells[0])}));
    EXPECT_EQ(Row(exact).Cells[3], "1");
    EXPECT_EQ(Row(exact).Cells[4], "genau");
    EXPECT_EQ(Row(above).Cells[3], "2") << "filled from a fuzzy match: unclear";
    EXPECT_EQ(Row(above).Cells[4], "darueber");
    EXPECT_EQ(Row(below).Cells[3], "0");
    EXPECT_EQ(Row(none).Cells[3], "0");
    // The closing message reports one item filled from a fuzzy match.
    EXPECT_EQ(questions.LastMessage(), ResFormat(TfrmAutoTranslate_SFilledFromFuzzyMatches, {1}));

    // The next walk starts with filling off at the remembered score; the unclear item and the
    // one below are offered.
    std::vector<int> minimums;
    // The second walk offers the unclear above row and the below row; each dialog must show
    // filling off with the remembered score.
    for (int i = 0; i < 2; ++i)
        questions.DialogHandlers.push_back([&](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmAutoTranslate&>(dialog);
            minimums.push_back(form.chkFillFuzzy->isChecked() ? -1 : form.edtFillMinimum->value());
            return Press("btnSkip")(dialog);
        });
    questions.Messages.clear();
    window->Action("AutoTranslateAllAction")->trigger();
    EXPECT_EQ(minimums, (std::vector<int>{chosen, chosen}));
    // With filling off, nothing is filled and no message appears.
    EXPECT_TRUE(questions.Messages.empty());
}

// Runs the fuzzy-fill walk once per store kind, each named by StoreKindName.
INSTANTIATE_TEST_SUITE_P(Stores, AutoTranslateStoresTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer::testing

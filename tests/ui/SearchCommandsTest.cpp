/*
 * Drives find and replace on the demo project in German, mostly on the resource strings page. They
 * run through the window's SearchAgain hook and its Find and Replace actions. Tests set the search
 * settings with Search, move the current row and run a step. They then check the current row,
 * translations, recorded messages and undo stack. SetUp resets those settings first, since every
 * test reads and writes the same object.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "tests/support/TestLanguages.h"
#include "ui/app/InstallItemTools.h"
#include "ui/dialogs/TfrmSearch.h"
#include "ui/shared/TSearchSettings.h"
#include "ui/workbench/TWorkbench.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"

namespace localizer::testing {
namespace {

class SearchCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The settings are shared between tests, so each one starts from defaults.
        SearchSettings() = {};
        InstallItemTools(*window, *data);
        Open();
        window->SwitchLanguage(kGerman);
        window->ShowPage(TMainPage::ResourceStrings);
    }
    TZRStringGrid& Strings() const { return window->ResourceStringGrid(); }
    // Column 1 holds the resource string's name on this page.
    int Row(const std::string& name) { return FindRow(Strings(), name, 1); }
    void Translate(const std::string& name, const QString& text) { ASSERT_TRUE(Type(Strings(), Row(name), text)); }
    std::string Translation(const std::string& name) {
        return window->Project().ResourceStrings.FindItem(-1, name)->Translation();
    }
    // Only writes the shared settings; nothing runs until SearchAgain or an action.
    void Search(const std::string& text, unsigned options, unsigned scope, bool replaceMode = false,
                const std::string& replacement = {}) {
        TSearchSettings& settings = SearchSettings();
        settings.SearchText = text;
        settings.Options = options;
        settings.Scope = scope;
        settings.ReplaceMode = replaceMode;
        settings.Replacement = replacement;
    }
};

TEST_F(SearchCommandsTest, FindOnTheCustomResourcesPageMovesTheResourceStringRow) {
    Translate("Orders_SStatusShipped", "Zebra versandt");
    Strings().SetCurrentRow(0);
    // The search starts from another page, yet the match is selected in the resource string grid.
    window->ShowPage(TMainPage::CustomResources);
    Search("zebra", 0, scTranslatedValue);
    window->Hooks.SearchAgain();
    EXPECT_EQ(Strings().CurrentRow(), Row("Orders_SStatusShipped"));
}

TEST_F(SearchCommandsTest, FindOnlyLooksIntoTheScopedColumns) {
    Translate("Orders_SStatusOpen", "Offen");
    Translate("Main_SUntitled", "Unbenannt: Open");
    Strings().SetCurrentRow(0);
    // "Offen" holds no "Open", so the whole-word, case-sensitive search lands on "Unbenannt:
    // Open".
    Search("Open", soWholeWords | soCaseSensitive, scTranslatedValue);
    window->Hooks.SearchAgain();
    EXPECT_EQ(Strings().CurrentRow(), Row("Main_SUntitled"));
    // Searching on from there in the name column finds "Open" inside Orders_SStatusOpen.
    Search("Open", soCaseSensitive, scPropertyName);
    window->Hooks.SearchAgain();
    EXPECT_EQ(Strings().CurrentRow(), Row("Orders_SStatusOpen")) << "a name column match";
}

TEST_F(SearchCommandsTest, ReplaceWithoutPromptReplacesEveryOccurrenceOfTheNextMatchingCell) {
    Translate("Main_SUntitled", "banana");
    Translate("Orders_SStatusOpen", "a");
    // Starting one row above makes Main_SUntitled the next cell searched.
    Strings().SetCurrentRow(Row("Main_SUntitled") - 1);
    Search("a", 0, scTranslatedValue, true, "aa");
    window->Hooks.SearchAgain();
    // Each of the three "a" in "banana" becomes "aa": b, aa, n, aa, n, aa.
    EXPECT_EQ(Translation("Main_SUntitled"), "baanaanaa");
    // The other matching cell is untouched, because one step replaces in one cell only.
    EXPECT_EQ(Translation("Orders_SStatusOpen"), "a");
    EXPECT_EQ(Strings().Row(Row("Main_SUntitled")).Cells[5], "baanaanaa");
    EXPECT_TRUE(questions.Messages.empty());
}

TEST_F(SearchCommandsTest, NoOnEveryPromptChangesNothingAndLeavesTheLastMatchCurrent) {
    const std::vector<std::string> names = {"Main_SUntitled", "Orders_SStatusOpen", "Main_STotal"};
    for (const std::string& name : names) Translate(name, "Quagga " + QString::fromStdString(name));
    Strings().SetCurrentRow(0);
    // No answers are scripted, so the questions object answers each prompt itself; the unchanged
    // translations below show every prompt was declined.
    Search("QUAGGA", soPromptOnReplace, scTranslatedValue, true, "Zebra");
    window->Hooks.SearchAgain();
    ASSERT_EQ(questions.Messages.size(), names.size());
    int last = -1;
    // Scans from row 1 round to row 0, the order a search starting after row 0 visits, so last
    // ends as the last match reached.
    for (size_t row = 1; row <= Strings().RowCount(); ++row) {
        const size_t wrapped = row % Strings().RowCount();
        if (Strings().Row(wrapped).Cells[5].starts_with("Quagga")) last = static_cast<int>(wrapped);
    }
    EXPECT_EQ(Strings().CurrentRow(), last);
    for (const std::string& name : names) EXPECT_EQ(Translation(name), "Quagga " + name);
    // Six '\r' characters split the prompt text into seven lines.
    EXPECT_EQ(questions.Messages[0].Text.count('\r'), 6);
    EXPECT_TRUE(questions.Messages[0].Text.startsWith("Do you want to replace"));
}

TEST_F(SearchCommandsTest, AllOnAPromptReplacesTheRestWithoutAsking) {
    for (const char* name : {"Main_SUntitled", "Orders_SStatusOpen", "Main_STotal"}) Translate(name, "Quagga");
    Search("Quagga", soPromptOnReplace, scTranslatedValue, true, "Zebra");
    // The first match gets No and the second gets All; the third is then replaced without a
    // question.
    questions.Answers = {TModalResult::mrNo, TModalResult::mrAll};
    window->Hooks.SearchAgain();
    ASSERT_EQ(questions.Messages.size(), 3u) << "two questions and what was replaced";
    int zebras = 0;
    for (const char* name : {"Main_SUntitled", "Orders_SStatusOpen", "Main_STotal"}) zebras += Translation(name) == "Zebra";
    EXPECT_EQ(zebras, 2);
    // Two occurrences in two items were replaced, the first match having been declined.
    EXPECT_EQ(questions.LastMessage(), "Occurrences replaced: 2\rItems changed: 2");
}

TEST_F(SearchCommandsTest, FindOpensTheFormOfAMatchInAnotherForm) {
    const TTranslationUnits& units = window->Workbench().Units();
    std::optional<size_t> target;
    // Takes the last unit with a value in a module other than the one shown.
    for (size_t i = 0; i < units.Count(); ++i)
        if (units.Unit(i).Value && units.Unit(i).Name.Module != window->CurrentModule()) target = i;
    ASSERT_TRUE(target);
    const TTranslationUnit& unit = units.Unit(*target);
    unit.Value->SetTranslation("Das Quokka");
    // Sync makes the workbench pick up the translation set on the value directly.
    window->Workbench().Sync();
    window->ShowPage(TMainPage::Forms);
    window->FormsGrid().SetCurrentRow(0);
    Search("QUOKKA", 0, scTranslatedValue);
    window->Hooks.SearchAgain();
    EXPECT_EQ(window->CurrentModule(), unit.Name.Module);
    EXPECT_EQ(window->ShownPage(), TMainPage::Forms);
    EXPECT_EQ(window->CurrentUnit(), target);
    EXPECT_TRUE(questions.Messages.empty());
    // Searching on wraps round the project back to the same item.
    window->Hooks.SearchAgain();
    EXPECT_EQ(window->CurrentUnit(), target);
}

TEST_F(SearchCommandsTest, NothingFoundIsSaidAndNothingMoves) {
    Strings().SetCurrentRow(2);
    Search("Okapi", 0, scPropertyName | scOriginalValue | scTranslatedValue);
    window->Hooks.SearchAgain();
    ASSERT_EQ(questions.Messages.size(), 1u);
    EXPECT_EQ(questions.LastMessage(), "Search text \"Okapi\" not found.");
    EXPECT_EQ(questions.Messages[0].Type, TMsgDlgType::mtInformation);
    // Replace all with no match gives the same message and changes nothing.
    Search("Okapi", soReplaceAll, scTranslatedValue, true, "Emu");
    window->Hooks.SearchAgain();
    EXPECT_EQ(questions.LastMessage(), "Search text \"Okapi\" not found.");
    EXPECT_EQ(window->ShownPage(), TMainPage::ResourceStrings);
    EXPECT_EQ(Strings().CurrentRow(), 2);
}

TEST_F(SearchCommandsTest, ReplaceAllAcrossFormsAndResourceStringsIsOneUndoStepKeepingTheLetterCase) {
    const TTranslationUnits& units = window->Workbench().Units();
    std::vector<TCHValue*> properties;  // in two forms
    std::string firstModule;
    for (size_t i = 0; i < units.Count() && properties.size() < 2; ++i) {
        const TTranslationUnit& unit = units.Unit(i);
        // Skips units without a value and, after the first pick, units of the first pick's module,
        // so the two properties lie in different modules.
        if (!unit.Value || (!properties.empty() && unit.Name.Module == firstModule)) continue;
        properties.push_back(unit.Value);
        firstModule = unit.Name.Module;
    }
    ASSERT_EQ(properties.size(), 2u);
    properties[0]->SetTranslation("Pedido nuevo");
    properties[1]->SetTranslation("PEDIDO y pedido");
    window->Workbench().Sync();
    Translate("Main_SOrderCount", "%d pedidos");
    Translate("OrderDlg_SEditOrderCaption", "Pedido %d");
    const int steps = window->Workbench().UndoStack().count();
    // There are five occurrences in four items: one each in "Pedido nuevo", "%d pedidos" and
    // "Pedido %d", and two in "PEDIDO y pedido".
    Search("pedido", soReplaceAll, scTranslatedValue, true, "encargo");
    window->Hooks.SearchAgain();
    // Capitalised and upper-case matches keep their case in the replacement.
    EXPECT_EQ(properties[0]->Translation(), "Encargo nuevo");
    EXPECT_EQ(properties[1]->Translation(), "ENCARGO y encargo");
    EXPECT_EQ(Translation("Main_SOrderCount"), "%d encargos");
    EXPECT_EQ(Translation("OrderDlg_SEditOrderCaption"), "Encargo %d");
    EXPECT_EQ(questions.LastMessage(), "Occurrences replaced: 5\rItems changed: 4");
    // The whole replace-all adds a single step to the undo stack.
    ASSERT_EQ(window->Workbench().UndoStack().count(), steps + 1);
    window->Workbench().UndoStack().undo();
    EXPECT_EQ(properties[0]->Translation(), "Pedido nuevo");
    EXPECT_EQ(properties[1]->Translation(), "PEDIDO y pedido");
    EXPECT_EQ(Translation("Main_SOrderCount"), "%d pedidos");
    EXPECT_EQ(Translation("OrderDlg_SEditOrderCaption"), "Pedido %d");
}

TEST_F(SearchCommandsTest, FindAndReplaceSkipWhatThePagesFiltersHide) {
    Translate("Main_SUntitled", "Gnu eins");
    Translate("Main_STotal", "Gnu zwei");
    window->Project().ResourceStrings.FindItem(-1, "Main_STotal")->SetState(tsUnclear);
    // Only unclear items pass the page's filter, so Main_SUntitled is hidden while Main_STotal is
    // shown.
    window->ItemPage(TMainPage::ResourceStrings).SetFilter({TStateFilter::sfUnclear, {}});
    Search("gnu", 0, scTranslatedValue);
    window->Hooks.SearchAgain();
    EXPECT_TRUE(SameItem(window->ItemPage(TMainPage::ResourceStrings).CurrentItem(),
                         window->Project().ResourceStrings.FindItem(-1, "Main_STotal")));
    Search("gnu", soReplaceAll, scTranslatedValue, true, "Yak");
    window->Hooks.SearchAgain();
    // The hidden item keeps its text under replace-all too.
    EXPECT_EQ(Translation("Main_SUntitled"), "Gnu eins");
    EXPECT_EQ(Translation("Main_STotal"), "Yak zwei");
}

TEST_F(SearchCommandsTest, TheDialogFillsFromAndStoresIntoTheSettings) {
    Translate("Orders_SStatusShipped", "Versandt");
    // Two history entries, which the dialog lists in its search combo.
    SearchSettings().History = {"eins", "zwei"};
    questions.DialogHandlers.push_back([](QDialog& dialog) {
        auto& search = dynamic_cast<TfrmSearch&>(dialog);
        EXPECT_EQ(search.windowTitle(), "Find");
        EXPECT_EQ(search.ctlSearchString->count(), 2);
        EXPECT_TRUE(search.ctlAsk->isChecked());
        EXPECT_TRUE(search.findChild<QGroupBox*>("grpScope")->isVisibleTo(&search));
        EXPECT_FALSE(search.ctlNewText->isVisibleTo(&search));
        EXPECT_FALSE(search.btnOK()->isEnabled()) << "no empty search text";
        search.ctlSearchString->setCurrentText("versandt");
        // Unchecking the original value leaves the name and translation in scope.
        search.ctlOriginalValue->setChecked(false);
        return true;
    });
    window->Action("FindAction")->trigger();
    EXPECT_EQ(Strings().CurrentRow(), Row("Orders_SStatusShipped"));
    const TSearchSettings& settings = SearchSettings();
    // The new search text is appended to the history.
    EXPECT_EQ(settings.History, (std::vector<std::string>{"eins", "zwei", "versandt"}));
    EXPECT_EQ(settings.Scope, scPropertyName | scTranslatedValue);
    EXPECT_FALSE(settings.ReplaceMode);
    EXPECT_TRUE(window->Action("SearchAgainAction")->isEnabled());

    questions.DialogHandlers.push_back([](QDialog& dialog) {
        auto& search = dynamic_cast<TfrmSearch&>(dialog);
        EXPECT_EQ(search.windowTitle(), "Replace");
        EXPECT_EQ(search.HelpContext(), 2);
        EXPECT_EQ(search.ctlSearchString->currentText(), "versandt");
        EXPECT_FALSE(search.findChild<QGroupBox*>("grpScope")->isVisibleTo(&search));
        EXPECT_TRUE(search.ctlNewText->isVisibleTo(&search));
        search.ctlNewText->setText(QString::fromUtf8("geschickt"));
        search.ctlAsk->setChecked(false);
        return true;
    });
    // Starting one row above makes the translated row the next one searched.
    Strings().SetCurrentRow(Row("Orders_SStatusShipped") - 1);
    window->Action("ReplaceAction")->trigger();
    EXPECT_EQ(Translation("Orders_SStatusShipped"), "Geschickt") << "the capital of Versandt kept";
    // The replace dialog switches the stored settings into replace mode.
    EXPECT_TRUE(SearchSettings().ReplaceMode);
}

}  // namespace
}  // namespace localizer::testing

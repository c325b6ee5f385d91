// The item pages: rows hold the model's items, sorting goes through the grid's proxy, and edits
// and item tools reach the item a shown row holds.
#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleOptionViewItem>

#include <memory>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TResourceStringsHelper.h"
#include "ui/dialogs/TItemEditorForm.h"
#include "ui/itemtools/EditItemCommand.h"
#include "ui/itemtools/SearchCommands.h"
#include "ui/pages/TItemView.h"
#include "ui/pages/TResourceStringsPage.h"
#include "ui/shared/TSearchSettings.h"
#include "ui/text/UiText.h"
#include "ui/workbench/TWorkbench.h"

namespace localizer::testing {
namespace {

// A resource-string page in its own grid, with the tools' view of it and nothing of the window.
class TStringsView : public TItemView {
public:
    // Builds the model first and fills the page once. Each item's original is "Text " plus its
    // name, so {9, "x"} reads "Text x". Every original therefore holds "Text", which the filter
    // cases rely on.
    explicit TStringsView(const std::vector<std::pair<int32_t, std::string>>& items)
        : strings_(nullptr), page_(new TResourceStringsPage(nullptr)), grid_(page_, &styles_, "ctlDRC", nullptr) {
        // With the grid as its Qt parent, the page allocated by new above is destroyed together
        // with the grid.
        page_->setParent(&grid_);
        page_->ShowIn(&grid_);
        // Typed translations become bytes in the same code page that TranslationCodePage reports,
        // so cells compare and sort by those bytes.
        page_->TranslationBytes = [](const QString& text) { return QStringToAnsi(1252, text); };
        for (const auto& [identifier, name] : items) strings_.AddItem(identifier, name).SetOriginal("Text " + name);
        // Rows come in the model's order; RefillModule runs the same Fill again.
        page_->Fill(strings_);
    }
    TItemPage* ShownItemPage() override { return page_; }
    TItemPage& ItemPage(TMainPage) override { return *page_; }
    int CurrentLanguage() const override { return 0x0407; }
    unsigned TranslationCodePage() const override { return 1252; }
    // No form module is shown, so the tools have only the page's rows to work on.
    TModuleHelper* ShownModule() override { return nullptr; }
    void RefillModule() override { page_->Fill(strings_); }
    QWidget* DialogParent() override { return &grid_; }
    // No language's items: the tools work on the page's rows.
    TWorkbench& Workbench() const override { return workbench_; }
    // Any tool that tries to jump to a unit fails the running test instead of moving anywhere.
    void GoToUnit(size_t) override { ADD_FAILURE() << "there are no units to go to"; }
    bool PassesFilters(const TCHValue&, const std::string&) override { return true; }

    // Mutable because the const Workbench() override hands out a non-const reference to it.
    mutable TWorkbench workbench_;
    TResourceStringsHelper strings_;
    TDisplayStyles styles_;
    TResourceStringsPage* page_;
    // Declared after page_ and styles_, so both exist when its constructor takes them; declared
    // earlier, it would receive an uninitialised pointer.
    TZRStringGrid grid_;

    // The identifiers of the shown rows, in order.
    std::string Shown() const {
        // Column 0 holds the identifier, and each is followed by one space, so three rows read "1
        // 2 3 ", trailing space included.
        std::string shown;
        for (size_t row = 0; row < grid_.RowCount(); ++row) shown += grid_.Cell(row, 0) + ' ';
        return shown;
    }
};

TEST(ItemSortTest, SortsByBytesStablyInTheShownOrderAndAgainAfterARefill) {
    // Two names repeat ("x" for 9 and 10, "y" for 100 and 8) so stability shows, and "X" sorts
    // before "x" by byte value.
    TStringsView view({{9, "x"}, {100, "y"}, {10, "x"}, {8, "y"}, {7, "X"}});
    EXPECT_EQ(view.Shown(), "9 100 10 8 7 ");
    struct Step {
        int Column;
        const char* Shown;
    };
    // Identifiers sort as text; names byte-wise ("X" < "x"); equal cells keep the order shown before.
    for (const Step& step : {Step{0, "10 100 7 8 9 "}, Step{1, "7 10 9 100 8 "}, Step{0, "10 100 7 8 9 "}}) {
        // Starting from "10 100 7 8 9 ", sorting column 1 puts 7 ("X") first. Then come the "x"
        // rows 10 and 9 and the "y" rows 100 and 8, each pair in its shown order.
        view.grid_.SortByColumn(step.Column);
        EXPECT_EQ(view.Shown(), step.Shown) << step.Column;
        EXPECT_EQ(view.grid_.SortColumn(), step.Column);
    }
    view.grid_.SortByColumn(1);
    // A refill sorts again by the same column; equal cells in the model's order.
    view.RefillModule();
    EXPECT_EQ(view.grid_.SortColumn(), 1);
    EXPECT_EQ(view.Shown(), "7 9 10 100 8 ");
}

TEST(ItemSortTest, TheCurrentCellStaysInItsShownRowAndEditsDoNotMoveRows) {
    // Model indices 0, 1, 2 hold identifiers 3, 1, 2, so the row showing identifier 1 belongs to
    // the model's Item(1).
    TStringsView view({{3, "c"}, {1, "a"}, {2, "b"}});
    view.grid_.SetCurrentRow(0);
    view.grid_.SortByColumn(1);
    EXPECT_EQ(view.grid_.CurrentRow(), 0);
    EXPECT_EQ(view.Shown(), "1 2 3 ");
    // Row 0 now shows identifier 1, so the typed text reaches strings_.Item(1), not the model's
    // first item.
    ASSERT_TRUE(view.grid_.Type(0, "zzz"));
    // Column 5 holds the translation: the two empty cells keep their order 2 3, and "zzz" follows
    // them.
    view.grid_.SortByColumn(5);
    EXPECT_EQ(view.Shown(), "2 3 1 ") << "the typed row sorts after the untranslated ones";
    EXPECT_EQ(view.strings_.Item(1).Translation(), "zzz");
}

// An item tool works on the current item of the page it is given: "Edit in Dialog" on a sorted page.
TEST(ItemToolTest, EditInDialogChangesTheItemOfTheCurrentShownRow) {
    ScriptedQuestions questions;
    TStringsView view({{30, "Zeta"}, {10, "Alpha"}, {20, "Mid"}});
    view.grid_.SortByColumn(1);
    view.page_->SelectRow(2);  // Zeta, the model's first item
    QString shownName;
    // The handler reads the name the dialog shows and writes a translation; returning true
    // accepts, which lets the command store it.
    questions.DialogHandlers.push_back([&](QDialog& dialog) {
        auto& editor = dynamic_cast<TItemEditorForm&>(dialog);
        shownName = editor.PropertyNameEdit->text();
        editor.TranslatedValueEdit->setPlainText("Zeta-DE");
        return true;
    });
    EditItemCommand(view, {});
    EXPECT_EQ(shownName, "Zeta");
    EXPECT_EQ(view.strings_.Item(0).Translation(), "Zeta-DE");
    EXPECT_EQ(view.strings_.Item(0).State(), tsTranslated);
    EXPECT_EQ(view.strings_.Item(1).Translation(), "");
    EXPECT_EQ(view.strings_.Item(2).Translation(), "");
    EXPECT_EQ(view.grid_.Row(2).Cells[5], "Zeta-DE");
}

TEST(ItemToolTest, FindSelectsTheShownRowOfTheMatchingItem) {
    TStringsView view({{30, "Zeta"}, {10, "Alpha"}, {20, "Mid"}});
    view.grid_.SortByColumn(1);
    view.page_->SelectRow(0);
    // SearchSettings is shared between tests, so this test copies it and puts it back once the
    // search has run.
    TSearchSettings& settings = SearchSettings();
    const TSearchSettings kept = settings;
    settings.SearchText = "Text Zeta";
    settings.Scope = scOriginalValue;
    settings.Options = 0;
    // From row 0 (Alpha), the match "Text Zeta" lies on shown row 2, which belongs to the model's
    // Item(0).
    RunFindStep(view);
    settings = kept;
    ASSERT_EQ(view.page_->CurrentRow(), 2);
    EXPECT_TRUE(SameItem(view.page_->CurrentItem(), TItemRef(&view.strings_.Item(0))));
}

// Items in every state: 1 and 4 untranslated, 2 translated, 3 unclear, 5 protected, 6 translated.
class TFilteredStrings : public TStringsView {
public:
    // Model index is identifier minus 1, so Item(1) is identifier 2 and Item(5) is identifier 6.
    // The states below are set after the base constructor has already filled the page.
    TFilteredStrings() : TStringsView({{1, "Alpha"}, {2, "Beta"}, {3, "Gamma"}, {4, "Delta"}, {5, "Eps"}, {6, "Zeta"}}) {
        strings_.Item(1).SetTranslation("Zweiter");
        strings_.Item(2).SetTranslation("Dritter");
        strings_.Item(2).SetState(tsUnclear);
        strings_.Item(4).SetState(tsProtected);
        strings_.Item(5).SetTranslation("Letzter GAMMA");
        // Only Item(3), identifier 4, counts as having findings, which the sfWithFindings case
        // shows as "4 ".
        page_->HasFindings = [this](const TItemRef& item) { return SameItem(item, &strings_.Item(3)); };
        // The rows were filled before these translations and states were set, so they are
        // refreshed to show them.
        page_->RefreshAll();
    }
    void Filter(TStateFilter state, const char* text = "") { page_->SetFilter({state, QString::fromUtf8(text)}); }
};

TEST(ItemFilterTest, TheStateAndTheTextFiltersShowTheMatchingRows) {
    TFilteredStrings view;
    struct Case {
        TStateFilter State;
        const char* Text;
        const char* Shown;
    };
    const Case cases[] = {
        {TStateFilter::sfAll, "", "1 2 3 4 5 6 "},
        {TStateFilter::sfUntranslated, "", "1 4 "},
        {TStateFilter::sfUnclear, "", "3 "},
        {TStateFilter::sfTranslated, "", "2 6 "},
        {TStateFilter::sfProtected, "", "5 "},
        {TStateFilter::sfWithFindings, "", "4 "},
        {TStateFilter::sfAll, "gAmMa", "3 6 "},          // the original of 3, the translation of 6
        {TStateFilter::sfAll, "zweiter", "2 "},          // a translation only
        {TStateFilter::sfTranslated, "GAMMA", "6 "},     // both at once
        {TStateFilter::sfUntranslated, "Zeta", ""},
        {TStateFilter::sfAll, "Text", "1 2 3 4 5 6 "},
    };
    for (const Case& c : cases) {
        view.Filter(c.State, c.Text);
        EXPECT_EQ(view.Shown(), c.Shown) << static_cast<int>(c.State) << " " << c.Text;
        // Every identifier here is one digit plus a space, so half the string's length is the row
        // count; for example, "1 4 " gives 2.
        EXPECT_EQ(view.page_->ShownRows(), std::string(c.Shown).size() / 2);
    }
}

TEST(ItemFilterTest, TheRowsOfAFilteredAndSortedGridHoldTheirItemsForEveryTool) {
    ScriptedQuestions questions;
    TFilteredStrings view;
    view.grid_.SortByColumn(5);  // by translation: the empty ones, 3 Dritter, 6 Letzter, 2 Zweiter
    // Only translations contain "er", so the filter leaves 3, 6 and 2 in the sort order; shown row
    // 1 is then identifier 6, the model's Item(5).
    view.Filter(TStateFilter::sfAll, "er");
    ASSERT_EQ(view.Shown(), "3 6 2 ");
    view.page_->SelectRow(1);
    EXPECT_TRUE(SameItem(view.page_->CurrentItem(), &view.strings_.Item(5)));
    ASSERT_TRUE(view.page_->Type(2, "Zweiter!"));
    EXPECT_EQ(view.strings_.Item(1).Translation(), "Zweiter!");
    QString edited;
    questions.DialogHandlers.push_back([&](QDialog& dialog) {
        edited = dynamic_cast<TItemEditorForm&>(dialog).PropertyNameEdit->text();
        // Returning false cancels the dialog; the test only looks at which item it was opened for.
        return false;
    });
    EditItemCommand(view, {});
    EXPECT_EQ(edited, "Zeta");
    EXPECT_FALSE(view.page_->ShownRowOf(&view.strings_.Item(0)).has_value()) << "a hidden item has no shown row";
    // A filter that still shows the current item keeps it current; one that hides it makes the first row current.
    view.Filter(TStateFilter::sfTranslated, "er");
    EXPECT_TRUE(SameItem(view.page_->CurrentItem(), &view.strings_.Item(5)));
    // Only identifier 3 is unclear, and the current item 6 is hidden, so row 0 becomes current and
    // holds Item(2).
    view.Filter(TStateFilter::sfUnclear);
    EXPECT_EQ(view.page_->CurrentRow(), 0);
    EXPECT_TRUE(SameItem(view.page_->CurrentItem(), &view.strings_.Item(2)));
    // Sorting a filtered grid sorts the rows shown; clearing the filter shows all in the sort order.
    view.Filter(TStateFilter::sfAll, "a");
    view.grid_.SortByColumn(1);
    EXPECT_EQ(view.Shown(), "1 2 4 3 6 ");
    view.Filter(TStateFilter::sfAll);
    EXPECT_EQ(view.Shown(), "1 2 4 5 3 6 ") << "rows shown again take their places in the sort order";
}

TEST(ItemFilterTest, AnEditDoesNotHideARowUntilTheFilterIsSetAgain) {
    TFilteredStrings view;
    view.Filter(TStateFilter::sfUntranslated);
    ASSERT_EQ(view.Shown(), "1 4 ");
    // Typing into row 0 translates identifier 1, which would no longer pass the untranslated
    // filter if it were applied again.
    ASSERT_TRUE(view.page_->Type(0, "Erster"));
    EXPECT_EQ(view.Shown(), "1 4 ") << "the row being worked on stays";
    view.Filter(TStateFilter::sfAll);
    view.Filter(TStateFilter::sfUntranslated);
    EXPECT_EQ(view.Shown(), "4 ");
}

TEST(ItemFilterTest, RevealingAnItemTheFilterHidesClearsTheFilter) {
    TFilteredStrings view;
    view.Filter(TStateFilter::sfTranslated, "zw");
    // Identifier 2 translates as "Zweiter" and passes both parts of the filter, so revealing it
    // changes nothing.
    EXPECT_TRUE(view.page_->RevealItem(&view.strings_.Item(1)));
    EXPECT_EQ(view.page_->Filter(), (TItemFilter{TStateFilter::sfTranslated, "zw"})) << "shown: nothing to clear";
    // Identifier 1 is untranslated and hidden; revealing it clears the filter and makes it
    // current.
    EXPECT_TRUE(view.page_->RevealItem(&view.strings_.Item(0)));
    EXPECT_TRUE(view.page_->Filter().LetsAllThrough());
    EXPECT_TRUE(SameItem(view.page_->CurrentItem(), &view.strings_.Item(0)));
    view.Filter(TStateFilter::sfUnclear);
    TResourceStringsHelper other(nullptr);
    EXPECT_FALSE(view.page_->RevealItem(&other.AddItem(9, "Other"))) << "not an item of the page";
    EXPECT_EQ(view.page_->Filter().State, TStateFilter::sfUnclear);
}

using ItemPagesTest = MainWindowFixture;

// Types through the grid's own editor into a shown row of a sorted grid.
bool TypeWithEditor(TZRStringGrid& grid, int row, const QString& text) {
    // The index comes from the view's model(), so row counts shown rows, as in a sorted grid; the
    // column comes from the grid's own Model().
    const QModelIndex cell = grid.model()->index(row, grid.Model().EditableColumn());
    QStyleOptionViewItem option;
    // The delegate's editor gets the viewport as parent and a default style option; the unique_ptr
    // deletes it when the function returns.
    const std::unique_ptr<QWidget> editor(grid.itemDelegate()->createEditor(grid.viewport(), option, cell));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    if (!line) return false;
    line->setText(text);
    grid.itemDelegate()->setModelData(line, grid.model(), cell);
    // Reading the cell back, compared as UTF-8, confirms the text reached the shown row.
    return grid.Cell(static_cast<size_t>(row), grid.Model().EditableColumn()) == Utf8(text);
}

TEST_F(ItemPagesTest, TypingInASortedGridChangesTheItemOfTheShownRow) {
    Open();
    window->SwitchLanguage(0x0407);
    window->SelectModule(Module("Main.DFM"));
    struct Case {
        TMainPage Page;
        int SortColumn, NameColumn;
        const char* Name;
    };
    for (const Case& test : {Case{TMainPage::Forms, 2, 0, "MainForm.Caption"},
                             Case{TMainPage::ResourceStrings, 2, 1, "Main_SUntitled"}}) {
        window->ShowPage(test.Page);
        TZRStringGrid& grid = *window->VisibleGrid();
        // Emits the header's click signal for the column, as a click would, instead of calling
        // SortByColumn.
        emit grid.HeaderClicked(test.SortColumn);
        const int row = FindRow(grid, test.Name, static_cast<size_t>(test.NameColumn));
        ASSERT_GE(row, 0) << test.Name;
        // SourceRow maps the shown row to its model row. If the sort had left the row in place,
        // typing would not show that edits go through that mapping.
        ASSERT_NE(grid.SourceRow(static_cast<size_t>(row)), static_cast<size_t>(row)) << "the sort moved the row";
        ASSERT_TRUE(TypeWithEditor(grid, row, "Sortiert getippt")) << test.Name;
        EXPECT_EQ(grid.Cell(static_cast<size_t>(row), test.NameColumn), test.Name);
    }
    TModuleHelper* module = window->Project().FindModule(Module("Main.DFM"));
    EXPECT_EQ(module->Root->FindValue("MainForm.Caption")->Translation(), "Sortiert getippt");
    std::vector<std::string> typed;
    for (size_t i = 0; i < window->Project().ResourceStrings.Count(); ++i)
        if (window->Project().ResourceStrings.Item(i).Translation() == "Sortiert getippt")
            typed.push_back(window->Project().ResourceStrings.Item(i).Name());
    EXPECT_EQ(typed, std::vector<std::string>{"Main_SUntitled"});
}

}  // namespace
}  // namespace localizer::testing

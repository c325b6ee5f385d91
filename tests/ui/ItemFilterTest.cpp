// The filters above the item grids of the main window: the findings of the checks, the keyboard,
// each page's own filter, and the items the workbench goes to.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <set>

#include "MainWindowFixture.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/project/TResourceStrListItem.h"
#include "tests/support/TestLanguages.h"
#include "ui/pages/TItemFilterBar.h"
#include "ui/text/UiText.h"
#include "ui/workbench/TTranslationEditorPane.h"
#include "ui/workbench/TWorkbench.h"

namespace localizer::testing {
namespace {

class ItemFilterWindowTest : public MainWindowFixture {
protected:
    // Each test starts with the project open, German chosen and ShowActive true.
    void SetUp() override {
        MainWindowFixture::SetUp();
        Open();
        window->SwitchLanguage(kGerman);
        ASSERT_TRUE(ShowActive());
    }
    TItemFilterBar& Bar(TMainPage page) {
        window->ShowPage(page);
        // The bar is looked up among the children of the visible grid's parent, so the page is
        // shown first; the pointer is dereferenced without a check.
        return *window->VisibleGrid()->parentWidget()->findChild<TItemFilterBar*>();
    }
    // The names of the resource strings shown, in order.
    std::vector<std::string> ShownStrings() {
        // Column 1 holds each string's name, and only rows that pass the filter are in the grid.
        std::vector<std::string> names;
        for (size_t row = 0; row < window->ResourceStringGrid().RowCount(); ++row)
            names.push_back(window->ResourceStringGrid().Cell(row, 1));
        return names;
    }
    TResourceStrListItem& String(const std::string& name) { return *window->Project().ResourceStrings.FindItem(-1, name); }
    void Press(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&target, static_cast<Qt::Key>(key), modifiers);
        // Processing events lets the handlers a key starts, such as filtering or focus changes,
        // run before the test checks their effect.
        QApplication::processEvents();
    }
};

TEST_F(ItemFilterWindowTest, WithWarningsShowsTheItemsTheChecksFoundSomethingIn) {
    TItemFilterBar& bar = Bar(TMainPage::ResourceStrings);
    const int row = FindRow(window->ResourceStringGrid(), "Main_SSaved", 1);
    // Dropping the %s of the original gives the checks something to find.
    ASSERT_TRUE(Type(window->ResourceStringGrid(), row, "Gespeichert"));  // without its %s
    bar.StateBox().setCurrentIndex(bar.StateBox().findText("With warnings"));
    const std::vector<std::string> shown = ShownStrings();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Main_SSaved"), shown.end());
    // Exactly the strings the workbench has findings for.
    std::set<std::string> withFindings;
    const TTranslationUnits& units = window->Workbench().Units();
    // Only units backed by a resource string count, matching the items of this page.
    for (size_t i = 0; i < units.Count(); ++i)
        if (units.Unit(i).String && window->Workbench().Findings().HasFindings(i))
            withFindings.insert(units.Unit(i).String->Name());
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), withFindings);
    EXPECT_LT(shown.size(), window->Project().ResourceStrings.Count());
    // The string mended, its row stays until the filter is chosen again.
    ASSERT_TRUE(Type(window->ResourceStringGrid(), FindRow(window->ResourceStringGrid(), "Main_SSaved", 1), "Gespeichert %s"));
    // The filter is not applied again after an edit, so the mended row does not vanish from under
    // the cursor.
    EXPECT_EQ(ShownStrings(), shown);
    // Choosing another state and then "With warnings" again runs the filter anew, and this time
    // the mended string is left out.
    bar.StateBox().setCurrentIndex(0);
    bar.StateBox().setCurrentIndex(bar.StateBox().findText("With warnings"));
    const std::vector<std::string> after = ShownStrings();
    EXPECT_EQ(std::find(after.begin(), after.end(), "Main_SSaved"), after.end());
}

TEST_F(ItemFilterWindowTest, CtrlShiftFTypesIntoTheFilterOfTheShownPageAndEscapeClearsIt) {
    TItemFilterBar& strings = Bar(TMainPage::ResourceStrings);
    window->ResourceStringGrid().setFocus();
    Press(window->ResourceStringGrid(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), &strings.TextBox());
    QTest::keyClicks(&strings.TextBox(), "ORDER %D");
    // Text typed into the box filters the grid at once, leaving these three strings.
    EXPECT_EQ(ShownStrings(), (std::vector<std::string>{"Main_SConfirmDelete", "OrderDlg_SEditOrderCaption",
                                                         "Orders_SOrderNotFound"}));
    // Each page keeps its own filter while the window is open, the forms page across forms.
    TItemFilterBar& forms = Bar(TMainPage::Forms);
    EXPECT_TRUE(forms.TextBox().text().isEmpty());
    forms.StateBox().setCurrentIndex(forms.StateBox().findText("Untranslated"));
    // With "Untranslated" chosen, every row of every form holds an untranslated item, so the
    // choice holds across modules.
    for (const TModuleListEntry& entry : window->Project().Modules()) {
        window->SelectModule(entry.Path);
        for (size_t row = 0; row < window->FormsGrid().RowCount(); ++row)
            EXPECT_EQ(TranslationState(window->ItemPage(TMainPage::Forms).Item(row)), tsUntranslated) << entry.Path;
    }
    EXPECT_EQ(forms.StateBox().currentText(), "Untranslated");
    Bar(TMainPage::ResourceStrings);
    // Back on the strings page, its filter text and its three rows are as they were left.
    EXPECT_EQ(strings.TextBox().text(), "ORDER %D");
    EXPECT_EQ(ShownStrings().size(), 3u);

    strings.TextBox().setFocus();
    // The first Escape clears the text and shows every string while the box keeps the focus; a
    // second Escape on the empty box moves the focus to the grid.
    Press(strings.TextBox(), Qt::Key_Escape);
    EXPECT_TRUE(strings.TextBox().text().isEmpty());
    EXPECT_EQ(ShownStrings().size(), window->Project().ResourceStrings.Count());
    EXPECT_EQ(QApplication::focusWidget(), &strings.TextBox());
    Press(strings.TextBox(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), &window->ResourceStringGrid()) << "an empty filter gives the grid the focus";
}

TEST_F(ItemFilterWindowTest, GoingToAnItemTheFilterHidesClearsTheFilter) {
    TItemFilterBar& bar = Bar(TMainPage::ResourceStrings);
    for (size_t i = 0; i < window->Project().ResourceStrings.Count(); ++i)
        window->Project().ResourceStrings.Item(i).SetState(tsTranslated);
    String("Orders_SStatusOpen").SetState(tsUntranslated);
    window->Workbench().Sync();
    bar.StateBox().setCurrentIndex(bar.StateBox().findText("Translated"));
    const std::vector<std::string> shown = ShownStrings();
    ASSERT_EQ(std::count(shown.begin(), shown.end(), "Orders_SStatusOpen"), 0);
    // Moving the selection to another row first means going to the unit has to change the current
    // item.
    window->ResourceStringGrid().SetCurrentRow(0);
    window->GoToUnit(*window->Workbench().Units().FindString(&String("Orders_SStatusOpen")));
    // Going to an item the filter hides resets the filter to "All items" so that the item can be
    // selected.
    EXPECT_EQ(bar.StateBox().currentText(), "All items");
    EXPECT_TRUE(SameItem(window->ItemPage(TMainPage::ResourceStrings).CurrentItem(), &String("Orders_SStatusOpen")));
}

TEST_F(ItemFilterWindowTest, TextTypedInTheEditorIsStoredWhenTheFilterHidesItsItem) {
    QPlainTextEdit& editor = window->EditorPane().TranslationEdit();
    // Selects an item and replaces the editor's text with typed text. It then types a filter that
    // matches nothing, so the item leaves the grid while its text is still in the editor, and that
    // text must still reach the item.
    const auto typeInto = [&](TMainPage page, const TItemRef& item, const char* text) {
        TItemFilterBar& bar = Bar(page);
        ASSERT_TRUE(window->ItemPage(page).SelectItem(item));
        editor.setFocus();
        editor.selectAll();
        QTest::keyClicks(&editor, text);
        bar.TextBox().setText("Quagga");
        EXPECT_EQ(window->VisibleGrid()->RowCount(), 0u);
    };
    const int steps = window->Workbench().UndoStack().count();
    typeInto(TMainPage::ResourceStrings, &String("Main_SUntitled"), "Ohne Titel");
    EXPECT_EQ(String("Main_SUntitled").Translation(), "Ohne Titel");
    EXPECT_EQ(String("Main_SUntitled").State(), tsTranslated);
    // Taken from the Forms page before its filter is changed.
    const TItemRef property = window->ItemPage(TMainPage::Forms).Item(0);
    typeInto(TMainPage::Forms, property, "Getippt");
    EXPECT_EQ(std::get<TFormItem>(property).Value->Translation(), "Getippt");
    // Each edit adds one undo step of its own.
    EXPECT_EQ(window->Workbench().UndoStack().count(), steps + 2) << "each is a change of its own";
}

TEST_F(ItemFilterWindowTest, PagesOfFilesOfferTheStatesTheyHave) {
    for (TMainPage page : {TMainPage::CustomResources, TMainPage::Version}) {
        QComboBox& states = Bar(page).StateBox();
        QStringList offered;
        for (int i = 0; i < states.count(); ++i) offered << states.itemText(i);
        // The pages of files offer only three states, while the Forms page offers six.
        EXPECT_EQ(offered, (QStringList{"All items", "Untranslated", "Translated"}));
    }
    EXPECT_EQ(Bar(TMainPage::Forms).StateBox().count(), 6);
}

}  // namespace
}  // namespace localizer::testing

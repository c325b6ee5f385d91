#include <QDockWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MainWindowFixture.h"
#include "env/TranslatorRegistry.h"
#include "memory/DatabaseLocation.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TComponentHelper.h"
#include "model/project/TResourceStrListItem.h"
#include "ui/app/InstallItemTools.h"
#include "ui/text/UiText.h"
#include "ui/workbench/TSuggestionPane.h"
#include "ui/workbench/TTranslationEditorPane.h"
#include "ui/workbench/TWorkbench.h"
#include "tests/support/TestLanguages.h"

namespace localizer::testing {
namespace {


// Two memo lines of the demo's order dialog share their original.
constexpr const char* kSharedOriginal = "Deliver between 8 and 12 o'clock.";

class SuggestionPaneTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        const std::string dialog = InProject("OrderDlg.dfm");
        std::ifstream in(dialog, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::string form = text.str();
        const size_t line = form.find("'Ring twice.'");
        ASSERT_NE(line, std::string::npos);
        form.replace(line, 13, "'Deliver between 8 and 12 o''clock.'");
        std::ofstream(dialog, std::ios::binary) << form;
        InstallItemTools(*window, *data);
        Open();
        window->SwitchLanguage(kGerman);
        ASSERT_TRUE(ShowActive());
    }

    const TTranslationUnits& Units() { return window->Workbench().Units(); }
    TSuggestionPane& Pane() { return window->SuggestionPane(); }
    QPlainTextEdit& Editor() { return window->EditorPane().TranslationEdit(); }
    // The form items whose original is the text, in list order.
    std::vector<size_t> ItemsWithOriginal(const std::string& original) {
        std::vector<size_t> found;
        for (size_t i = 0; i < Units().Count(); ++i)
            if (Units().Unit(i).Value && Units().Unit(i).Value->Original() == original) found.push_back(i);
        return found;
    }
    // Shows the item and waits until its suggestions are looked up.
    void Select(size_t unit) {
        window->GoToUnit(unit);
        for (int i = 0; i < 200 && Pane().Waiting(); ++i) QTest::qWait(10);
        ASSERT_FALSE(Pane().Waiting());
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }
    // A unit of the order dialog with a longer original, and a sentence alike it.
    size_t ItemWithSentence() {
        const std::vector<size_t> items = ItemsWithOriginal("Name of the customer who placed the order");
        if (items.empty()) throw std::runtime_error("the demo's hint is missing");
        return items.front();
    }
};

TEST_F(SuggestionPaneTest, SelectingAnItemFillsThePaneWithTheMemorysExactAndFuzzyMatches) {
    const size_t unit = ItemWithSentence();
    data->TranslationHistory.AddTranslation("Name of the customer who placed the order", "Name des Bestellers", kGerman);
    data->TranslationHistory.AddTranslation("Name of the customer who placed the orders", "Name des Kunden", kGerman);
    data->TranslationHistory.AddTranslation("Name of the customer", "Kundenname", 0x040c);  // another language
    Select(unit);
    ASSERT_EQ(Pane().Proposals().size(), 2u);
    EXPECT_TRUE(Pane().Proposals()[0].Exact);
    EXPECT_EQ(Pane().Proposals()[0].Score, 100);
    EXPECT_EQ(Pane().Proposals()[0].Translation, "Name des Bestellers");
    EXPECT_FALSE(Pane().Proposals()[1].Exact);
    EXPECT_LT(Pane().Proposals()[1].Score, 100);
    EXPECT_GE(Pane().Proposals()[1].Score, 70);
    EXPECT_EQ(Pane().Proposals()[1].Source, "Name of the customer who placed the orders");
    QTreeWidget& list = Pane().List();
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "100 %");
    EXPECT_EQ(list.topLevelItem(1)->text(1), "Name des Kunden");
    EXPECT_EQ(list.topLevelItem(1)->text(2), "Name of the customer who placed the orders");
    auto* none = Pane().findChild<QLabel*>("lblNoSuggestions");
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->isVisibleTo(&Pane()));

    // An item the memory knows nothing alike says so.
    const std::vector<size_t> other = ItemsWithOriginal("&Express delivery");
    ASSERT_EQ(other.size(), 1u);
    Select(other.front());
    EXPECT_TRUE(Pane().Proposals().empty());
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_TRUE(none->isVisibleTo(&Pane()));
    EXPECT_EQ(none->text(), "No suggestions");
}

TEST_F(SuggestionPaneTest, CtrlTwoInsertsTheSecondSuggestionAsOneUndoStepAndCtrlOneTheExactOne) {
    const size_t unit = ItemWithSentence();
    data->TranslationHistory.AddTranslation("Name of the customer who placed the order", "Name des Bestellers", kGerman);
    data->TranslationHistory.AddTranslation("Name of the customer who placed the orders", "Name des K\xe4ufers", kGerman);
    Select(unit);
    ASSERT_EQ(Pane().Proposals().size(), 2u);
    const TUnitText before = Units().Text(unit);
    const int steps = window->Workbench().UndoStack().count();
    Editor().setFocus();
    Press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(Units().Text(unit), (TUnitText{"Name des K\xe4ufers", tsUnclear})) << "a fuzzy match leaves the item unclear";
    EXPECT_EQ(Editor().toPlainText(), QString::fromUtf8("Name des Käufers"));
    EXPECT_EQ(window->CurrentUnit(), unit) << "the item stays in the editor";
    EXPECT_EQ(window->Workbench().UndoStack().count(), steps + 1);
    window->Action("UndoAction")->trigger();
    EXPECT_EQ(Units().Text(unit), before);
    EXPECT_EQ(window->Workbench().UndoStack().count(), steps + 1);
    EXPECT_EQ(window->Workbench().UndoStack().index(), steps);

    Editor().setFocus();
    Press(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(Units().Text(unit), (TUnitText{"Name des Bestellers", tsTranslated})) << "an exact match translates";
    // No third suggestion: nothing changes.
    const int now = window->Workbench().UndoStack().count();
    Press(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(Units().Text(unit), (TUnitText{"Name des Bestellers", tsTranslated}));
    EXPECT_EQ(window->Workbench().UndoStack().count(), now);

    // A double click takes a row too.
    QTreeWidget& list = Pane().List();
    emit list.itemDoubleClicked(list.topLevelItem(1), 1);
    EXPECT_EQ(Units().Text(unit), (TUnitText{"Name des K\xe4ufers", tsUnclear}));
}

TEST_F(SuggestionPaneTest, AConfirmedTranslationReachesTheMemoryAtOnceAndIsSuggestedForTheSameOriginal) {
    const std::vector<size_t> items = ItemsWithOriginal(kSharedOriginal);
    ASSERT_EQ(items.size(), 2u);
    Select(items[0]);
    EXPECT_TRUE(Pane().Proposals().empty());
    Editor().setFocus();
    Editor().selectAll();
    QTest::keyClicks(&Editor(), "Lieferung von 8 bis 12 Uhr.");
    Press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Units().Text(items[0]), (TUnitText{"Lieferung von 8 bis 12 Uhr.", tsTranslated}));
    std::vector<std::string> known;
    data->TranslationHistory.GetTranslations(kSharedOriginal, kGerman, known);
    EXPECT_EQ(known, std::vector<std::string>{"Lieferung von 8 bis 12 Uhr."}) << "before any save";
    EXPECT_TRUE(questions.Messages.empty());
    Select(items[1]);
    ASSERT_FALSE(Pane().Proposals().empty());
    EXPECT_TRUE(Pane().Proposals()[0].Exact);
    EXPECT_EQ(Pane().Proposals()[0].Score, 100);
    EXPECT_EQ(Pane().Proposals()[0].Translation, "Lieferung von 8 bis 12 Uhr.");
}

TEST_F(SuggestionPaneTest, MarkingAnItemTranslatedConfirmsItIntoTheMemoryToo) {
    const std::vector<size_t> items = ItemsWithOriginal(kSharedOriginal);
    ASSERT_EQ(items.size(), 2u);
    Select(items[0]);
    Editor().setFocus();
    Editor().selectAll();
    QTest::keyClicks(&Editor(), "Lieferung zwischen 8 und 12 Uhr.");
    window->Action("SetTranslatedAction")->trigger();
    std::vector<std::string> known;
    data->TranslationHistory.GetTranslations(kSharedOriginal, kGerman, known);
    EXPECT_EQ(known, std::vector<std::string>{"Lieferung zwischen 8 und 12 Uhr."}) << "before any save";
    EXPECT_TRUE(questions.Messages.empty());
}

TEST_F(SuggestionPaneTest, AMemoryThatCannotTakeTheConfirmedTranslationIsReported) {
    const std::vector<size_t> items = ItemsWithOriginal(kSharedOriginal);
    ASSERT_EQ(items.size(), 2u);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((registry.Dir().File("db") + "/" + kDatabaseFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"TrnsHist\" BEGIN"
                           " SELECT RAISE(ABORT, 'the disk is full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    Select(items[0]);
    Editor().setFocus();
    Editor().selectAll();
    QTest::keyClicks(&Editor(), "Geliefert");
    Press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Units().Text(items[0]), (TUnitText{"Geliefert", tsTranslated})) << "the translation itself stays";
    ASSERT_EQ(questions.Messages.size(), 1u);
    EXPECT_EQ(questions.Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_TRUE(questions.Messages[0].Text.startsWith("The translation could not be added to the dictionary: "))
        << Utf8(questions.Messages[0].Text);
    EXPECT_TRUE(questions.Messages[0].Text.contains("the disk is full")) << Utf8(questions.Messages[0].Text);
}

TEST_F(SuggestionPaneTest, QuickSaveOffSendsAnUnchangedConfirmedItemAndOnKeepsItBack) {
    const std::vector<size_t> items = ItemsWithOriginal(kSharedOriginal);
    ASSERT_EQ(items.size(), 2u);
    // Translated as if read from the language's files: not changed since.
    TCHValue& value = *Units().Unit(items[0]).Value;
    value.SetTranslation("Vormittags");
    value.Modified = 0;
    window->Workbench().Sync();
    std::vector<std::string> known;
    for (const bool quickSave : {true, false}) {
        TranslatorRegistry().WriteBool("QuickSave", quickSave);
        Select(items[0]);
        Editor().setFocus();
        Press(Qt::Key_Return, Qt::ControlModifier);
        data->TranslationHistory.GetTranslations(kSharedOriginal, kGerman, known);
        EXPECT_EQ(known.size(), quickSave ? 0u : 1u) << quickSave;
    }
}

TEST_F(SuggestionPaneTest, TheViewMenuShowsAndHidesThePaneAndTheChoiceIsRemembered) {
    QAction* toggle = window->Action("SuggestionsAction");
    auto* dock = window->findChild<QDockWidget*>("ctlSuggestionDock");
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isVisible()) << "shown at the first start";
    EXPECT_EQ(toggle->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    EXPECT_EQ(dock->windowTitle(), "Suggestions");
    toggle->trigger();
    EXPECT_FALSE(dock->isVisible());
    window.reset();
    window = std::make_unique<TfrmTranslationPack>(*data);
    window->show();
    EXPECT_FALSE(window->findChild<QDockWidget*>("ctlSuggestionDock")->isVisible());
}

}  // namespace
}  // namespace localizer::testing

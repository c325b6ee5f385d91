/*
 * Drives the main translation window through its real widgets and key presses, checking editing,
 * navigation, progress counts, placeholder findings, undo, saving, layout restore and crash
 * recovery as a user would meet them. Each test starts from the fixture's window with item tools
 * installed, the project open and German chosen, so the workbench's unit list is already filled.
 * The helpers read that list, the current unit and the editor pane, and type or press keys into
 * widgets. The recovery test runs this same test binary again as a child filtered to
 * RecoveryChild, kills it once it writes a ready file, and reopens the project to check what is
 * offered back.
 */
#include <QPlainTextEdit>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MainWindowFixture.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TResourceStrListItem.h"
#include "model/translations/TRecoveryJournal.h"
#include "ui/app/InstallItemTools.h"
#include "ui/shared/TSearchSettings.h"
#include "ui/text/UiText.h"
#include "ui/workbench/TTranslationEditorPane.h"
#include "ui/workbench/TWorkbench.h"
#include "tests/support/TestLanguages.h"

// The process environment, copied into the spawned child's environment in the recovery test.
extern char** environ;

namespace localizer::testing {
namespace {

using testing::kGerman;

// Shared start for every test. A failed ASSERT in SetUp stops the test before its body runs, so no
// body works on a window that did not come up active.
class WorkbenchTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        InstallItemTools(*window, *data);
        Open();
        window->SwitchLanguage(kGerman);
        ASSERT_TRUE(ShowActive());
    }
    const TTranslationUnits& Units() { return window->Workbench().Units(); }
    QPlainTextEdit& Editor() { return window->EditorPane().TranslationEdit(); }
    // The item of the current row, as the workbench lists it.
    const TTranslationUnit& Current() {
        const auto unit = window->CurrentUnit();
        if (!unit) throw std::runtime_error("no current item");
        return Units().Unit(*unit);
    }
    // Prefers the form value's state when the unit has one, otherwise asks the resource string.
    int32_t State(const TTranslationUnit& unit) { return unit.Value ? unit.Value->State : unit.String->State(); }
    // Translates every counted item but those the test keeps open (untranslated), without undo steps.
    void TranslateAllBut(const std::function<bool(const TTranslationUnit&)>& keepOpen) {
        for (const TTranslationUnit& unit : Units().Units()) {
            // Uncounted units keep their state, so the status bar totals are not disturbed.
            if (!unit.Counted) continue;
            const int32_t state = keepOpen(unit) ? tsUntranslated : tsTranslated;
            if (unit.Value) unit.Value->SetState(state);
            if (unit.String) unit.String->SetState(state);
        }
        // Sync makes the workbench see states changed behind its back; clearing the undo stack
        // leaves the test's own edits as the only steps.
        window->Workbench().Sync();
        window->Workbench().UndoStack().clear();
    }
    // Types text key by key, letters outside ASCII included.
    static void TypeKeys(QWidget& target, const QString& text) {
        // Each character goes as the event's text with no key code, so the target inserts it as
        // text whatever the character is.
        for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, &target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void Press(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&target, static_cast<Qt::Key>(key), modifiers);
        // Lets the handlers triggered by the key run before the test checks the window.
        QApplication::processEvents();
    }
};

TEST_F(WorkbenchTest, ChoosingALanguageShowsTheFirstFormAndItsFirstItemInTheEditor) {
    EXPECT_FALSE(window->CurrentModule().empty());
    EXPECT_GT(window->FormsGrid().RowCount(), 1u);
    auto* box = window->findChild<QComboBox*>("ctlSelectedForm");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentIndex(), 0);
    // The form box entry must end in two slash-separated numbers in parentheses, such as "(3/12)".
    EXPECT_TRUE(box->currentText().contains(QRegularExpression(R"(\(\d+/\d+\)$)"))) << Utf8(box->currentText());
    window->ShowPage(TMainPage::Forms);
    window->FormsGrid().SetCurrentRow(0);
    EXPECT_TRUE(window->EditorPane().isVisibleTo(window.get()));
    // Column 2 of the forms grid holds the same text the editor shows as the original.
    EXPECT_EQ(window->EditorPane().OriginalEdit().toPlainText().toStdString(), window->FormsGrid().Cell(0, 2));
}

TEST_F(WorkbenchTest, ResourceStringsShowRealLineBreaksAndStoreThemBack) {
    window->ShowPage(TMainPage::ResourceStrings);
    TResourceStrListItem* string = nullptr;
    // Keeps the last string with a positive identifier.
    for (size_t i = 0; i < window->Project().ResourceStrings.Count(); ++i)
        if (window->Project().ResourceStrings.Item(i).Identifier() > 0) string = &window->Project().ResourceStrings.Item(i);
    ASSERT_NE(string, nullptr);
    window->ItemPage(TMainPage::ResourceStrings).SelectItem(string);
    Editor().setFocus();
    Editor().selectAll();
    QTest::keyClicks(&Editor(), "Zeile eins");
    // A plain Return inserts a line break into the editor; only Ctrl+Return confirms.
    Press(Editor(), Qt::Key_Return);
    QTest::keyClicks(&Editor(), "zwei %d");
    Press(Editor(), Qt::Key_Return, Qt::ControlModifier);
    // The text form holds a real newline while the stored form keeps it as a backslash and n.
    EXPECT_EQ(string->TranslationText(), "Zeile eins\nzwei %d");
    EXPECT_EQ(string->Translation(), "Zeile eins\\nzwei %d") << "the storage form keeps its escape";
    EXPECT_EQ(string->State(), tsTranslated);
}

TEST_F(WorkbenchTest, CtrlEnterConfirmsAndMovesToTheNextUnfinishedItem) {
    window->ShowPage(TMainPage::Forms);
    // The first unfinished unit, searched from no current position.
    const auto first = Units().NextUnfinished(std::nullopt, 1);
    ASSERT_TRUE(first);
    window->GoToUnit(*first);
    const TTranslationUnit& item = Current();
    // Taken before the confirm, so the expectation does not rest on the state the confirm writes.
    const auto expectedNext = Units().NextUnfinished(*first, 1);
    Editor().setFocus();
    Editor().selectAll();
    TypeKeys(Editor(), QString::fromUtf8("Bestätigt"));
    Press(Editor(), Qt::Key_Return, Qt::ControlModifier);
    // The stored translation is single-byte text, so the typed ä arrives as the byte 0xE4, not as
    // UTF-8.
    EXPECT_EQ(item.Value->Translation(), "Best\xe4tigt");
    EXPECT_EQ(item.Value->State, tsTranslated);
    ASSERT_TRUE(window->CurrentUnit());
    EXPECT_EQ(window->CurrentUnit(), expectedNext);
    EXPECT_TRUE(IsUnfinished(State(Current())));
    // The editor keeps the focus after moving on.
    EXPECT_TRUE(Editor().hasFocus()) << "typing goes on in the editor";
}

TEST_F(WorkbenchTest, CtrlJCrossesIntoTheNextFormAndCtrlKComesBack) {
    // Two open items in different forms, the rest translated.
    std::string firstModule;
    std::optional<size_t> a, b;
    // a becomes the first counted form unit; b the first counted form unit whose module differs
    // from a's.
    for (size_t i = 0; i < Units().Count(); ++i) {
        const TTranslationUnit& unit = Units().Unit(i);
        if (!unit.Counted || !unit.Value) continue;
        if (!a) a = i, firstModule = unit.Name.Module;
        else if (!b && unit.Name.Module != firstModule) b = i;
    }
    ASSERT_TRUE(a && b);
    const TTranslationUnit& unitA = Units().Unit(*a);
    const TTranslationUnit& unitB = Units().Unit(*b);
    // Units are matched by address, so only these two exact entries stay untranslated.
    TranslateAllBut([&](const TTranslationUnit& unit) { return &unit == &unitA || &unit == &unitB; });
    window->GoToUnit(*a);
    window->FormsGrid().setFocus();
    // With every other unit translated, the only unfinished unit after a is b, which lies in
    // another form.
    Press(window->FormsGrid(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(window->CurrentModule(), unitB.Name.Module);
    EXPECT_EQ(window->CurrentUnit(), b);
    Press(window->FormsGrid(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(window->CurrentModule(), unitA.Name.Module);
    EXPECT_EQ(window->CurrentUnit(), a);
}

TEST_F(WorkbenchTest, CtrlPageDownAndUpSwitchPagesFromTheGrid) {
    window->ShowPage(TMainPage::Forms);
    window->FormsGrid().setFocus();
    Press(window->FormsGrid(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(window->ShownPage(), TMainPage::ResourceStrings);
    Press(window->ResourceStringGrid(), Qt::Key_PageUp, Qt::ControlModifier);
    // The second press goes to whatever holds focus after the first page switch; two steps back
    // from the resource strings reach the overview.
    Press(*QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(window->ShownPage(), TMainPage::Overview);
}

TEST_F(WorkbenchTest, TheStatusBarCountsTheLanguagesItemsAndFollowsEachConfirmation) {
    // Counted independently: every string property with a letter, every resource string with one.
    size_t total = 0, done = 0;
    const auto count = [&](const std::string& original, int32_t state) {
        // An original without any ASCII letter is not counted at all.
        if (original.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") == std::string::npos) return;
        ++total;
        // A protected item counts as done like a translated one.
        done += state == tsTranslated || state == tsProtected;
    };
    for (const TModuleListEntry& entry : window->Project().Modules()) {
        std::vector<std::string> paths;
        entry.Module->Root->ItemPaths(paths);
        for (const std::string& path : paths)
            if (const TCHValue* value = entry.Module->Root->FindValue(path);
                value && PropertyClassOf(value->PropType) == TPropertyClass::pcString && !data->HighLighting.IsHidden(path))
                count(value->Original(), value->State);
    }
    for (size_t i = 0; i < window->Project().ResourceStrings.Count(); ++i) {
        const TResourceStrListItem& string = window->Project().ResourceStrings.Item(i);
        if (string.Identifier() > 0) count(string.Original(), string.State());
    }
    // At least one item must be unfinished, or the confirm below could not raise the count.
    ASSERT_GT(total, done);
    const auto expected = [&](size_t translated) {
        return QString("Translated %1 of %2 (%3 %) \u2022 Remaining %4")
            .arg(translated).arg(total).arg(translated * 100 / total).arg(total - translated);
    };
    auto* status = window->findChild<QLabel*>("ctlStatusBarProgress");
    ASSERT_NE(status, nullptr);
    // startsWith, because the label may carry more after the counts, such as the error suffix
    // checked in the placeholder test.
    EXPECT_TRUE(status->text().startsWith(expected(done))) << Utf8(status->text());

    window->GoToNextUnfinished(1);
    window->Action("ConfirmNextAction")->trigger();
    EXPECT_TRUE(status->text().startsWith(expected(done + 1))) << Utf8(status->text());
    auto* languages = window->findChild<QTreeWidget*>("LanguageList");
    for (int i = 0; i < languages->topLevelItemCount(); ++i) {
        // The German row is found by its identifier in UserRole; column 3 shows its percentage.
        if (languages->topLevelItem(i)->data(0, Qt::UserRole).toInt() == kGerman) {
            EXPECT_EQ(languages->topLevelItem(i)->text(3), QString("%1 %").arg((done + 1) * 100 / total));
        }
    }
}

TEST_F(WorkbenchTest, AnErrorOfThePlaceholderCheckIsCountedShownAndFoundWithF8) {
    window->ShowPage(TMainPage::ResourceStrings);
    TResourceStrListItem* withArgument = nullptr;
    for (size_t i = 0; i < window->Project().ResourceStrings.Count(); ++i) {
        TResourceStrListItem& string = window->Project().ResourceStrings.Item(i);
        // Keeps the last translatable string whose original contains a %d placeholder.
        if (string.Identifier() > 0 && string.Original().find("%d") != std::string::npos) withArgument = &string;
    }
    ASSERT_NE(withArgument, nullptr);
    const size_t before = window->Workbench().Findings().Errors();
    const auto row = window->ItemPage(TMainPage::ResourceStrings).ShownRowOf(withArgument);
    ASSERT_TRUE(row);
    // A translation without %d makes the placeholder check report one more error.
    ASSERT_TRUE(Type(window->ResourceStringGrid(), static_cast<int>(*row), "ohne Zahl"));
    EXPECT_EQ(window->Workbench().Findings().Errors(), before + 1);
    // The suffix reads "error" or "errors" after the bullet, at the very end of the text.
    EXPECT_TRUE(window->ProgressText().contains(QRegularExpression(QString(" \u2022 %1 errors?$").arg(before + 1))))
        << Utf8(window->ProgressText());
    window->ItemPage(TMainPage::ResourceStrings).SelectRow(0);
    // From row 0, at most before + 1 presses of F8 pass every earlier error and land on the new
    // one; the loop stops as soon as it arrives.
    for (size_t i = 0; i <= before && window->CurrentUnit() != window->Workbench().Units().FindString(withArgument); ++i)
        window->Action("NextWarningAction")->trigger();
    EXPECT_EQ(window->CurrentUnit(), window->Workbench().Units().FindString(withArgument));
    auto* findings = window->findChild<QLabel*>("ctlItemFindings");
    EXPECT_TRUE(findings->isVisibleTo(window.get()));
    EXPECT_TRUE(findings->text().contains("missing in the translation")) << Utf8(findings->text());
}

TEST_F(WorkbenchTest, UndoTakesBackOneReplaceAllInOneStepAndRedoDoesItAgain) {
    window->ShowPage(TMainPage::ResourceStrings);
    std::vector<TResourceStrListItem*> strings;
    // The first three strings with a positive identifier.
    for (size_t i = 0; i < window->Project().ResourceStrings.Count() && strings.size() < 3; ++i)
        if (window->Project().ResourceStrings.Item(i).Identifier() > 0) strings.push_back(&window->Project().ResourceStrings.Item(i));
    ASSERT_EQ(strings.size(), 3u);
    for (TResourceStrListItem* string : strings) {
        const auto row = window->ItemPage(TMainPage::ResourceStrings).ShownRowOf(string);
        ASSERT_TRUE(Type(window->ResourceStringGrid(), static_cast<int>(*row), "Quagga"));
    }
    const int steps = window->Workbench().UndoStack().count();
    // Each typed translation adds exactly one undo step, giving 3.
    EXPECT_EQ(steps, 3) << "each typed translation is a step";
    TSearchSettings& search = SearchSettings();
    // Resets the shared settings so values left by other tests don't change this search.
    search = {};
    search.SearchText = "Quagga";
    search.Options = soReplaceAll;
    search.Scope = scTranslatedValue;
    search.ReplaceMode = true;
    search.Replacement = "Zebra";
    window->ResourceStringGrid().SetCurrentRow(0);
    // Brings the command states up to date for the new row before the action is triggered.
    window->UpdateCommands();
    window->Action("SearchAgainAction")->trigger();
    for (TResourceStrListItem* string : strings) EXPECT_EQ(string->Translation(), "Zebra");
    // The whole replace-all over three strings adds a single step.
    EXPECT_EQ(window->Workbench().UndoStack().count(), steps + 1);

    window->ResourceStringGrid().setFocus();
    Press(window->ResourceStringGrid(), Qt::Key_Z, Qt::ControlModifier);
    for (TResourceStrListItem* string : strings) EXPECT_EQ(string->Translation(), "Quagga");
    // Column 5 of the resource string grid shows the translation.
    EXPECT_EQ(window->ResourceStringGrid().Cell(*window->ItemPage(TMainPage::ResourceStrings).ShownRowOf(strings[0]), 5),
              "Quagga") << "the grid shows it";
    // Ctrl+Shift+Z redoes the replace-all.
    Press(window->ResourceStringGrid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    for (TResourceStrListItem* string : strings) EXPECT_EQ(string->Translation(), "Zebra");
}

TEST_F(WorkbenchTest, TheTitleMarksUnsavedChangesUntilSaved) {
    EXPECT_EQ(window->windowTitle(), "vorlane Translator for Delphi - DemoApp");
    window->GoToNextUnfinished(1);
    window->Action("ConfirmNextAction")->trigger();
    EXPECT_EQ(window->windowTitle(), "vorlane Translator for Delphi - DemoApp*");
    window->Action("UndoAction")->trigger();
    // Undo and redo leave the confirmed change in place and still unsaved, so only the save can
    // clear the marker.
    window->Action("RedoAction")->trigger();
    window->Action("SaveProjectAction")->trigger();
    EXPECT_EQ(window->windowTitle(), "vorlane Translator for Delphi - DemoApp");
    EXPECT_FALSE(window->Workbench().Journal()->Exists()) << "a save ends the journal";
}

TEST_F(WorkbenchTest, AReadOnlyProjectFolderIsSaidWhenOpening) {
    // Root ignores the permission bits, so the warning would never come.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    window->CloseProject();
    std::filesystem::permissions(ProjectDir(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    questions.Messages.clear();
    Open();
    // Write permission comes back before any ASSERT can return early, so the folder is not left
    // unwritable for the following steps.
    std::filesystem::permissions(ProjectDir(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    ASSERT_FALSE(questions.Messages.empty());
    EXPECT_TRUE(questions.Messages.back().Text.contains("cannot be written")) << Utf8(questions.Messages.back().Text);
}

// Open, choose a language, translate, confirm, go on, save and compile with the keyboard alone.
TEST_F(WorkbenchTest, AWholeSessionWorksWithoutTheMouse) {
    // -1 stands for no language, as the assertion below shows.
    window->SwitchLanguage(-1);
    window->CloseProject();
    ASSERT_EQ(window->CurrentLanguage(), -1);
    QWidget& main = *window;
    // The stubbed file dialog answers the Ctrl+O with the project file.
    questions.Files = {{FromUtf8(ProjectFile())}};
    Press(main, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(window->Project().FileName().empty(), false);
    auto* languages = window->findChild<QTreeWidget*>("LanguageList");
    languages->setFocus();
    // One press more than the item count also covers a list that starts with no current item.
    for (int i = 0; i <= languages->topLevelItemCount(); ++i) {
        if (languages->currentItem() && languages->currentItem()->data(0, Qt::UserRole).toInt() == kGerman) break;
        Press(*languages, Qt::Key_Down);
    }
    ASSERT_EQ(languages->currentItem()->data(0, Qt::UserRole).toInt(), kGerman);
    Press(*languages, Qt::Key_Return);
    ASSERT_EQ(window->CurrentLanguage(), kGerman);
    EXPECT_EQ(window->ShownPage(), TMainPage::Overview);
    Press(*QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(window->ShownPage(), TMainPage::Forms);
    // Ctrl+J moves to the first unfinished unit.
    Press(*QApplication::focusWidget(), Qt::Key_J, Qt::ControlModifier);
    const auto first = window->CurrentUnit();
    ASSERT_TRUE(first);
    Press(*QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);  // the label's accelerator: the translation
    ASSERT_EQ(QApplication::focusWidget(), &Editor());
    Editor().selectAll();
    QTest::keyClicks(&Editor(), "Per Tastatur");
    Press(Editor(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Units().Text(*first), (TUnitText{"Per Tastatur", tsTranslated}));
    EXPECT_NE(window->CurrentUnit(), first);
    // Ctrl+S saves, which clears the unsaved marker from the title.
    Press(Editor(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->windowTitle().endsWith('*'));
    // Ctrl+F9 builds the German library into the project's DEU folder.
    Press(Editor(), Qt::Key_F9, Qt::ControlModifier);
    EXPECT_TRUE(std::filesystem::exists(InProject("DEU/DemoApp.DEU")));
}

TEST_F(WorkbenchTest, TheNextStartComesBackToTheLanguageFormPageAndLayout) {
    std::string second;
    // Keeps the last module that is not the current one.
    for (const TModuleListEntry& entry : window->Project().Modules())
        if (entry.Path != window->CurrentModule()) second = entry.Path;
    window->SelectModule(second);
    window->ShowPage(TMainPage::ResourceStrings);
    // Sizes are set here, then compared after a new window is built and the project reopened.
    window->resize(1013, 707);
    window->findChild<QSplitter*>("ctlSplitter")->setSizes({300, 250, 90});
    window->ResourceStringGrid().SetColumnWidth(1, 211);
    QApplication::processEvents();
    // Read back after events ran, because the splitter fits requested sizes to the space it has.
    const QList<int> shownSizes = window->findChild<QSplitter*>("ctlSplitter")->sizes();
    window->close();
    window.reset();

    window = std::make_unique<TfrmTranslationPack>(*data);
    window->show();
    QApplication::processEvents();
    // Window size and column width come back before any project is open; the splitter sizes are
    // checked only after Open.
    EXPECT_EQ(window->size(), QSize(1013, 707));
    EXPECT_EQ(window->ResourceStringGrid().ColumnWidth(1), 211);
    Open();
    QApplication::processEvents();
    EXPECT_EQ(window->findChild<QSplitter*>("ctlSplitter")->sizes(), shownSizes);
    EXPECT_EQ(window->CurrentLanguage(), kGerman);
    EXPECT_EQ(window->CurrentModule(), second);
    EXPECT_EQ(window->ShownPage(), TMainPage::ResourceStrings);
}

// The child of the recovery test: confirms translations in a real window, says so, and waits to
// be killed. Runs only when the parent starts it.
TEST_F(WorkbenchTest, RecoveryChild) {
    const char* ready = std::getenv("LOCALIZER_RECOVERY_CHILD");
    // Without the variable set by the parent this test does nothing.
    if (!ready) GTEST_SKIP() << "started by the recovery test only";
    window->CloseProject();
    window->OpenProject(std::string(std::getenv("LOCALIZER_RECOVERY_PROJECT")) + "/DemoApp.dpr");
    window->SwitchLanguage(kGerman);
    window->GoToNextUnfinished(1);
    Editor().setFocus();
    Editor().selectAll();
    QTest::keyClicks(&Editor(), "Gerettet");
    Press(Editor(), Qt::Key_Return, Qt::ControlModifier);
    window->ShowPage(TMainPage::ResourceStrings);
    // From row 0 of the resource strings the next unfinished unit is searched on that page.
    window->ResourceStringGrid().SetCurrentRow(0);
    window->GoToNextUnfinished(1);
    Editor().setFocus();
    Editor().selectAll();
    QTest::keyClicks(&Editor(), "Auch gerettet");
    Press(Editor(), Qt::Key_Return, Qt::ControlModifier);
    // Written only after both confirmations, so the parent kills the child after they went
    // through.
    std::ofstream(ready) << "ready";
    // The child never ends by itself: no save or orderly shutdown happens before the kill.
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST_F(WorkbenchTest, ConfirmedTranslationsSurviveAKilledProcessAndAreOfferedAtTheNextStart) {
    window->CloseProject();
    const std::string ready = ProjectDir() + "-ready";
    // The running test binary, started again as the child.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> arguments = {self, "--gtest_filter=WorkbenchTest.RecoveryChild"};
    std::vector<std::string> environment = {"LOCALIZER_RECOVERY_CHILD=" + ready,
                                            "LOCALIZER_RECOVERY_PROJECT=" + ProjectDir(), "QT_QPA_PLATFORM=offscreen"};
    for (char** entry = environ; *entry; ++entry)
        if (!std::string(*entry).starts_with("LOCALIZER_RECOVERY")) environment.push_back(*entry);
    std::vector<char*> argv, envp;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    for (std::string& entry : environment) envp.push_back(entry.data());
    // posix_spawn needs both lists ended by a null pointer.
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    // Polls every 100 ms up to 600 times, about a minute.
    for (int waited = 0; !std::filesystem::exists(ready) && waited < 600; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(std::filesystem::exists(ready)) << "the child did not get ready";
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child must have died by the kill, not have ended on its own, for example by skipping.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // The child ran on this project with settings of its own; the journal lies beside the translations.
    questions.Answers = {TModalResult::mrYes};
    questions.Messages.clear();
    // Opening the project comes back to its language (German, as this window left it), which
    // offers the journal.
    Open();
    EXPECT_EQ(window->CurrentLanguage(), kGerman);
    ASSERT_FALSE(questions.Messages.empty());
    // The count 2 matches the two translations the child confirmed.
    EXPECT_TRUE(questions.Messages.front().Text.startsWith("2 translations into German")) << Utf8(questions.Messages.front().Text);
    size_t rescued = 0;
    for (const TTranslationUnit& unit : Units().Units()) {
        // A unit holding neither a value nor a string yields empty text and never counts.
        const std::string text = unit.Value ? unit.Value->Translation() : unit.String ? unit.String->TranslationText() : "";
        if (text == "Gerettet" || text == "Auch gerettet") rescued += State(unit) == tsTranslated;
    }
    EXPECT_EQ(rescued, 2u);
    EXPECT_TRUE(window->windowTitle().endsWith('*')) << "restored, not saved yet: " << Utf8(window->windowTitle());
    window->SaveAll();
    EXPECT_FALSE(window->Workbench().Journal()->Exists());
}

}  // namespace
}  // namespace localizer::testing

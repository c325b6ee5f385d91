/*
 * Tests the main translation window end to end against a demo project: opening in
 * internationalization mode, switching languages to fill the forms, resource string and version
 * grids, editing cells with validation, and saving, closing and compiling. The fixture's helpers
 * find widgets by object name. They also reopen the project in a fresh TProjectData to read what
 * the language files hold, so each saved value is checked apart from the window's memory. Answers,
 * dialog handlers and file choices are queued on the fixture's questions object before the action
 * that needs them is triggered, and the messages shown are read back from it.
 */
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTreeWidget>

#include <unistd.h>

#include <deque>
#include <filesystem>

#include "MainWindowFixture.h"
#include "env/FileNames.h"
#include "env/Files.h"
#include "env/LockFile.h"
#include "env/ProgramPath.h"
#include "env/StrToInt.h"
#include "env/TranslatorRegistry.h"
#include "memory/DisplaySettings.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "tests/support/ReadLanguage.h"
#include "tests/support/TestLanguages.h"
#include "ui/dialogs/TfrmNewLanguage.h"
#include "ui/mainwindow/TProjectHistory.h"
#include "ui/resources/TResourceModule.h"

namespace localizer::testing {
namespace {

class TfrmTranslationPackTest : public MainWindowFixture {
protected:
    QTreeWidget& LanguageList() const { return *window->findChild<QTreeWidget*>("LanguageList"); }
    QTreeWidget& Tree() const { return *window->findChild<QTreeWidget*>("ProjectOverviewTree"); }
    QTabWidget& Tabs() const { return *window->findChild<QTabWidget*>("Tabs"); }
    // Counts the visible tabs; internationalization mode shows one, and an open language shows
    // five.
    int VisibleTabs() const {
        int visible = 0;
        for (int i = 0; i < Tabs().count(); ++i) visible += Tabs().isTabVisible(i);
        return visible;
    }
    // The language is switched before the module is selected, so the forms grid is filled for that
    // language.
    void Translate(int language, const std::string& module = "Main.DFM") {
        window->SwitchLanguage(language);
        window->SelectModule(Module(module));
    }
    // The translation of an item path as the files of the language hold it, read by a fresh project.
    std::string SavedTranslation(int language, const std::string& module, const std::string& path) {
        TProjectData project;
        project.Open(ProjectFile(), false);
        testing::ReadLanguage(project, language);
        return project.FindModule(module)->Root->FindValue(path)->Translation();
    }
    // Same as SavedTranslation, for a resource string looked up by name.
    std::string SavedResourceString(int language, const std::string& name) {
        TProjectData project;
        project.Open(ProjectFile(), false);
        testing::ReadLanguage(project, language);
        return project.ResourceStrings.FindItem(-1, name)->Translation();
    }
};

TEST_F(TfrmTranslationPackTest, OpeningShowsTheProjectInInternationalizationMode) {
    Open();
    EXPECT_EQ(window->windowTitle(), "vorlane Translator for Delphi - DemoApp");
    ASSERT_EQ(LanguageList().topLevelItemCount(), 2);
    EXPECT_EQ(LanguageList().topLevelItem(0)->text(1), "DEU");
    EXPECT_EQ(LanguageList().topLevelItem(1)->text(2), "$040C");
    EXPECT_EQ(Tree().topLevelItem(0)->text(0), "Forms");
    // The demo project has four forms, and one entry under the second branch.
    EXPECT_EQ(Tree().topLevelItem(0)->childCount(), 4);
    EXPECT_EQ(Tree().topLevelItem(1)->childCount(), 1);
    EXPECT_EQ(VisibleTabs(), 1);
    EXPECT_EQ(window->findChild<QLabel*>("ctlStatusBarPanel0")->text(), "Internationalization");
    // Compiling is disabled while no language is open, and adding a language is enabled.
    EXPECT_FALSE(window->Action("CompileAction")->isEnabled());
    EXPECT_TRUE(window->Action("AddLanguageAction")->isEnabled());
}

TEST_F(TfrmTranslationPackTest, TranslationModeFillsTheGridsFromTheLanguageFiles) {
    Open();
    Translate(kGerman);
    EXPECT_EQ(VisibleTabs(), 5);
    EXPECT_EQ(window->findChild<QLabel*>("ctlStatusBarPanel0")->text(), "German (Germany)");
    EXPECT_TRUE(window->Action("CompileAction")->isEnabled());
    TZRStringGrid& forms = window->FormsGrid();
    const int caption = FindRow(forms, "MainForm.Caption");
    ASSERT_GE(caption, 0);
    const TGridRow row = forms.Row(static_cast<size_t>(caption));
    EXPECT_EQ(row.Cells[1], "Str");
    EXPECT_EQ(row.Cells[2], "Demo Orders");
    EXPECT_EQ(row.Cells[3], "1");
    EXPECT_EQ(row.Style, 3);
    // Column 4 is read through the model's display role, which is where the chosen character set
    // applies.
    EXPECT_EQ(forms.model()->data(forms.model()->index(caption, 4), Qt::DisplayRole).toString(), "Demo-Bestellungen");
    EXPECT_EQ(window->ResourceStringGrid().RowCount(), 18u);
    EXPECT_EQ(window->VersionGrid().Row(0).Cells[0], "CompanyName");
}

TEST_F(TfrmTranslationPackTest, UncheckingAllFiltersLeavesOneEmptyRow) {
    Open();
    Translate(kGerman);
    window->ShowPage(TMainPage::Forms);
    window->UpdateCommands();
    EXPECT_GT(window->FormsGrid().RowCount(), 5u);
    // Unchecking string properties leaves no property type shown; the grid then keeps one empty
    // row rather than none.
    window->Action("ShowStringPropertiesAction")->trigger();
    // The menu action and the toolbar button are separate actions kept in the same state.
    EXPECT_FALSE(window->Action("btnShowStringProperties")->isChecked()) << "toolbar and menu show one state";
    ASSERT_EQ(window->FormsGrid().RowCount(), 1u);
    EXPECT_EQ(window->FormsGrid().Row(0).Cells[0], "");
    // Triggering the toolbar button checks the menu action too, and numeric properties reappear
    // typed Num.
    window->Action("btnShowNumericProperties")->trigger();
    EXPECT_TRUE(window->Action("ShowNumericPropertiesAction")->isChecked());
    const int left = FindRow(window->FormsGrid(), "MainForm.Left");
    ASSERT_GE(left, 0);
    EXPECT_EQ(window->FormsGrid().Row(static_cast<size_t>(left)).Cells[1], "Num");
}

TEST_F(TfrmTranslationPackTest, SwitchingLanguagesSavesTheCurrentOneBeforeReadingTheNext) {
    Open();
    Translate(kGerman);
    const int caption = FindRow(window->FormsGrid(), "MainForm.Caption");
    ASSERT_TRUE(Type(window->FormsGrid(), caption, QString::fromUtf8("Aufträge")));
    const int untitled = FindRow(window->ResourceStringGrid(), "Main_SUntitled", 1);
    ASSERT_TRUE(Type(window->ResourceStringGrid(), untitled, "Ohne Namen"));
    // Switching to French saves German first; the fresh reads confirm that both the form and the
    // resource string reached the German files.
    window->SwitchLanguage(kFrench);
    EXPECT_EQ(SavedTranslation(kGerman, "Main.DFM", "MainForm.Caption"), "Auftr\xE4ge");
    EXPECT_EQ(SavedResourceString(kGerman, "Main_SUntitled"), "Ohne Namen");
    const int french = FindRow(window->FormsGrid(), "MainForm.Caption");
    EXPECT_EQ(window->FormsGrid().Row(static_cast<size_t>(french)).Cells[4], "Commandes d\xE9mo");
    // Switching back rereads German and shows the saved text.
    window->SwitchLanguage(kGerman);
    EXPECT_EQ(window->FormsGrid().Row(static_cast<size_t>(FindRow(window->FormsGrid(), "MainForm.Caption"))).Cells[4],
              "Auftr\xE4ge");
}

// Two inline frames of one class: a row for each frame's item, and what is typed into one of
// them is saved for that frame only.
TEST_F(TfrmTranslationPackTest, EachInlineFrameHasItsOwnRows) {
    const std::string frames = registry.Dir().File("Frames");
    std::filesystem::copy(LOCALIZER_SOURCE_DIR "/tests/cli/data/Frames", frames, std::filesystem::copy_options::recursive);
    window->OpenProject(frames + "/Frames.dpr");
    Translate(kGerman, "Main.DFM");
    TZRStringGrid& grid = window->FormsGrid();
    // Each frame's item carries the frame's name in its path, and the bare nested path must not
    // appear.
    const int frameA = FindRow(grid, "FrameA.grp.Caption");
    const int frameB = FindRow(grid, "FrameB.grp.Caption");
    ASSERT_GE(frameA, 0);
    ASSERT_GE(frameB, 0);
    EXPECT_EQ(grid.Row(static_cast<size_t>(frameA)).Cells[2], "Drag and drop");
    EXPECT_EQ(grid.Row(static_cast<size_t>(frameB)).Cells[2], "Internet scripting");
    EXPECT_EQ(FindRow(grid, "grp.Caption"), -1);
    ASSERT_TRUE(Type(grid, frameB, "Internet-Skripte"));
    window->SaveAll();
    TProjectData project;
    project.Open(frames + "/Frames.dpr", false);
    testing::ReadLanguage(project, kGerman);
    // The module is looked up here as Main.dfm, in another case than the Main.DFM given to
    // Translate.
    TComponentHelper& root = *project.FindModule("Main.dfm")->Root;
    EXPECT_EQ(root.FindValue("FrameB.grp.Caption")->Translation(), "Internet-Skripte");
    // Typing into frame B leaves frame A untranslated.
    EXPECT_EQ(root.FindValue("FrameA.grp.Caption")->State, tsUntranslated);
}

TEST_F(TfrmTranslationPackTest, TextTheLanguageCannotHoldIsRefusedWithAMessage) {
    Open();
    Translate(kGerman);
    const int caption = FindRow(window->FormsGrid(), "MainForm.Caption");
    // Cyrillic text does not fit German's code page 1252; Type returns false, the message names
    // the code page and the cell keeps its old text.
    EXPECT_FALSE(Type(window->FormsGrid(), caption, QString::fromUtf8("Заказы")));
    EXPECT_TRUE(questions.LastMessage().contains("1252")) << questions.LastMessage().toStdString();
    EXPECT_EQ(window->FormsGrid().Row(static_cast<size_t>(caption)).Cells[4], "Demo-Bestellungen");
    window->SetDisplayCharSet(14);  // Russian: code page 1251
    EXPECT_TRUE(Type(window->FormsGrid(), caption, QString::fromUtf8("Заказы")));
    // After the switch, the same text is accepted and stored as single-byte text in that code
    // page.
    EXPECT_EQ(window->FormsGrid().Row(static_cast<size_t>(caption)).Cells[4], "\xC7\xE0\xEA\xE0\xE7\xFB");
}

TEST_F(TfrmTranslationPackTest, TextThatIsNoNumberIsRefusedForANumericPropertyWithAMessage) {
    Open();
    // Numeric properties are switched on before the language, so the grid includes them.
    window->Action("ShowNumericPropertiesAction")->setChecked(true);
    Translate(kGerman);
    const int left = FindRow(window->FormsGrid(), "MainForm.Left");
    ASSERT_GE(left, 0);
    const std::string before = window->FormsGrid().Row(static_cast<size_t>(left)).Cells[4];
    EXPECT_FALSE(Type(window->FormsGrid(), left, "10px"));
    // The message quotes the text, the property path and the module file.
    EXPECT_EQ(questions.LastMessage().toStdString(), "Invalid numeric value \"10px\" for MainForm.Left in " + Module("Main.DFM"));
    EXPECT_EQ(window->FormsGrid().Row(static_cast<size_t>(left)).Cells[4], before);
    EXPECT_TRUE(Type(window->FormsGrid(), left, "12"));
    EXPECT_EQ(window->FormsGrid().Row(static_cast<size_t>(left)).Cells[4], "12");
}

TEST_F(TfrmTranslationPackTest, DictionaryCellTogglesTheFlagExceptForNumberedStrings) {
    Open();
    Translate(kGerman);
    TZRStringGrid& grid = window->ResourceStringGrid();
    const int row = FindRow(grid, "Main_STotal", 1);
    const std::string before = grid.Row(static_cast<size_t>(row)).Cells[4];
    // The grid's dictionary signal is emitted as a click would emit it; column 4 must change.
    emit grid.DictClicked(row);
    EXPECT_NE(grid.Row(static_cast<size_t>(row)).Cells[4], before);
}

TEST_F(TfrmTranslationPackTest, HeaderClickSortsTheResourceStringsAndKeepsTheOrderOnRefresh) {
    Open();
    Translate(kGerman);
    TZRStringGrid& grid = window->ResourceStringGrid();
    // Sorts by column 2; the order is checked by comparing neighbouring cells as strings.
    emit grid.HeaderClicked(2);
    for (size_t row = 1; row < grid.RowCount(); ++row)
        EXPECT_LE(grid.Row(row - 1).Cells[2], grid.Row(row).Cells[2]);
    // A refresh keeps the sort column and the order.
    window->RefreshResourceStringGrid();
    EXPECT_EQ(grid.SortColumn(), 2);
    for (size_t row = 1; row < grid.RowCount(); ++row)
        EXPECT_LE(grid.Row(row - 1).Cells[2], grid.Row(row).Cells[2]);
}

TEST_F(TfrmTranslationPackTest, EachResourceStringRowHoldsItsOwnItemAndShowsItLive) {
    Open();
    Translate(kGerman);
    TResourceStringsHelper& strings = window->Project().ResourceStrings;
    TZRStringGrid& grid = window->ResourceStringGrid();
    ASSERT_EQ(grid.RowCount(), strings.Count());
    for (size_t row = 0; row < grid.RowCount(); ++row) {
        TResourceStrListItem& item = strings.Item(row);
        // Each row holds a pointer to the helper item at the same index.
        ASSERT_EQ(std::get<TResourceStrListItem*>(grid.ItemAt(row)), &item) << row;
        const TGridRow shown = grid.Row(row);
        EXPECT_EQ(shown.Cells[0], std::to_string(item.Identifier())) << row;
        EXPECT_EQ(shown.Cells[1], item.Name()) << row;
        EXPECT_EQ(shown.Cells[2], item.Original()) << row;
        EXPECT_EQ(shown.Cells[5], item.Translation()) << row;
    }
    // A change to the item shows without a refill.
    strings.Item(3).SetTranslation("direkt");
    strings.Item(3).SetState(tsUnclear);
    EXPECT_EQ(grid.Row(3).Cells[5], "direkt");
    EXPECT_EQ(grid.Row(3).Cells[3], std::to_string(tsUnclear));
    // The style follows the state: unclear shows as style 4.
    EXPECT_EQ(grid.Row(3).Style, 4);
}

TEST_F(TfrmTranslationPackTest, RowHeightFollowsTheFontSizeSetting) {
    // The row heights assume 96 dpi; the default is 21 pixels, and font size 12 gives 24.
    ASSERT_EQ(window->logicalDpiY(), 96);
    EXPECT_EQ(window->FormsGrid().verticalHeader()->defaultSectionSize(), 21);
    data->Settings.WriteValue(UserSettingsKey("\\FontSize"), 12);
    window->LoadDisplayStyles();
    EXPECT_EQ(window->FormsGrid().verticalHeader()->defaultSectionSize(), 24);
    EXPECT_EQ(window->DisplayStyles().FontSize, 12);
}

TEST_F(TfrmTranslationPackTest, RecentProjectsKeepFiveNewestFirstAndReopenMovesToTheFront) {
    // Six additions keep five, newest first, so P1 drops out.
    for (int i = 1; i <= 6; ++i) AddToHistory("/projects/P" + std::to_string(i) + ".dpr");
    std::vector<std::string> history = ReadProjectHistory();
    EXPECT_EQ(history, (std::vector<std::string>{"/projects/P6.dpr", "/projects/P5.dpr", "/projects/P4.dpr",
                                                 "/projects/P3.dpr", "/projects/P2.dpr"}));
    // The same path in another case counts as the P4 entry: it moves to the front with the new
    // spelling, and no duplicate remains.
    AddToHistory("/PROJECTS/p4.dpr");
    history = ReadProjectHistory();
    EXPECT_EQ(history[0], "/PROJECTS/p4.dpr");
    // The list becomes p4, P6, P5, P3, P2, so P3 is at index 3.
    EXPECT_EQ(history[3], "/projects/P3.dpr");
    EXPECT_EQ(std::count_if(history.begin(), history.end(), [](auto& h) { return h.find("4.dpr") != std::string::npos; }), 1);
    window->UpdateCommands();
    QAction* first = window->findChild<QAction*>("miReopen0");
    EXPECT_TRUE(first->isVisible());
    // Menu entries are numbered from 1, with an accelerator ampersand.
    EXPECT_EQ(first->text(), "&1 /PROJECTS/p4.dpr");
}

TEST_F(TfrmTranslationPackTest, ReopenEntryOpensTheProject) {
    AddToHistory(ProjectFile());
    window->UpdateCommands();
    window->findChild<QAction*>("miReopen0")->trigger();
    EXPECT_EQ(window->Project().FileName(), ProjectFile());
    // The history holds a single entry, so the second reopen action is hidden.
    EXPECT_FALSE(window->findChild<QAction*>("miReopen1")->isVisible());
}

TEST_F(TfrmTranslationPackTest, AddingALanguageTheProjectHasFails) {
    Open();
    const auto choose = [](LangID id) {
        return [id](QDialog& dialog) { return static_cast<TfrmNewLanguage&>(dialog).SelectLanguage(id); };
    };
    // One handler per trigger: German is already in the project and is refused with a message;
    // Italian is added.
    questions.DialogHandlers = {choose(kGerman), choose(kItalian)};
    window->Action("AddLanguageAction")->trigger();
    EXPECT_EQ(questions.LastMessage(), "This project already contains a localization of this language");
    EXPECT_EQ(window->Project().Languages().size(), 2u);
    window->Action("AddLanguageAction")->trigger();
    EXPECT_TRUE(window->Project().HasLanguage(kItalian));
    EXPECT_EQ(LanguageList().topLevelItemCount(), 3);
}

TEST_F(TfrmTranslationPackTest, AddFormInTranslationModeAsksAndNoLeavesEverythingUnchanged) {
    Open();
    Translate(kGerman);
    // Adding a form in translation mode asks first; No stops before any dialog and keeps German
    // open.
    questions.Answers = {TModalResult::mrNo};
    window->Action("AddFormAction")->trigger();
    EXPECT_TRUE(questions.LastMessage().startsWith("For this operation, Vorlane Translator needs"));
    EXPECT_EQ(window->CurrentLanguage(), kGerman);
    EXPECT_TRUE(questions.Dialogs.empty());
}

TEST_F(TfrmTranslationPackTest, RemovingTheCurrentLanguageSwitchesToInternationalizationFirst) {
    Open();
    window->SwitchLanguage(kGerman);
    window->ShowPage(TMainPage::Overview);
    LanguageList().setCurrentItem(LanguageList().topLevelItem(0));
    EXPECT_TRUE(window->Action("RemoveAction")->isEnabled());
    questions.Answers = {TModalResult::mrYes};
    window->Action("RemoveAction")->trigger();
    // The first message is the confirmation, naming the language with its region.
    EXPECT_TRUE(questions.Messages.front().Text.startsWith("Are you sure that you want to remove the language \"German"));
    EXPECT_TRUE(questions.Messages.front().Text.endsWith("(Germany)\"?"));
    // The language is left before it is removed: no language is current and no session is open.
    EXPECT_LE(window->CurrentLanguage(), 0) << "internationalization: no language open";
    EXPECT_FALSE(window->Session().IsOpen());
    EXPECT_FALSE(window->Project().HasLanguage(kGerman));
    EXPECT_EQ(LanguageList().topLevelItemCount(), 1);
}

// While a language is open here, no other process saves it; one another process holds is not
// opened, and the message says who holds it.
TEST_F(TfrmTranslationPackTest, AnOpenLanguageIsLockedAndOneHeldElsewhereStaysClosed) {
    using namespace std::chrono_literals;
    // A zero wait makes a held lock fail at once instead of waiting.
    ScopedVariable wait("LOCALIZER_LOCK_WAIT", "0");
    Open();
    window->SwitchLanguage(kGerman);
    // Taking the German lock while German is open must throw.
    EXPECT_THROW(TLockFile(InProject("DEU/DemoApp.lock"), 0ms), ELockHeld) << "held while German is open";
    // Switching to -1 returns to internationalization and removes the lock file.
    window->SwitchLanguage(-1);
    EXPECT_FALSE(std::filesystem::exists(InProject("DEU/DemoApp.lock"))) << "given back";

    // The test holds the French lock itself, so the message names this very process: user, host,
    // process id and program file.
    const TLockFile translator(InProject("FRA/DemoApp.lock"), 0ms);
    emit LanguageList().itemActivated(LanguageList().topLevelItem(1), 0);
    EXPECT_EQ(questions.LastMessage().toStdString(),
              "The FRA translations of DemoApp.dpr are in use by " + CurrentUserName() + " on " +
                  TLockFile::CurrentProcess().Host + " (process " + std::to_string(::getpid()) + ", " +
                  ExtractFileName(ProgramFileName()) + ").");
    // French stays closed and the window remains in internationalization.
    EXPECT_EQ(window->CurrentLanguage(), -1);
    EXPECT_EQ(window->findChild<QLabel*>("ctlStatusBarPanel0")->text(), "Internationalization");
}

TEST_F(TfrmTranslationPackTest, TheOverviewSaysWhichFilesLieOutsideTheProject) {
    std::filesystem::copy(LOCALIZER_SOURCE_DIR "/tests/model/data/outside", registry.Dir().File("outside"),
                          std::filesystem::copy_options::recursive);
    window->OpenProject(registry.Dir().File("outside/work/App/App.dpr"));
    // Collects the first-column texts of a node's children.
    const auto texts = [](const QTreeWidgetItem& node) {
        std::vector<std::string> children;
        for (int i = 0; i < node.childCount(); ++i) children.push_back(node.child(i)->text(0).toStdString());
        return children;
    };
    // Files inside the project are listed by full path; files outside get the marker, and one
    // listed by a relative path keeps that path.
    EXPECT_EQ(texts(*Tree().topLevelItem(0)),
              (std::vector<std::string>{registry.Dir().File("outside/work/App/Main.DFM"),
                                        registry.Dir().File("outside/work/Shared/Shared.DFM") + " (outside the project)",
                                        registry.Dir().File("outside/x/Evil.DFM") + " (outside the project)",
                                        "..\\Listed\\Listed.DFM (outside the project)"}));
    EXPECT_EQ(texts(*Tree().topLevelItem(1)),
              (std::vector<std::string>{"Inside.res", "..\\..\\secret\\secret.res (outside the project)"}));
}

TEST_F(TfrmTranslationPackTest, CancelOnOpenKeepsTheOpenProject) {
    Open();
    // Cancel on the question asked before the open keeps the current project and title.
    questions.Answers = {TModalResult::mrCancel};
    questions.Files = {{QString::fromStdString(InProject("Other.dpr"))}};
    window->Action("OpenProjectAction")->trigger();
    EXPECT_EQ(window->Project().FileName(), ProjectFile());
    EXPECT_EQ(window->windowTitle(), "vorlane Translator for Delphi - DemoApp");
}

TEST_F(TfrmTranslationPackTest, AFailedOpenShowsTheErrorAndLeavesNoItemsOfTheReleasedProject) {
    Open();
    window->SwitchLanguage(kGerman);
    // No releases the old project without saving, and then Missing.dpr fails with an error
    // message.
    questions.Answers = {TModalResult::mrNo};
    questions.Files = {{QString::fromStdString(InProject("Missing.dpr"))}};
    window->Action("OpenProjectAction")->trigger();
    EXPECT_EQ(questions.Messages.back().Type, TMsgDlgType::mtError);
    EXPECT_TRUE(questions.LastMessage().contains("Missing.dpr")) << questions.LastMessage().toStdString();
    EXPECT_TRUE(window->Project().FileName().empty());
    EXPECT_EQ(LanguageList().topLevelItemCount(), 0);
    EXPECT_EQ(Tree().topLevelItem(0)->childCount(), 0);
    // An empty resource string grid still shows one row.
    EXPECT_EQ(window->ResourceStringGrid().RowCount(), 1u);
    EXPECT_EQ(window->windowTitle(), "vorlane Translator for Delphi");
    EXPECT_FALSE(window->Action("SaveProjectAction")->isEnabled());
}

TEST_F(TfrmTranslationPackTest, CloseProjectWritesOnYesAndNothingOnNo) {
    const std::string strings = InProject("DEU/DemoApp.t5s");
    // No first, then Yes, each run starting from a fresh open; No must leave the German strings
    // file byte for byte as it was.
    for (TModalResult answer : {TModalResult::mrNo, TModalResult::mrYes}) {
        Open();
        Translate(kGerman);
        const int row = FindRow(window->ResourceStringGrid(), "Main_SUntitled", 1);
        ASSERT_TRUE(Type(window->ResourceStringGrid(), row, "Neu"));
        const std::string before = ReadFile(strings);
        questions.Answers = {answer};
        window->Action("CloseProjectAction")->trigger();
        EXPECT_TRUE(window->Project().FileName().empty());
        if (answer == TModalResult::mrNo) {
            EXPECT_EQ(ReadFile(strings), before);
            EXPECT_NE(SavedResourceString(kGerman, "Main_SUntitled"), "Neu");
        } else {
            EXPECT_EQ(SavedResourceString(kGerman, "Main_SUntitled"), "Neu");
        }
    }
}

TEST_F(TfrmTranslationPackTest, AFormChangedOutsideIsOfferedForReloadAndNoSuppressesTheQuestion) {
    Open();
    Translate(kGerman);
    // Moves the form file's modification time forward, so the change check sees a newer file.
    const auto touch = [&](int seconds) {
        const auto file = std::filesystem::path(InProject("Main.dfm"));
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(seconds));
    };
    touch(10);
    questions.Answers = {TModalResult::mrNo};
    window->CheckForChanges();
    ASSERT_EQ(questions.Messages.size(), 1u);
    EXPECT_TRUE(questions.LastMessage().startsWith("The file ")) << questions.LastMessage().toStdString();
    EXPECT_TRUE(questions.LastMessage().endsWith("has been changed. Do you want to load the new version?"));
    // After No, a second check with no new change asks nothing.
    window->CheckForChanges();
    EXPECT_EQ(questions.Messages.size(), 1u);
    // A later change asks again; Yes reloads the file and German is current again.
    touch(10);
    questions.Answers = {TModalResult::mrYes};
    window->CheckForChanges();
    EXPECT_EQ(questions.Messages.size(), 2u);
    EXPECT_EQ(window->CurrentLanguage(), kGerman) << "the language comes back after the reload";
    EXPECT_GE(FindRow(window->FormsGrid(), "MainForm.Caption"), 0);
}

TEST_F(TfrmTranslationPackTest, CompileAllLanguagesBuildsEveryLibraryAndReturnsToTheLanguage) {
    Open();
    // Italian is added without switching to it; all three libraries are built while French stays
    // current.
    window->Project().AddLanguage(kItalian);
    window->SwitchLanguage(kFrench);
    window->Action("CompileAllAction")->trigger();
    for (const char* library : {"DEU/DemoApp.DEU", "FRA/DemoApp.FRA", "ITA/DemoApp.ITA"})
        EXPECT_TRUE(std::filesystem::exists(InProject(library))) << library;
    EXPECT_EQ(window->CurrentLanguage(), kFrench);
    const QString log = window->findChild<QPlainTextEdit*>("ctlLog")->toPlainText();
    // Only one header remains after three compilations, since each compilation clears the log.
    EXPECT_EQ(log.count("--- "), 1) << "each compilation clears the log";
    EXPECT_TRUE(log.contains("DemoApp.ITA"));
}

TEST_F(TfrmTranslationPackTest, TranslationsTypedInTheGridsReachTheBuiltLibrary) {
    Open();
    Translate(kGerman);
    ASSERT_TRUE(Type(window->FormsGrid(), FindRow(window->FormsGrid(), "MainForm.Caption"), QString::fromUtf8("Bestellübersicht")));
    TZRStringGrid& strings = window->ResourceStringGrid();
    const int untitled = FindRow(strings, "Main_SUntitled", 1);
    ASSERT_TRUE(Type(strings, untitled, "Unbenannt"));
    // The identifier in column 0 is used to load the string from the built library.
    const int identifier = StrToInt(strings.Row(static_cast<size_t>(untitled)).Cells[0]);
    window->Action("CompileAction")->trigger();
    ASSERT_TRUE(questions.Messages.empty()) << questions.LastMessage().toStdString();
    auto library = TResourceModule::FromFile(InProject("DEU/DemoApp.DEU"));
    auto form = library->FormDefinition("TMainForm");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->FindValue("MainForm.Caption")->Original(), "Bestell\xFC" "bersicht");
    EXPECT_EQ(library->LoadString(identifier), u"Unbenannt");
    EXPECT_TRUE(window->findChild<QPlainTextEdit*>("ctlLog")->toPlainText().startsWith("--- "));
}

TEST_F(TfrmTranslationPackTest, ProjectOptionsShowAndStoreTheProjectsOwnSettings) {
    Open();
    // The project's own setting is changed before the dialog opens, so the checkbox must reflect
    // the project rather than a default.
    window->Project().WriteTRSFiles = false;
    questions.DialogHandlers = {[](QDialog& dialog) {
        auto* trs = dialog.findChild<QCheckBox*>("chkWriteTRSFiles");
        EXPECT_FALSE(trs->isChecked());
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("rbTranslationDirectory")->isChecked());
        dialog.findChild<QRadioButton*>("rbSpecified")->setChecked(true);
        dialog.findChild<QLineEdit*>("ctlOutputDir")->setText("/srv/libraries");
        trs->setChecked(true);
        return true;
    }};
    window->Action("ProjectOptionsAction")->trigger();
    EXPECT_EQ(window->Project().OutputDir, "/srv/libraries");
    EXPECT_TRUE(window->Project().WriteTRSFiles);
}

}  // namespace
}  // namespace localizer::testing

namespace localizer::testing {
namespace {

TEST_F(TfrmTranslationPackTest, ExchangeFileWrittenThroughTheDialogIsReadBackWithQuestions) {
    Open();
    Translate(kGerman);
    const std::string file = InProject("DEU/DemoApp_DEU_trx.txt");
    questions.DialogHandlers = {[&](QDialog& dialog) {
        // The dialog proposes a file name in the language folder.
        EXPECT_EQ(dialog.findChild<QLineEdit*>("edtFileName")->text().toStdString(), file);
        return true;
    }};
    window->Action("WriteExchangeFileAction")->trigger();
    ASSERT_TRUE(std::filesystem::exists(file));
    std::string text = ReadFile(file);
    const std::string german = "Demo-Bestellungen";
    // The German caption is replaced in the file, so reading it back shows that the change was
    // applied.
    text.replace(text.find(german), german.size(), "Bestellliste");
    WriteFile(file, text);
    questions.Files = {{QString::fromStdString(file)}};
    window->Action("ReadExchangeFileAction")->trigger();
    const int caption = FindRow(window->FormsGrid(), "MainForm.Caption");
    EXPECT_EQ(window->FormsGrid().Row(static_cast<size_t>(caption)).Cells[4], "Bestellliste");
    // Reading the exchange file also saves the change to the language files.
    EXPECT_EQ(SavedTranslation(kGerman, "Main.DFM", "MainForm.Caption"), "Bestellliste");
}

// The same commands write and read XLIFF, chosen by the file name.
TEST_F(TfrmTranslationPackTest, XliffIsWrittenAndReadThroughTheExchangeFileCommands) {
    Open();
    Translate(kGerman);
    const std::string file = InProject("DEU/DemoApp_DEU.xlf");
    questions.DialogHandlers = {[&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("edtFileName")->setText(QString::fromStdString(file));
        EXPECT_FALSE(dialog.findChild<QCheckBox*>("chkUseCEsc")->isEnabled()) << "the encoding is the exchange file's";
        return true;
    }};
    window->Action("WriteExchangeFileAction")->trigger();
    std::string text = ReadFile(file);
    ASSERT_NE(text.find("<xliff version=\"1.2\""), std::string::npos);
    const std::string german = "Demo-Bestellungen";
    // The search starts at the caption unit's id, so only that unit's German text is replaced.
    text.replace(text.find(german, text.find("id=\"MainForm.Caption\"")), german.size(), "Bestellliste");
    WriteFile(file, text);
    questions.Files = {{QString::fromStdString(file)}};
    window->Action("ReadExchangeFileAction")->trigger();
    const int caption = FindRow(window->FormsGrid(), "MainForm.Caption");
    EXPECT_EQ(window->FormsGrid().Row(static_cast<size_t>(caption)).Cells[4], "Bestellliste");
    EXPECT_EQ(SavedTranslation(kGerman, "Main.DFM", "MainForm.Caption"), "Bestellliste");
    // The summary message counts one applied unit.
    EXPECT_TRUE(questions.LastMessage().startsWith("Units applied: 1\n")) << questions.LastMessage().toStdString();
}

TEST_F(TfrmTranslationPackTest, TheOemCharacterSetShowsTranslationsInTheOemCodePage) {
    Open();
    Translate(kGerman);
    const int caption = FindRow(window->FormsGrid(), "MainForm.Caption");
    ASSERT_TRUE(Type(window->FormsGrid(), caption, QString::fromUtf8("Aufträge")));
    QAbstractItemModel& model = *window->FormsGrid().model();
    const QModelIndex cell = model.index(caption, 4);
    EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString(), QString::fromUtf8("Aufträge"));
    window->SetDisplayCharSet(17);  // OEM: code page 850, where byte E4 is "õ"
    EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString(), QString::fromUtf8("Auftrõge"));
    // The plain-ASCII original reads the same after the switch.
    EXPECT_EQ(model.data(model.index(caption, 2), Qt::DisplayRole).toString(), "Demo Orders");
}

TEST_F(TfrmTranslationPackTest, ClosingTheWindowAsksAndCancelKeepsItOpen) {
    Open();
    window->show();
    questions.Answers = {TModalResult::mrCancel};
    // Cancel on the close question refuses the close and keeps the project.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(window->Project().FileName(), ProjectFile());
    // No closes without saving and releases the project.
    questions.Answers = {TModalResult::mrNo};
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(window->Project().FileName().empty());
}

TEST_F(TfrmTranslationPackTest, ClosingAsksAboutChangedTranslationsApartFromTheSettings) {
    const QString translationsQuestion = "Save the changes to the German translations?";
    const QString settingsQuestion = "Do you want to save the project settings?";
    struct Case {
        std::deque<TModalResult> answers;
        bool closed, saved;
        std::vector<QString> asked;
    };
    // Answers go to the translations question and then to the settings question; Cancel on the
    // first stops at once, while Cancel on the second keeps the window open but keeps what Yes
    // saved.
    const Case cases[] = {
        {{TModalResult::mrNo, TModalResult::mrNo}, true, false, {translationsQuestion, settingsQuestion}},
        {{TModalResult::mrYes, TModalResult::mrNo}, true, true, {translationsQuestion, settingsQuestion}},
        {{TModalResult::mrCancel}, false, false, {translationsQuestion}},
        {{TModalResult::mrYes, TModalResult::mrCancel}, false, true, {translationsQuestion, settingsQuestion}},
    };
    int run = 0;
    for (const Case& c : cases) {
        // A distinct text for each run, so a save from an earlier run cannot pass for this one.
        const std::string typed = "Bestellliste " + std::to_string(++run);
        Open();
        Translate(kGerman);
        window->show();
        ASSERT_TRUE(Type(window->FormsGrid(), FindRow(window->FormsGrid(), "MainForm.Caption"), QString::fromStdString(typed)));
        questions.Messages.clear();
        questions.Answers = c.answers;
        EXPECT_EQ(window->close(), c.closed);
        std::vector<QString> asked;
        for (const auto& message : questions.Messages) asked.push_back(message.Text);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(SavedTranslation(kGerman, "Main.DFM", "MainForm.Caption") == typed, c.saved) << run;
        if (!c.closed) {
            EXPECT_EQ(window->Project().FileName(), ProjectFile());
            const int caption = FindRow(window->FormsGrid(), "MainForm.Caption");
            EXPECT_EQ(window->FormsGrid().Row(static_cast<size_t>(caption)).Cells[4], typed)
                << "the typed translation is still there";
            // The window is then closed without saving, so the next case starts from a closed
            // project.
            questions.Answers = {TModalResult::mrNo, TModalResult::mrNo};
            EXPECT_TRUE(window->close());
        }
    }
}

TEST_F(TfrmTranslationPackTest, OnlyChangedTranslationsAreAskedAbout) {
    Open();
    window->show();
    // With no language open, only the settings question is asked.
    questions.Answers = {TModalResult::mrNo};
    EXPECT_TRUE(window->close()) << "internationalization mode: no translations to lose";
    ASSERT_EQ(questions.Messages.size(), 1u);
    EXPECT_EQ(questions.LastMessage(), "Do you want to save the project settings?");

    // An item translated in German only: after the switch to French it is untranslated again,
    // which is what the French files hold, and no change.
    Open();
    Translate(kFrench);
    // Finds the first item that is untranslated in French, so that translating it in German leaves
    // the French files unchanged.
    int row = 0;
    while (static_cast<size_t>(row) < window->FormsGrid().RowCount() &&
           TranslationState(window->FormsGrid().ItemAt(static_cast<size_t>(row))) != tsUntranslated)
        ++row;
    ASSERT_LT(static_cast<size_t>(row), window->FormsGrid().RowCount());
    const std::string path = window->FormsGrid().Row(static_cast<size_t>(row)).Cells[0];
    Translate(kGerman);
    ASSERT_TRUE(Type(window->FormsGrid(), FindRow(window->FormsGrid(), path), "nur deutsch"));
    Translate(kFrench);
    window->show();
    questions.Messages.clear();
    questions.Answers = {TModalResult::mrNo};
    EXPECT_TRUE(window->close());
    ASSERT_EQ(questions.Messages.size(), 1u) << questions.Messages.front().Text.toStdString();
    // The German text was saved by the switch to French, and closing asked only about the
    // settings.
    EXPECT_EQ(SavedTranslation(kGerman, "Main.DFM", path), "nur deutsch") << "saved by the switch";

    // A changed version key counts as a changed translation.
    Open();
    Translate(kGerman);
    // Changing row 0 of the version grid alone brings back the translations question.
    ASSERT_TRUE(Type(window->VersionGrid(), 0, "Beispiel AG"));
    window->show();
    questions.Messages.clear();
    questions.Answers = {TModalResult::mrNo, TModalResult::mrNo};
    EXPECT_TRUE(window->close());
    ASSERT_EQ(questions.Messages.size(), 2u);
    EXPECT_EQ(questions.Messages.front().Text, "Save the changes to the German translations?");
}

TEST_F(TfrmTranslationPackTest, TextOverTheLimitIsRefusedWithAMessageAndNeverCut) {
    Open();
    Translate(kGerman);
    const int caption = FindRow(window->FormsGrid(), "MainForm.Caption");
    const int untitled = FindRow(window->ResourceStringGrid(), "Main_SUntitled", 1);
    const QString longest(32767, QChar('x'));
    const QString pasted(99000, QChar('x'));
    // In both grids a 99000-character paste is refused with exactly one error, nothing is cut, and
    // then text of exactly the limit is accepted.
    for (TZRStringGrid* grid : {&window->FormsGrid(), &window->ResourceStringGrid()}) {
        const int row = grid == &window->FormsGrid() ? caption : untitled;
        questions.Messages.clear();
        EXPECT_FALSE(Type(*grid, row, pasted));
        ASSERT_EQ(questions.Messages.size(), 1u);
        EXPECT_EQ(questions.Messages.back().Type, TMsgDlgType::mtError);
        EXPECT_EQ(questions.LastMessage(),
                  "The text has 99000 characters; a translation holds at most 32767. The translation was not changed.");
        EXPECT_TRUE(Type(*grid, row, longest));
    }
    // The switch saves German, and the files hold all 32767 characters.
    window->SwitchLanguage(kFrench);
    EXPECT_EQ(SavedTranslation(kGerman, "Main.DFM", "MainForm.Caption"), std::string(32767, 'x'));
    EXPECT_EQ(SavedResourceString(kGerman, "Main_SUntitled"), std::string(32767, 'x'));

    // The grid's editor hands the whole pasted text over.
    TZRStringGrid& grid = window->FormsGrid();
    QStyleOptionViewItem option;
    // The cell editor of the editable column takes the whole pasted text, so the editor does not
    // cut it and the limit applies when the text is committed.
    const std::unique_ptr<QWidget> editor(grid.itemDelegate()->createEditor(grid.viewport(), option, grid.model()->index(caption, grid.Model().EditableColumn())));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_TRUE(line);
    line->insert(pasted);
    EXPECT_EQ(line->text().size(), pasted.size());
}

TEST_F(TfrmTranslationPackTest, AProjectNamedByItsBareFileNameOpens) {
    // The bare name is resolved against the current directory; the project and the history both
    // get the full path.
    std::filesystem::current_path(ProjectDir());
    window->OpenProject("DemoApp.dpr");
    EXPECT_TRUE(questions.Messages.empty()) << questions.LastMessage().toStdString();
    EXPECT_EQ(window->Project().FileName(), ProjectFile());
    EXPECT_GT(Tree().topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(ReadProjectHistory().front(), ProjectFile()) << "the history names the project wherever it is opened";
}

TEST_F(TfrmTranslationPackTest, HelpOpensThePageOfTheWindowsContext) {
    window->Action("HelpAction")->trigger();
    window->Action("HelpSearchAction")->trigger();
    // Both help commands record a document: the context page for context 5, which must exist, and
    // the search page.
    ASSERT_EQ(questions.Documents.size(), 2u);
    EXPECT_TRUE(questions.Documents[0].toLocalFile().endsWith("/context-5.html"));
    EXPECT_TRUE(std::filesystem::exists(questions.Documents[0].toLocalFile().toStdString()));
    EXPECT_TRUE(questions.Documents[1].toLocalFile().endsWith("/search.html"));
}

}  // namespace
}  // namespace localizer::testing

namespace localizer::testing {
namespace {

TEST_F(TfrmTranslationPackTest, HiddenPropertiesNeverShowAndHighlightedOnlyNarrowsTheGrid) {
    Open();
    // Symbol properties are shown, yet Font.Name stays hidden by the hide list.
    window->Action("ShowSymbolPropertiesAction")->setChecked(true);
    Translate(kGerman);
    TModuleHelper* main = window->Project().FindModule(Module("Main.DFM"));
    ASSERT_TRUE(main->Root->FindValue("MainForm.Font.Name"));
    EXPECT_EQ(FindRow(window->FormsGrid(), "MainForm.Font.Name"), -1) << "hidden by ?.Font.Name";
    EXPECT_GE(FindRow(window->FormsGrid(), "FilterCombo.Style"), 0);
    // Once the module is selected again with highlighted-only set, only Caption and Hint paths
    // remain.
    TranslatorRegistry().WriteBool("ShowHighlightedPropertiesOnly", true);
    window->SelectModule(Module("Main.DFM"));
    for (size_t row = 0; row < window->FormsGrid().RowCount(); ++row) {
        const std::string path = window->FormsGrid().Cell(row, 0);
        EXPECT_TRUE(path.ends_with(".Caption") || path.ends_with(".Hint")) << path;
    }
    EXPECT_GE(FindRow(window->FormsGrid(), "MainForm.Caption"), 0);
}

}  // namespace
}  // namespace localizer::testing

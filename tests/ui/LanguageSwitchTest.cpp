// The interface language: libraries beside the program, the stored choice, reloading in order.
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <fstream>

#include "MainWindowFixture.h"
#include "env/ProgramPath.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "memory/DatabaseLocation.h"
#include "model/project/TProjectData.h"
#include "tests/support/TestLanguages.h"
#include "ui/UiStrings.h"
#include "ui/app/StartUp.h"
#include "ui/dialogs/TChangeEnvLanguageForm.h"
#include "ui/langswitch/TZRLCFormReloader.h"
#include "ui/langswitch/TZRLCLanguageComboBox.h"
#include "ui/langswitch/TZRLCLanguageSwitcher.h"
#include "ui/resources/ProgramResources.h"
#include "ui/resources/ResourceModuleSwitching.h"
#include "ui/text/UiText.h"
#include "uilang/VersionLanguage.h"
#include "tests/support/ReadLanguage.h"

namespace localizer::testing {
namespace {

// The build directory holding the program's language libraries, which Beside copies next to P.
const std::string kLibraries = LOCALIZER_UI_BINARY_DIR;

// A program file "P" in a directory of its own, with copies of the program's libraries beside it.
class LanguageSwitchTest : public ::testing::Test {
protected:
    // Drops whatever library a test switched to, so no test inherits another's library.
    void TearDown() override { SetCurrentResourceModule(nullptr); }

    // Libraries are looked for as P plus an extension in the same directory.
    std::string Program() const { return registry.Dir().File("P"); }
    // Overwrites, so a test may place the same extension twice.
    void Beside(const std::string& library, const std::string& extension) {
        std::filesystem::copy_file(kLibraries + "/" + library, Program() + "." + extension,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Read through the current resources, so the title shows which library answers.
    static QString Title() { return ResStr(TfrmTranslationPack_STitle); }

    ScopedRegistry registry;
    ScriptedQuestions questions;
};

TEST_F(LanguageSwitchTest, TheThreeLetterLibraryWinsThenTheTwoLetterOne) {
    // With no P.DEU present, the two-letter extension answers the request for DEU.
    Beside("localizer.DEU", "DE");
    SwitchResourceModules(Program(), "DEU");
    EXPECT_EQ(Title(), QString::fromUtf8("vorlane Translator für Delphi"));
    EXPECT_EQ(CurrentResourceModule().Name(), Program() + ".DE") << "only P.DE lies there";
    Beside("localizer.DEU", "DEU");
    SwitchResourceModules(Program(), "DEU");
    EXPECT_EQ(CurrentResourceModule().Name(), Program() + ".DEU");
    EXPECT_EQ(CurrentResourceLanguage(), kGerman);
    // An empty abbreviation returns to the program's own resources.
    SwitchResourceModules(Program(), "");
    EXPECT_EQ(Title(), "vorlane Translator for Delphi");
    EXPECT_EQ(CurrentResourceLanguage(), kEnglish);
}

TEST_F(LanguageSwitchTest, UnusableLibrariesKeepTheCurrentResources) {
    SwitchResourceModules(Program(), "");
    // A text file, another built library and a French library named for ESP give three unusable
    // cases.
    std::ofstream(Program() + ".DEU") << "not a library";
    std::filesystem::copy_file(LOCALIZER_BINARY_DIR "/src/cli/QX00LTPL.DLL", Program() + ".ITA");
    Beside("localizer.FRA", "ESP");
    // Each case throws and leaves the English title that the first switch set.
    for (const char* abbreviation : {"DEU", "ITA", "ESP"}) {
        EXPECT_THROW(SwitchResourceModules(Program(), abbreviation), EUnusableLanguageLibrary) << abbreviation;
        EXPECT_EQ(Title(), "vorlane Translator for Delphi") << abbreviation;
    }
}

TEST_F(LanguageSwitchTest, StartUpTakesTheStoredChoiceThenTheUsersLocale) {
    Beside("localizer.DEU", "DEU");
    Beside("localizer.FRA", "FRA");
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ChooseStartupResources(Program());
    EXPECT_EQ(CurrentResourceLanguage(), kFrench);
    // A stored choice wins over the locale.
    WriteLocaleOverride(Program(), "DEU");
    ChooseStartupResources(Program());
    EXPECT_EQ(CurrentResourceLanguage(), kGerman);
    // An empty override clears the stored choice, so the locale decides again.
    WriteLocaleOverride(Program(), "");
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    ChooseStartupResources(Program());
    EXPECT_EQ(CurrentResourceLanguage(), kEnglish) << "no Japanese library: the program's own resources";
    ::unsetenv("LANG");
}

TEST_F(LanguageSwitchTest, ChoosingTheOwnLanguageFreesTheLibraryAndStoresItsAbbreviation) {
    Beside("localizer.DEU", "DEU");
    TZRLCLanguageSwitcher switcher(Program());
    // The choice is stored as soon as the language is set.
    switcher.SetLanguage(kGerman);
    EXPECT_EQ(ReadLocaleOverride(Program()), "DEU");
    EXPECT_EQ(switcher.CurrentLanguage(), kGerman);
    switcher.SetLanguage(kEnglish);
    EXPECT_EQ(switcher.CurrentLanguage(), kEnglish);
    // Back in English, the library is released and the program's own module is current again; the
    // stored abbreviation is then ENU, not empty.
    EXPECT_EQ(&CurrentResourceModule(), &ProgramResourceModule());
    EXPECT_EQ(ReadLocaleOverride(Program()), "ENU");
}

TEST_F(LanguageSwitchTest, ReloadRunsInOrderAndDoNotReloadKeepsTheTexts) {
    Beside("localizer.DEU", "DEU");
    std::vector<int> order;
    std::vector<std::unique_ptr<TZRLCFormReloader>> reloaders;
    // Created out of order; these reloaders have no form and only record when their hook fires.
    for (int reloadOrder : {210, 10, 50, 20}) {
        reloaders.push_back(std::make_unique<TZRLCFormReloader>(nullptr, std::vector<std::string>{}, reloadOrder));
        reloaders.back()->BeforeFormReload = [&order, reloadOrder] { order.push_back(reloadOrder); };
    }
    QWidget kept, reloaded;
    for (QWidget* dialog : {&kept, &reloaded}) {
        // Both dialogs get the same object name and a Cancel button named btnCancel, whose text
        // shows whether a reload took place.
        dialog->setObjectName("frmAbstractDialog");
        auto* cancel = new QPushButton("Cancel", dialog);
        cancel->setObjectName("btnCancel");
    }
    auto* keptReloader = new TZRLCFormReloader(&kept, {"TfrmAbstractDialog"}, 100);
    // DoNotReload makes the language switch skip this form, as the kept text after SetLanguage
    // shows.
    keptReloader->DoNotReload = true;
    new TZRLCFormReloader(&reloaded, {"TfrmAbstractDialog"}, 100);
    TZRLCLanguageSwitcher switcher(Program());
    switcher.SetLanguage(kGerman);
    // Hooks run by ascending reload order, not by creation order.
    EXPECT_EQ(order, (std::vector<int>{10, 20, 50, 210}));
    EXPECT_EQ(kept.findChild<QPushButton*>("btnCancel")->text(), "Cancel");
    EXPECT_EQ(reloaded.findChild<QPushButton*>("btnCancel")->text(), "Abbrechen");
    switcher.ReloadForms(true);
    EXPECT_EQ(kept.findChild<QPushButton*>("btnCancel")->text(), "Abbrechen") << "all reloads those too";
}

TEST_F(LanguageSwitchTest, AMaximisedWindowStaysMaximisedWithItsRestoredGeometry) {
    QWidget window;
    window.setObjectName("frmAbstractDialog");
    window.setGeometry(40, 50, 500, 300);
    window.show();
    // The geometry taken before maximising is the one expected back after showNormal.
    const QRect normal = window.geometry();
    window.showMaximized();
    TZRLCFormReloader reloader(&window, {"TfrmAbstractDialog"}, 1);
    // The reload happens while the window is maximised; it must stay so and keep its restored
    // size.
    reloader.Reload();
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    window.showNormal();
    EXPECT_EQ(window.geometry().size(), normal.size());
}

TEST_F(LanguageSwitchTest, TheComboBoxListsTheAvailableLanguagesAndTheBaseLanguageOnce) {
    Beside("localizer.DEU", "DEU");
    Beside("localizer.FRA", "FRA");
    Beside("localizer.FRA", "ITA");  // its version says French: not offered as Italian
    Beside("localizer.DEU", "ENU");  // the base language is listed once
    TZRLCLanguageSwitcher switcher(Program());
    TZRLCLanguageComboBox combo(&switcher);
    std::vector<LangID> listed;
    for (int i = 0; i < combo.count(); ++i) listed.push_back(combo.itemData(i).toUInt());
    // Sorted, since only the set of languages is checked, not the combo's order.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<LangID>{kGerman, kEnglish, kFrench}));
    EXPECT_EQ(combo.SelectedLanguage(), kEnglish) << "it shows the language in use";
    combo.SelectLanguage(0x0807);  // German (Switzerland): no library, its neutral language neither
    EXPECT_EQ(combo.SelectedLanguage(), 0u);
}

TEST_F(LanguageSwitchTest, TheRunningProgramSwitchesAndKeepsProjectLanguageModuleAndPage) {
    const std::string program = ProgramFileName();
    // Stored before start-up, so the program comes up in German.
    WriteLocaleOverride(program, "DEU");
    std::filesystem::create_directories(registry.Dir().File("db/ZRTrans.DB"));
    // Points the alias at a fresh database directory.
    WriteAlias("VorlaneTranslator", registry.Dir().File("db/ZRTrans.DB"));
    std::filesystem::copy(LOCALIZER_SOURCE_DIR "/examples/DemoApp", registry.Dir().File("DemoApp"),
                          std::filesystem::copy_options::recursive);
    TRunningProgram running = StartLocalizer(registry.Dir().File("DemoApp/DemoApp.dpr"));
    ASSERT_TRUE(running.Window);
    TfrmTranslationPack& window = *running.Window;
    EXPECT_EQ(window.Action("OpenProjectAction")->text(), QString::fromUtf8("Projekt öffnen"));
    EXPECT_EQ(window.FormsGrid().model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Eigenschaft");
    // Switches the project's translation language, which the later interface switches must keep.
    window.SwitchLanguage(kGerman);
    std::string main;
    for (const auto& entry : window.Project().Modules())
        if (entry.Path.ends_with("Main.DFM")) main = entry.Path;
    window.SelectModule(main);
    window.ShowPage(TMainPage::ResourceStrings);

    // Each handler picks a language in the change dialog's combo and confirms it; the static_cast
    // relies on the dialog shown being that form.
    const auto choose = [](LangID language) {
        return [language](QDialog& dialog) {
            auto& change = static_cast<TChangeEnvLanguageForm&>(dialog);
            change.ZRLCLanguageComboBox1->SelectLanguage(language);
            change.btnOKClick();
            return true;
        };
    };
    // One handler per trigger below: French first, then English.
    questions.DialogHandlers = {choose(kFrench), choose(kEnglish)};
    window.Action("ChangeEnvLanguageAction")->trigger();
    EXPECT_EQ(window.Action("OpenProjectAction")->text(), "Ouvrir le projet");
    EXPECT_EQ(window.findChild<QTabWidget*>("Tabs")->tabText(2), QString::fromUtf8("Chaînes de ressources"));
    EXPECT_EQ(window.windowTitle(), "vorlane Translator pour Delphi - DemoApp");
    // The project language, module and page survive the interface reload.
    EXPECT_EQ(window.CurrentLanguage(), static_cast<int>(kGerman));
    EXPECT_EQ(window.CurrentModule(), main);
    EXPECT_EQ(window.ShownPage(), TMainPage::ResourceStrings);
    EXPECT_EQ(ReadLocaleOverride(program), "FRA");
    window.Action("ChangeEnvLanguageAction")->trigger();
    EXPECT_EQ(window.Action("OpenProjectAction")->text(), "Open Project");
    EXPECT_EQ(window.FormsGrid().model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Property");
    // The forms grid is filled again after the reload, not left empty.
    EXPECT_GE(window.FormsGrid().RowCount(), 5u);
    EXPECT_TRUE(questions.Messages.empty()) << questions.LastMessage().toStdString();
}

// Every text of the program has its German and French translation.
TEST(ProgramTranslationsTest, EveryItemOfTheProgramIsTranslatedIntoGermanAndFrench) {
    ScopedRegistry registry;
    // Copies the program's own forms as a project, with its .dof beside the .dpr.
    std::filesystem::copy(LOCALIZER_SOURCE_DIR "/src/ui/forms", registry.Dir().File("forms"),
                          std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(LOCALIZER_UI_BINARY_DIR "/localizer.dof", registry.Dir().File("forms/localizer.dof"));
    for (LangID language : {kGerman, kFrench}) {
        // A fresh project per language, so the German pass leaves no states behind for French.
        TProjectData project;
        project.Open(registry.Dir().File("forms/localizer.dpr"), true);
        testing::ReadLanguage(project, language);
        std::vector<std::string> untranslated;
        const auto done = [](int32_t state) { return state == tsTranslated || state == tsProtected; };
        for (size_t i = 0; i < project.ResourceStrings.Count(); ++i)
            if (!done(project.ResourceStrings.Item(i).State())) untranslated.push_back(project.ResourceStrings.Item(i).Name());
        for (const TModuleListEntry& entry : project.Modules()) {
            std::vector<std::string> paths;
            entry.Module->Root->ItemPaths(paths);
            for (const std::string& path : paths) {
                const TCHValue* value = entry.Module->Root->FindValue(path);
                // Only string properties with an original text must be translated; other values
                // are skipped.
                const bool text = value->PropType == ptString || value->PropType == ptWString;
                if (text && !value->Original().empty() && !done(value->State))
                    untranslated.push_back(ExtractFileName(entry.Path) + ": " + path);
            }
        }
        std::string list;
        for (const std::string& item : untranslated) list += "\n  " + item;
        // The failure lists each missing item on its own line, with the language printed in hex.
        EXPECT_TRUE(untranslated.empty()) << "language $" << std::hex << language << " lacks:" << list;
    }
}

}  // namespace
}  // namespace localizer::testing

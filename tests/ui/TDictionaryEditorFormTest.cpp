#include <QAction>
#include <QComboBox>

#include <fstream>

#include <QApplication>

#include "MainWindowFixture.h"
#include "env/Escapes.h"
#include "memory/DatabaseTables.h"
#include "ui/app/InstallDatabaseWindows.h"
#include "ui/dialogs/TDictionaryEditorForm.h"
#include "ui/grids/TDBGrid.h"

namespace localizer::testing {
namespace {

constexpr int kGerman = 0x0407, kSwissGerman = 0x0807, kNeutralGerman = 0x0007, kFrench = 0x040C;

class TDictionaryEditorFormTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        InstallDatabaseWindows(*window, *data);
        for (auto [language, text] : {std::pair{kGerman, "Datei"}, std::pair{kSwissGerman, "Dateien"},
                                      std::pair{kFrench, "Fichier"}})
            data->TranslationHistory.AddTranslation("File", text, static_cast<LangID>(language));
    }
    TDictionaryEditorForm& Editor() {
        window->Action("EditDictionaryAction")->trigger();
        return *window->findChild<TDictionaryEditorForm*>("DictionaryEditorForm");
    }
    static void ChooseLanguage(TDictionaryEditorForm& editor, int language) {
        QComboBox& box = editor.SelectedLanguageComboBox();
        const int entry = box.findData(language);
        ASSERT_GE(entry, 0) << language;
        box.setCurrentIndex(entry);
    }
    static QStringList Column(TDBGrid& grid, int column) {
        QStringList texts;
        for (int row = 0; row < grid.model()->rowCount(); ++row) texts << grid.model()->index(row, column).data().toString();
        return texts;
    }
    static void SelectSource(TDictionaryEditorForm& editor, const QString& text) {
        TDBGrid& grid = editor.dbgStrIdx();
        const int row = static_cast<int>(Column(grid, 0).indexOf(text));
        ASSERT_GE(row, 0) << text.toStdString();
        grid.setCurrentIndex(grid.model()->index(row, 0));
    }
    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = registry.Dir().File(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(TDictionaryEditorFormTest, OneWindowPerRunWithTheLanguageListEntries) {
    {
        TZRTable languages(data->Common.Database(), LangListTable());
        languages.Open();
        ASSERT_TRUE(languages.Locate({"LangId"}, {int32_t{kFrench}}, false));
        languages.Edit();
        languages.FieldByName("Country").SetAsString("");
        languages.Post();
    }
    TDictionaryEditorForm& editor = Editor();
    EXPECT_EQ(&Editor(), &editor);
    EXPECT_EQ(window->findChildren<TDictionaryEditorForm*>().size(), 1);
    EXPECT_EQ(editor.windowTitle(), "Dictionary Editor");
    QComboBox& box = editor.SelectedLanguageComboBox();
    EXPECT_EQ(box.itemText(0), "(All)");
    EXPECT_EQ(box.itemText(box.findData(kFrench)), "French  -  [$040C] .FRA");
    EXPECT_TRUE(box.itemText(box.findData(kGerman)).endsWith("  -  [$0407] .DEU"));
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    Editor();
    EXPECT_TRUE(editor.isVisible()) << "shown again";
}

TEST_F(TDictionaryEditorFormTest, ExactLanguageShowsOnlyItsRowsAndNeutralShowsEveryVariant) {
    TDictionaryEditorForm& editor = Editor();
    SelectSource(editor, "File");
    struct Case {
        int language;
        QStringList translations;
    };
    for (const Case& c : {Case{kGerman, {"Datei"}}, Case{kNeutralGerman, {"Datei", "Dateien"}},
                          Case{0, {"Datei", "Dateien", "Fichier"}}}) {
        ChooseLanguage(editor, c.language);
        EXPECT_EQ(Column(editor.dbgTrnsHist(), 0), c.translations) << c.language;
    }
    EXPECT_EQ(Column(editor.dbgTrnsHist(), 1), (QStringList{"DEU", "DES", "FRA"}));
}

TEST_F(TDictionaryEditorFormTest, ATranslationAddedWithAnEmptyLanguageCellTakesTheChosenLanguage) {
    TDictionaryEditorForm& editor = Editor();
    SelectSource(editor, "File");
    ChooseLanguage(editor, kSwissGerman);
    EXPECT_FALSE(editor.Action("actTrnsHistOk")->isEnabled());
    editor.Action("actTrnsHistAdd")->trigger();
    EXPECT_TRUE(editor.Action("actTrnsHistOk")->isEnabled());
    EXPECT_FALSE(editor.Action("actTrnsHistAdd")->isEnabled());
    QAbstractItemModel& translations = *editor.dbgTrnsHist().model();
    ASSERT_EQ(translations.rowCount(), 2);
    EXPECT_TRUE(translations.setData(translations.index(1, 0), "Ordner", Qt::EditRole));
    editor.Action("actTrnsHistOk")->trigger();
    EXPECT_TRUE(questions.Messages.empty()) << questions.LastMessage().toStdString();
    EXPECT_EQ(Column(editor.dbgTrnsHist(), 0), (QStringList{"Dateien", "Ordner"}));
    EXPECT_EQ(Column(editor.dbgTrnsHist(), 1), (QStringList{"DES", "DES"}));
    std::vector<std::string> known;
    data->TranslationHistory.GetTranslations("File", static_cast<LangID>(kSwissGerman), known);
    EXPECT_EQ(known, (std::vector<std::string>{"Dateien", "Ordner", "Datei"}));
}

TEST_F(TDictionaryEditorFormTest, ASourceDifferingOnlyInCaseIsRefusedAndTheRowStaysForCorrection) {
    TDictionaryEditorForm& editor = Editor();
    editor.Action("actStrIdxAdd")->trigger();
    QAbstractItemModel& sources = *editor.dbgStrIdx().model();
    const int added = sources.rowCount() - 1;
    EXPECT_FALSE(sources.setData(sources.index(added, 0), "FILE", Qt::EditRole));
    EXPECT_EQ(questions.LastMessage(), "Duplicate source string \"FILE\"");
    EXPECT_TRUE(editor.Action("actStrIdxCancel")->isEnabled()) << "still inserting";
    EXPECT_TRUE(sources.setData(sources.index(added, 0), "Files 'n' folders", Qt::EditRole));
    editor.Action("actStrIdxOk")->trigger();
    EXPECT_TRUE(Column(editor.dbgStrIdx(), 0).contains("Files 'n' folders"));
    EXPECT_FALSE(data->TranslationHistory.FindStrID("files 'n' folders").empty());
}

TEST_F(TDictionaryEditorFormTest, ImportShowsTheFirstRowsAndABrokenFileImportsNothing) {
    TDictionaryEditorForm& editor = Editor();
    SelectSource(editor, "File");
    const std::string good = WriteFile("good.xml",
                                       "<TTABLE><HEAD><TARGET-LOCALE>1031 DEU</TARGET-LOCALE></HEAD>"
                                       "<PACKAGE><STRING><ORIGINAL>\"Apply\"</ORIGINAL><TRANSLATION>\"Anwenden\"</TRANSLATION>"
                                       "</STRING></PACKAGE></TTABLE>");
    const std::string truncated = WriteFile("truncated.xml",
                                            "<TTABLE><HEAD><TARGET-LOCALE>1031 DEU</TARGET-LOCALE></HEAD>"
                                            "<PACKAGE><STRING><ORIGINAL>\"Cancel\"</ORIGINAL><TRANSL");
    const std::string unknown = WriteFile("unknown.xml",
                                          "<TTABLE><HEAD><TARGET-LOCALE>1031 QQQ</TARGET-LOCALE></HEAD>"
                                          "<PACKAGE><STRING><ORIGINAL>\"Help\"</ORIGINAL><TRANSLATION>\"Hilfe\"</TRANSLATION>"
                                          "</STRING></PACKAGE></TTABLE>");
    questions.Files = {{QString::fromStdString(good)}, {QString::fromStdString(truncated)}, {QString::fromStdString(unknown)}};
    editor.Action("actImport")->trigger();
    EXPECT_TRUE(questions.Messages.empty());
    EXPECT_EQ(editor.dbgStrIdx().currentIndex().row(), 0) << "back on the first source string";
    EXPECT_EQ(Column(editor.dbgStrIdx(), 0), (QStringList{"Apply", "File"}));
    EXPECT_EQ(Column(editor.dbgTrnsHist(), 0), QStringList{"Anwenden"});
    editor.Action("actImport")->trigger();
    editor.Action("actImport")->trigger();
    ASSERT_EQ(questions.Messages.size(), 2u);
    EXPECT_EQ(questions.Messages[1].Text, "Unknown language abbr.: QQQ");
    EXPECT_EQ(Column(editor.dbgStrIdx(), 0), (QStringList{"Apply", "File"})) << "nothing of the broken files";
}

}  // namespace
}  // namespace localizer::testing

namespace localizer::testing {
namespace {

TEST_F(TDictionaryEditorFormTest, ClosingTheMainWindowWithTheEditorShownAndFocusedEndsCleanly) {
    TDictionaryEditorForm& editor = Editor();
    editor.show();
    editor.activateWindow();
    editor.dbgStrIdx().setFocus();
    QApplication::processEvents();
    window.reset();  // the editor is the main window's child and goes with it
    SUCCEED();
}

}  // namespace
}  // namespace localizer::testing

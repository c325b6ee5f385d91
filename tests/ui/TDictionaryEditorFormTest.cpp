#include <QAction>
#include <QComboBox>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <QApplication>

#include "MainWindowFixture.h"
#include "env/Escapes.h"
#include "tests/interchange/XmlLint.h"
#include "memory/DatabaseTables.h"
#include "tests/support/TestLanguages.h"
#include "ui/app/InstallDatabaseWindows.h"
#include "ui/dialogs/TDictionaryEditorForm.h"
#include "ui/dialogs/TfrmNewLanguage.h"
#include "ui/grids/TDBGrid.h"

namespace localizer::testing {
namespace {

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
    static std::string ReadFile(const std::string& path) {
        std::ostringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    }
    std::vector<std::string> Translations(const std::string& source, int language) {
        std::vector<std::string> known;
        data->TranslationHistory.GetTranslations(source, static_cast<LangID>(language), known);
        return known;
    }
    // A TMX 1.4 document with English sources and the given units.
    static std::string Tmx(const std::string& units) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\"><header creationtool=\"t\" "
               "creationtoolversion=\"1\" segtype=\"sentence\" o-tmf=\"t\" adminlang=\"en-US\" srclang=\"en-US\" "
               "datatype=\"plaintext\"/><body>" +
               units + "</body></tmx>\n";
    }
    static std::string Unit(std::initializer_list<std::pair<const char*, std::string>> variants) {
        std::string unit = "<tu>";
        for (const auto& [language, text] : variants)
            unit += std::string("<tuv xml:lang=\"") + language + "\"><seg>" + text + "</seg></tuv>";
        return unit + "</tu>";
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

TEST_F(TDictionaryEditorFormTest, TmxImportAddsBothLanguagesShowsTheGridFromItsFirstRowAndSummarises) {
    TDictionaryEditorForm& editor = Editor();
    EXPECT_EQ(editor.Action("actImportTmx")->text(), "Import TMX...");
    SelectSource(editor, "File");
    const std::string file = WriteFile(
        "team.tmx", Tmx(Unit({{"en-US", "Save"}, {"de-DE", "Speichern"}, {"fr-FR", "Enregistrer"}}) +
                        Unit({{"en-US", "Open"}, {"de-DE", "\xC3\x96" "ffnen"}, {"fr-FR", "Ouvrir"}, {"tlh", "poSmoH"}}) +
                        Unit({{"en-US", "File"}, {"de-DE", "Datei"}, {"de-DE", std::string(300, 'x')}})));
    questions.Files = {{QString::fromStdString(file)}};
    editor.Action("actImportTmx")->trigger();
    EXPECT_EQ(questions.FileDialogTitles, std::vector<QString>{"Import TMX"});
    EXPECT_EQ(Translations("Save", kGerman), std::vector<std::string>{"Speichern"});
    EXPECT_EQ(Translations("Open", kGerman), std::vector<std::string>{"\xD6" "ffnen"}) << "in code page 1252";
    EXPECT_EQ(Translations("Open", kFrench), std::vector<std::string>{"Ouvrir"});
    EXPECT_EQ(Column(editor.dbgStrIdx(), 0), (QStringList{"File", "Open", "Save"}));
    EXPECT_EQ(editor.dbgStrIdx().currentIndex().row(), 0) << "back on the first source string";
    SelectSource(editor, "Open");
    EXPECT_EQ(Column(editor.dbgTrnsHist(), 0), (QStringList{QString::fromUtf8("\xC3\x96" "ffnen"), "Ouvrir"}));
    EXPECT_EQ(Column(editor.dbgTrnsHist(), 1), (QStringList{"DEU", "FRA"}));
    ASSERT_EQ(questions.Messages.size(), 1u);
    EXPECT_EQ(questions.Messages[0].Type, TMsgDlgType::mtInformation);
    EXPECT_EQ(questions.Messages[0].Text,
              "The TMX file " + QString::fromStdString(file) +
                  " has been imported.\n\n"
                  "Translation units read: 3\n"
                  "Translations added: 4\n"
                  "Translations already in the dictionary: 1\n"
                  "Translations not stored because a text would take 255 characters or more in the dictionary: 1\n"
                  "Unknown language tag \"tlh\": 1 variants skipped");
}

TEST_F(TDictionaryEditorFormTest, ABrokenTmxFileShowsTheErrorAndAddsNothing) {
    TDictionaryEditorForm& editor = Editor();
    const std::string whole = Tmx(Unit({{"en-US", "Apply"}, {"de-DE", "Anwenden"}}));
    const std::string file = WriteFile("broken.tmx", whole.substr(0, whole.size() - 14));
    questions.Files = {{QString::fromStdString(file)}};
    editor.Action("actImportTmx")->trigger();
    ASSERT_EQ(questions.Messages.size(), 1u);
    EXPECT_EQ(questions.Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_TRUE(questions.Messages[0].Text.startsWith(QString::fromStdString(file) + " is not a well-formed XML file: "))
        << questions.LastMessage().toStdString();
    EXPECT_TRUE(data->TranslationHistory.FindStrID("Apply").empty()) << "the unit before the break stays out";
    EXPECT_EQ(Column(editor.dbgStrIdx(), 0), QStringList{"File"});
}

TEST_F(TDictionaryEditorFormTest, TmxExportWritesAValidFileOfTheChosenLanguagesWithThePickedSourceLanguage) {
    data->TranslationHistory.AddTranslation("R&ight", "R&echts", static_cast<LangID>(kGerman));
    struct Case {
        int filter;
        int source;  // 0 keeps the language the dialog proposes
        QString summary;
        std::vector<std::string> contained, absent;
    };
    const Case cases[] = {
        {0, 0, "Translation units written: 2\nTranslations written: 4",
         {"srclang=\"en-US\"", "<tuv xml:lang=\"en-US\"><seg>File</seg>", "<tuv xml:lang=\"de-DE\"><seg>Datei</seg>",
          "<tuv xml:lang=\"de-CH\"><seg>Dateien</seg>", "<tuv xml:lang=\"fr-FR\"><seg>Fichier</seg>",
          "<seg>R&amp;echts</seg>"},
         {}},
        {kNeutralGerman, kFrench, "Translation units written: 2\nTranslations written: 3",
         {"srclang=\"fr-FR\"", "<seg>Datei</seg>", "<seg>Dateien</seg>"}, {"Fichier"}},
        {kFrench, 0, "Translation units written: 1\nTranslations written: 1", {"<seg>Fichier</seg>"}, {"Datei", "R&amp;ight"}},
    };
    TDictionaryEditorForm& editor = Editor();
    EXPECT_EQ(editor.Action("actExportTmx")->text(), "Export TMX...");
    for (const Case& c : cases) {
        questions.Messages.clear();
        questions.FileDialogTitles.clear();
        ChooseLanguage(editor, c.filter);
        const std::string file = registry.Dir().File("memory-" + std::to_string(c.filter) + ".tmx");
        questions.Files = {{QString::fromStdString(file)}};
        QString title;
        LangID proposed = 0;
        questions.DialogHandlers = {[&](QDialog& dialog) {
            auto& languages = static_cast<TfrmNewLanguage&>(dialog);
            title = dialog.windowTitle();
            proposed = languages.GetSelectedLanguage();
            return c.source == 0 || languages.SelectLanguage(static_cast<LangID>(c.source));
        }};
        editor.Action("actExportTmx")->trigger();
        EXPECT_EQ(questions.FileDialogTitles, std::vector<QString>{"Export TMX"});
        EXPECT_EQ(title, "Language of the Source Texts");
        EXPECT_EQ(proposed, 0x0409) << "English (United States) proposed";
        ASSERT_EQ(questions.Messages.size(), 1u) << c.filter;
        EXPECT_EQ(questions.Messages[0].Type, TMsgDlgType::mtInformation);
        EXPECT_EQ(questions.Messages[0].Text, "The dictionary has been exported to " +
                                                  QString::fromStdString(file) + ".\n\n" + c.summary);
        std::string messages;
        EXPECT_EQ(ValidateTmx(file, &messages), 0) << messages;
        const std::string text = std::regex_replace(ReadFile(file), std::regex(">\\s+<"), "><");
        for (const std::string& part : c.contained) EXPECT_NE(text.find(part), std::string::npos) << c.filter << ": " << part;
        for (const std::string& part : c.absent) EXPECT_EQ(text.find(part), std::string::npos) << c.filter << ": " << part;
    }
}

TEST_F(TDictionaryEditorFormTest, CancellingAFileOrLanguageDialogOfTheTmxCommandsDoesNothing) {
    TDictionaryEditorForm& editor = Editor();
    const std::string file = registry.Dir().File("cancelled.tmx");
    editor.Action("actImportTmx")->trigger();
    editor.Action("actExportTmx")->trigger();
    EXPECT_EQ(questions.FileDialogTitles, (std::vector<QString>{"Import TMX", "Export TMX"}));
    EXPECT_TRUE(questions.Dialogs.empty()) << "no language asked without a file";
    questions.Files = {{QString::fromStdString(file)}};
    editor.Action("actExportTmx")->trigger();  // the language dialog is cancelled
    EXPECT_EQ(questions.Dialogs, std::vector<QString>{"frmNewLanguage"});
    EXPECT_TRUE(questions.Messages.empty()) << questions.LastMessage().toStdString();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Column(editor.dbgStrIdx(), 0), QStringList{"File"});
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

// Usage: take_screenshots PROJECT OUTPUT-DIRECTORY
// Starts the program as a user would, opens the project, and saves a PNG of the screen for each
// page of the main window (German translation, form Main) and for the standard dialogs.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "env/ProgramPath.h"
#include "model/project/TProjectData.h"
#include "ui/app/StartUp.h"
#include "ui/shared/TDataModules.h"
#include "ui/dialogs/TDictionaryEditorForm.h"
#include "ui/dialogs/TSelectModuleGroupForm.h"
#include "ui/pages/TItemFilterBar.h"
#include "ui/pages/TItemPage.h"
#include "ui/workbench/TSuggestionPane.h"
#include "ui/workbench/TTranslationEditorPane.h"
#include "ui/workbench/TWorkbench.h"
#include "ui/dialogs/TfrmAutoTranslate.h"
#include "ui/dialogs/TfrmConfig.h"
#include "model/forms/TModuleHelper.h"
#include "ui/dialogs/TItemEditorForm.h"
#include "ui/dialogs/TfrmNewLanguage.h"
#include "ui/dialogs/TfrmSearch.h"
#include "ui/dialogs/TfrmSpellCheck.h"
#include "ui/dialogs/TfrmTranslatorConfiguration.h"
#include "ui/shared/TSearchSettings.h"
#include "ui/spelling/THunspellDictionary.h"
#include "ui/spelling/TSpellConfig.h"
#include "ui/text/UiText.h"
#include "ui/dialogs/TfrmProjectOptions.h"
#include "ui/dialogs/TfrmWriteExchangeFile.h"
#include "ui/grids/TDBGrid.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/langswitch/TZRLCLanguageSwitcher.h"
#include "ui/mainwindow/TfrmTranslationPack.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QTabWidget>

namespace {

using localizer::TMainPage;

// Lets pending layout, paint and timer events run for about 300 ms (ten rounds of 30 ms), so a
// grab shows the finished window.
void Settle() {
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(30);
    }
}

// Returns false and reports on stderr when the grab or the PNG write fails. On success it prints
// the file name, so stdout lists every image made.
bool Save(QWidget& widget, const QString& file) {
    Settle();
    const QRect area = widget.frameGeometry();
    // Grabs the screen area under the window frame from window 0, the whole screen, so the shot
    // includes the frame and anything lying over it.
    const QPixmap shot = QApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (shot.isNull() || !shot.save(file)) {
        std::fprintf(stderr, "take_screenshots: cannot save %s\n", file.toLocal8Bit().constData());
        return false;
    }
    std::printf("%s\n", file.toLocal8Bit().constData());
    return true;
}

// Shows the dialog modeless instead of running its own event loop, so the program can grab it and
// go on. Hiding it afterwards keeps it from covering later shots.
bool SaveDialog(QDialog& dialog, const QString& file, const std::function<void()>& prepare = {}) {
    // Runs before adjustSize so the dialog's size fits the filled-in contents.
    if (prepare) prepare();
    dialog.adjustSize();
    dialog.move(40, 40);
    dialog.show();
    const bool saved = Save(dialog, file);
    dialog.hide();
    return saved;
}

// Saves the message box the next step opens, then closes it with Cancel (or OK where it has none).
void SaveNextMessageBox(const QString& file, bool& saved) {
    // The step that opens the box blocks in the box's modal loop, so this must be armed before
    // that step. The timer then fires 300 ms later, inside that loop.
    QTimer::singleShot(300, [file, &saved] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no modal message box up at that moment, the run is marked failed and nothing is
        // clicked.
        if (!box) {
            std::fprintf(stderr, "take_screenshots: no message box for %s\n", file.toLocal8Bit().constData());
            saved = false;
            return;
        }
        box->move(40, 40);
        // Save is called first, so an earlier failure does not skip this grab.
        saved = Save(*box, file) && saved;
        (box->button(QMessageBox::Cancel) ? box->button(QMessageBox::Cancel) : box->button(QMessageBox::Ok))->click();
    });
}

}  // namespace

// Exits with 0 when every image was saved, 1 when the program did not start or any image failed,
// and 2 for wrong arguments.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: take_screenshots PROJECT OUTPUT-DIRECTORY\n");
        return 2;
    }
    QApplication application(argc, argv);
    // Made absolute so that output.filePath yields full paths in the printed list.
    const QDir output(QDir(argv[2]).absolutePath());
    localizer::TRunningProgram program = localizer::StartLocalizer(argv[1]);
    // A null window means the program did not start.
    if (!program.Window) return 1;
    localizer::TfrmTranslationPack& window = *program.Window;
    // A fixed position and size give every shot of the main window the same frame.
    window.move(0, 0);
    window.resize(1100, 720);
    // saved accumulates through "&& saved" after each call, so one failure is remembered while
    // later shots still run.
    bool saved = Save(window, output.filePath("overview.png"));

    window.SwitchLanguage(0x0407);
    // Every module ending in Main.DFM is selected in turn, so the last match stays selected.
    for (const auto& entry : window.Project().Modules())
        if (entry.Path.ends_with("Main.DFM")) window.SelectModule(entry.Path);
    window.AppendLogLine("The German translation of the demo project.");
    const std::pair<TMainPage, const char*> pages[] = {{TMainPage::Forms, "forms.png"},
                                                       {TMainPage::ResourceStrings, "resource-strings.png"},
                                                       {TMainPage::CustomResources, "custom-resources.png"},
                                                       {TMainPage::Version, "version.png"}};
    for (const auto& [page, file] : pages) {
        window.ShowPage(page);
        // Brings the commands up to date for the new page before the grab.
        window.UpdateCommands();
        saved = Save(window, output.filePath(file)) && saved;
    }

    // The editor pane under the grid: a resource string whose translation lost its "%d", the
    // checks' finding above the texts, the directive marked.
    window.ShowPage(TMainPage::ResourceStrings);
    localizer::TItemPage& strings = window.ItemPage(TMainPage::ResourceStrings);
    // Types into the row whose column 1 is the resource name, then selects that row so the editor
    // pane shows it.
    for (size_t row = 0; row < strings.ShownRows(); ++row)
        if (strings.ShownCell(row, 1) == "Main_SConfirmDelete") {
            strings.Type(row, QString::fromUtf8("Bestellung für %s löschen?"));
            strings.SelectRow(static_cast<int>(row));
        }
    window.EditorPane().TranslationEdit().setFocus();
    window.UpdateCommands();
    saved = Save(window, output.filePath("editor-pane.png")) && saved;
    // Undoes the typed translation so later shots show the project unchanged.
    window.Workbench().UndoStack().undo();

    // The filter above the grid: the translated strings that speak of orders.
    if (auto* bar = window.VisibleGrid()->parentWidget()->findChild<localizer::TItemFilterBar*>()) {
        bar->StateBox().setCurrentIndex(bar->StateBox().findData(static_cast<int>(localizer::TStateFilter::sfTranslated)));
        bar->FocusText();
        bar->TextBox().setText("order");
        saved = Save(window, output.filePath("resource-strings-filtered.png")) && saved;
        // Clears the filter so later shots of this page list all rows.
        strings.SetFilter({});
    }

    // The same window in German and French, switched at run time.
    for (const auto& [language, file] : {std::pair{0x0407u, "forms-german.png"}, std::pair{0x040Cu, "forms-french.png"}}) {
        // A new switcher on each pass changes the program's own interface language, while the
        // translation language set earlier stays at 0x0407.
        localizer::TZRLCLanguageSwitcher switcher(localizer::ProgramFileName());
        switcher.AutoSaveDefaultLanguage = false;
        switcher.SetLanguage(language);
        window.ShowPage(TMainPage::Forms);
        saved = Save(window, output.filePath(file)) && saved;
    }
    // The form preview of the order dialog translated to German and to French, in that language.
    window.Action("PreviewAction")->trigger();
    // Widens the preview dock to 480 pixels when the dock exists.
    if (auto* dock = window.findChild<QDockWidget*>("ctlPreviewDock")) window.resizeDocks({dock}, {480}, Qt::Horizontal);
    // The preview in a language with an item of a form selected.
    const auto preview = [&](unsigned language, const char* form, const char* item, const char* file) {
        // Sets the interface and translation languages to the same value and selects the form's
        // module. It then selects the last grid row whose column 0 ends with item, and grabs.
        localizer::TZRLCLanguageSwitcher switcher(localizer::ProgramFileName());
        switcher.AutoSaveDefaultLanguage = false;
        switcher.SetLanguage(language);
        window.SwitchLanguage(static_cast<int>(language));
        for (const auto& entry : window.Project().Modules())
            if (entry.Path.ends_with(form)) window.SelectModule(entry.Path);
        window.ShowPage(TMainPage::Forms);
        localizer::TZRStringGrid& grid = window.FormsGrid();
        for (size_t row = 0; row < grid.RowCount(); ++row)
            if (grid.Cell(row, 0).ends_with(item)) grid.SetCurrentRow(static_cast<int>(row));
        saved = Save(window, output.filePath(file)) && saved;
    };
    preview(0x0407, "OrderDlg.DFM", "ExpressCheck.Caption", "preview-german.png");
    preview(0x040C, "OrderDlg.DFM", "ExpressCheck.Caption", "preview-french.png");
    // The main form with an item of its File menu selected: the drop-down menu open.
    preview(0x0407, "Main.DFM", "FileOpenItem.Caption", "preview-menu.png");
    // Triggers the action a second time after the three previews, then sets the interface back to
    // 0x0409 for the dialogs that follow.
    window.Action("PreviewAction")->trigger();
    localizer::TZRLCLanguageSwitcher(localizer::ProgramFileName()).SetLanguage(0x0409);

    localizer::TfrmNewLanguage language(&window);
    // Each dialog is parented to the window and filled by its prepare step before the grab.
    saved = SaveDialog(language, output.filePath("dialog-language.png"), [&] { language.SelectLanguage(0x0407); }) && saved;
    localizer::TfrmProjectOptions options(&window);
    saved = SaveDialog(options, output.filePath("dialog-project-options.png"),
                       [&] { options.SetOutputDir(localizer::kTranslationDirectory); }) && saved;
    // The same dialog class is shown twice, once with a .txt and once with an .xlf file name.
    localizer::TfrmWriteExchangeFile exchange(&window);
    saved = SaveDialog(exchange, output.filePath("dialog-write-exchange-file.png"),
                       [&] { exchange.SetFileName("DEU/DemoApp_DEU_trx.txt"); }) && saved;
    localizer::TfrmWriteExchangeFile xliff(&window);
    saved = SaveDialog(xliff, output.filePath("dialog-write-xliff.png"), [&] { xliff.SetFileName("DEU/DemoApp_DEU.xlf"); }) &&
            saved;

    // The windows on the shared database, with the German translations of the form in the memory.
    localizer::TDataModules& data = *program.Data;
    const localizer::TZRStringGrid& forms = window.FormsGrid();
    // Copies into the memory, as German, each forms-grid row whose column 3 is "1", mapping column
    // 2 to column 4.
    for (size_t row = 0; row < forms.RowCount(); ++row)
        if (forms.Cell(row, 3) == "1") data.TranslationHistory.AddTranslation(forms.Cell(row, 2), forms.Cell(row, 4), 0x0407);
    // "&File" gets both a French and a German entry.
    data.TranslationHistory.AddTranslation("&File", "&Fichier", 0x040C);
    data.TranslationHistory.AddTranslation("&File", "&Datei", 0x0407);
    window.Action("EditDictionaryAction")->trigger();
    // The editor that the action opens is found by object name; when it is absent, the shot is
    // skipped.
    if (auto* editor = window.findChild<localizer::TDictionaryEditorForm*>("DictionaryEditorForm")) {
        editor->move(40, 40);
        editor->SelectedLanguageComboBox().setCurrentIndex(editor->SelectedLanguageComboBox().findData(0x0407));
        // Selects the first row so the shot has a current entry.
        editor->dbgStrIdx().setCurrentIndex(editor->dbgStrIdx().model()->index(0, 0));
        saved = Save(*editor, output.filePath("dictionary-editor.png")) && saved;
        editor->close();
    }
    // One config dialog is saved twice: on page 4 with element row 2 selected, then on page 3.
    localizer::TfrmConfig config(data.Common, data.Settings, &window);
    saved = SaveDialog(config, output.filePath("dialog-config.png"), [&] {
        config.PageControl->setCurrentIndex(4);
        config.lstElements->setCurrentRow(2);
    }) && saved;
    saved = SaveDialog(config, output.filePath("dialog-config-module-groups.png"),
                       [&] { config.PageControl->setCurrentIndex(3); }) && saved;
    localizer::TfrmTranslatorConfiguration database(&window);
    saved = SaveDialog(database, output.filePath("dialog-database-server.png"), [&] {
        database.rbServer->setChecked(true);
        database.ctlConnection->setText("postgresql://translator@db.example.com/localizer");
        // Putting the cursor at 0 makes the field show the start of the connection text.
        database.ctlConnection->setCursorPosition(0);
    }) && saved;
    localizer::TSelectModuleGroupForm groups(data.Common, &window);
    saved = SaveDialog(groups, output.filePath("dialog-select-module-group.png")) && saved;
    // The memory's proposals for a text it knows and for others alike, as "AutoTranslate (All)"
    // offers them, and as the item editor lists them.
    const std::pair<const char*, const char*> alike[] = {
        {"Delete the selected order?", "Den ausgew\xE4hlten Auftrag l\xF6schen?"},
        {"Delete the selected orders?", "Die ausgew\xE4hlten Auftr\xE4ge l\xF6schen?"},
        {"Delete the selected customer?", "Den ausgew\xE4hlten Kunden l\xF6schen?"},
        {"Delete all orders?", "Alle Auftr\xE4ge l\xF6schen?"},
        {"Print the selected order?", "Den ausgew\xE4hlten Auftrag drucken?"}};
    for (const auto& [source, translation] : alike) data.TranslationHistory.AddTranslation(source, translation, 0x0407);
    // A second German entry for the same source, so the memory holds two translations of that
    // text.
    data.TranslationHistory.AddTranslation("Delete the selected order?", "Ausgew\xE4hlten Auftrag entfernen?", 0x0407);
    // The dialog as a walk over all items shows it for an original.
    const auto saveProposals = [&](const char* file, const std::string& original, bool fill) {
        // A new dialog is made on each call, so the three shots share no dialog state.
        localizer::TfrmAutoTranslate dialog(1252, 1252, &window);
        return SaveDialog(dialog, output.filePath(file), [&] {
            dialog.SetItem("MainForm.DeleteButton.Hint", original,
                           localizer::MemoryProposals(data.TranslationHistory, original, 0x0407));
            // fill decides whether fuzzy fill is on; 85 is passed beside it as given.
            dialog.SetFuzzyFill({fill, 85});
        });
    };
    saved = saveProposals("dialog-auto-translation.png", "Delete the selected order?", true) && saved;
    {
        // The same in German, to see its longer texts fit.
        localizer::TZRLCLanguageSwitcher switcher(localizer::ProgramFileName());
        switcher.AutoSaveDefaultLanguage = false;
        switcher.SetLanguage(0x0407);
        saved = saveProposals("dialog-auto-translation-german.png", "Delete the selected order?", true) && saved;
        switcher.SetLanguage(0x0409);
    }
    // This original reaches the memory only through the similar entries above, and fill is off.
    saved = saveProposals("dialog-auto-translation-fuzzy.png", "Delete the selected orders now?", false) && saved;

    // The suggestions under the editor pane for a resource string: the memory's exact
    // translation, then the fuzzy matches with their scores (Ctrl+1 to Ctrl+9 take one).
    data.TranslationHistory.AddTranslation("Delete order %d for %s?", "Auftrag %d f\xFCr %s l\xF6schen?", 0x0407);
    data.TranslationHistory.AddTranslation("Delete order %d?", "Auftrag %d l\xF6schen?", 0x0407);
    data.TranslationHistory.AddTranslation("Delete all orders for %s?", "Alle Auftr\xE4ge f\xFCr %s l\xF6schen?", 0x0407);
    window.SwitchLanguage(0x0407);
    window.ShowPage(TMainPage::ResourceStrings);
    localizer::TItemPage& suggested = window.ItemPage(TMainPage::ResourceStrings);
    for (size_t row = 0; row < suggested.ShownRows(); ++row)
        if (suggested.ShownCell(row, 1) == "Main_SConfirmDelete") suggested.SelectRow(static_cast<int>(row));
    // Forces the lookup now instead of leaving it to a later event.
    window.SuggestionPane().LookUpNow();
    window.EditorPane().TranslationEdit().setFocus();
    window.UpdateCommands();
    saved = Save(window, output.filePath("suggestions.png")) && saved;

    localizer::TItemEditorForm editor(&window);
    saved = SaveDialog(editor, output.filePath("dialog-item-editor.png"), [&] {
        // Reports a spell checker for every language.
        editor.HasSpellChecker = [](int) { return true; };
        editor.SetLanguage(0x0407);
        editor.SetItemName("MainForm.lblHint.Caption");
        editor.SetItemType("Property/Str");
        editor.SetOriginal("Double-click an order to edit it.\r\nPress Del to remove it.");
        editor.SetTranslatedValue(QString::fromUtf8("Doppelklicken Sie auf einen Auftrag, um ihn zu bearbeiten.\r\n"
                                                    "Dr\u00fccken Sie Entf, um ihn zu l\u00f6schen."));
        editor.SetReadOnly(false);
        editor.SetMultiLineAllowed(true);
        // Runs when matches are looked up. It adds two near entries, then sets the proposals for
        // the original, with their single-byte texts read as Latin-1.
        editor.OnMemoryMatches = [&](localizer::TItemEditorForm& shown) {
            const std::string original = "Double-click an order to edit it.\r\nPress Del to remove it.";
            // The literal is split after \xFC because "c" is a hex digit and would otherwise
            // extend the escape.
            data.TranslationHistory.AddTranslation("Double-click an order to edit it.\r\nPress Del to delete it.",
                                                   "Doppelklicken Sie auf einen Auftrag, um ihn zu bearbeiten.\r\n"
                                                   "Dr\xFC" "cken Sie Entf, um ihn zu l\xF6schen.",
                                                   0x0407);
            data.TranslationHistory.AddTranslation("Double-click a customer to edit it.\r\nPress Del to remove it.",
                                                   "Doppelklicken Sie auf einen Kunden, um ihn zu bearbeiten.\r\n"
                                                   "Dr\xFC" "cken Sie Entf, um ihn zu entfernen.",
                                                   0x0407);
            shown.SetMemoryMatches(localizer::MemoryProposals(data.TranslationHistory, original, 0x0407), 1252, 1252,
                                   [](const std::string& text) { return QString::fromLatin1(text.c_str()); });
        };
        // Triggers OnMemoryMatches so the list is filled before the grab.
        editor.LookUpMemoryMatches();
    }) && saved;

    // Set before the dialog is constructed.
    localizer::SearchSettings().History = {"Auftrag", "Datei"};
    localizer::SearchSettings().SearchText = "Auftrag";
    localizer::SearchSettings().Replacement = "Bestellung";
    localizer::TfrmSearch search(&window);
    saved = SaveDialog(search, output.filePath("dialog-search.png")) && saved;

    localizer::TfrmSpellCheck spell(&window);
    saved = SaveDialog(spell, output.filePath("dialog-spelling.png"), [&] {
        const QString text = QString::fromUtf8("Die Dattei wurde gespeichert.");
        QStringList suggestions;
        // A missing or unreadable system dictionary throws ESpellDictionary, which is ignored, so
        // the dialog then shows no suggestions.
        try {
            localizer::THunspellDictionary german(
                {"/usr/share/hunspell/de_DE.aff", "/usr/share/hunspell/de_DE.dic", ""});
            for (const std::u16string& word : german.Suggest(u"Dattei", 8)) suggestions << QString::fromStdU16String(word);
        } catch (const localizer::ESpellDictionary&) {
        }
        // The word starts at index 4, after "Die ", and is 6 characters long.
        spell.ShowWord(text, 4, 6, suggestions);
    }) && saved;

    // A pasted text longer than a translation may be, and the question about the changed
    // translations on closing (cancelled, so nothing is saved).
    window.ShowPage(TMainPage::Forms);
    localizer::TZRStringGrid& grid = window.FormsGrid();
    // Stops at the row whose column 0 is MainForm.Caption, or at the last row when there is none.
    size_t row = 0;
    while (row + 1 < grid.RowCount() && grid.Cell(row, 0) != "MainForm.Caption") ++row;
    // Armed before the typing, because the message box opened by the 99000-character text blocks
    // until it is clicked.
    SaveNextMessageBox(output.filePath("message-text-too-long.png"), saved);
    grid.Type(row, QString(99000, QChar('x')));
    // A valid text, so the translations count as changed when the window closes.
    grid.Type(row, QString::fromUtf8("Aufträge"));
    // Armed for the question shown on close; Cancel is clicked, so nothing is saved.
    SaveNextMessageBox(output.filePath("question-save-translations.png"), saved);
    window.close();
    return saved ? 0 : 1;
}

/*
 * Fills the main window's hooks for the item tools: search, the item editor, spell checking,
 * user-defined properties and the duplicate-shortcut check. The editor and spell-check hooks each
 * create their own spell checker module, which lives only for that one command. The editor's
 * callbacks pass the form they are given on to the auto-translation and memory-match commands,
 * together with the shared translation history.
 */
#include "ui/app/InstallItemTools.h"

#include <QPlainTextEdit>

#include "ui/itemtools/AutoTranslateCommands.h"
#include "ui/shared/TDataModules.h"
#include "ui/dialogs/TItemEditorForm.h"
#include "ui/itemtools/DuplicateShortcutsCommand.h"
#include "ui/itemtools/EditItemCommand.h"
#include "ui/itemtools/SearchCommands.h"
#include "ui/itemtools/SpellCheckCommands.h"
#include "ui/itemtools/UserDefinedPropertiesCommand.h"
#include "ui/mainwindow/TfrmTranslationPack.h"
#include "ui/spelling/TSpellCheckerModule.h"

namespace localizer {
namespace {

// The editor's "Spelling" button with the module of the editing command.
void ConnectSpelling(TItemEditorForm& editor, TSpellCheckerModule& spelling) {
    // The editor reports its language as an int, and the module expects a LangID.
    editor.HasSpellChecker = [&spelling](int language) { return spelling.HasSpellChecker(static_cast<LangID>(language)); };
    editor.OnSpelling = [&spelling](TItemEditorForm& shown) {
        // Checks the editor's translated-value field in the editor's language.
        spelling.CheckControl(static_cast<LangID>(shown.Language()), true, *shown.TranslatedValueEdit);
    };
}

}  // namespace

void InstallItemTools(TfrmTranslationPack& window, TDataModules& data) {
    TMainWindowHooks& hooks = window.Hooks;
    hooks.Find = [&window] { FindCommand(window); };
    hooks.Replace = [&window] { ReplaceCommand(window); };
    hooks.SearchAgain = [&window] { SearchAgainCommand(window); };
    hooks.HasSearchText = [] { return HasSearchText(); };
    hooks.EditItem = [&window, &data] {
        // The editor's spelling callbacks refer to this local module, so they work only until
        // EditItemCommand returns.
        TSpellCheckerModule spelling;
        // The callback receives the editor form and connects its Spelling, AutoTranslate and
        // memory-match buttons.
        EditItemCommand(window, [&](TItemEditorForm& editor) {
            ConnectSpelling(editor, spelling);
            editor.OnAutoTranslate = [&window, &data](TItemEditorForm& shown) {
                AutoTranslateInEditor(shown, window, data.TranslationHistory);
            };
            editor.OnMemoryMatches = [&window, &data](TItemEditorForm& shown) {
                MemoryMatchesInEditor(shown, window, data.TranslationHistory);
            };
        });
    };
    hooks.SpellCheckItem = [&window] {
        // A fresh module for each command, as in the editor hook.
        TSpellCheckerModule spelling;
        SpellCheckItemCommand(window, spelling);
    };
    hooks.SpellCheckAll = [&window] {
        TSpellCheckerModule spelling;
        SpellCheckAllCommand(window, spelling);
    };
    hooks.UserDefinedProperties = [&window] { UserDefinedPropertiesCommand(window); };
    hooks.LookForDuplicateShortcuts = [&window] { LookForDuplicateShortcutsCommand(window); };
}

}  // namespace localizer

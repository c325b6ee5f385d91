/*
 * Fills the main window's hooks for the windows that work on the shared data modules. Each hook is
 * a lambda that holds references to the window and the data modules, so both must outlive the
 * hooks.
 */
#include "ui/app/InstallDatabaseWindows.h"

#include "ui/itemtools/AutoTranslateCommands.h"
#include "ui/shared/TDataModules.h"
#include "ui/dialogs/TDictionaryEditorForm.h"
#include "ui/dialogs/TSelectModuleGroupForm.h"
#include "ui/dialogs/TfrmConfig.h"
#include "ui/mainwindow/TfrmTranslationPack.h"

namespace localizer {

void InstallDatabaseWindows(TfrmTranslationPack& window, TDataModules& data) {
    TMainWindowHooks& hooks = window.Hooks;
    // One editor per run, created on first use and brought to the front later; closing hides it.
    hooks.EditDictionary = [&window, &data] {
        // The lookup relies on the object name that the editor's constructor sets and on the
        // editor being a child of the window.
        auto* editor = window.findChild<TDictionaryEditorForm*>("DictionaryEditorForm");
        // Created with the window as parent, so it lives until the window goes and later calls
        // find it again.
        if (!editor) editor = new TDictionaryEditorForm(data.DictionaryEdit, data.TranslationHistory, &window);
        editor->show();
        editor->raise();
        editor->activateWindow();
    };
    hooks.Configuration = [&data] { ShowConfiguration(data.Common, data.Settings); };
    hooks.SelectModuleGroup = [&data] { return SelectModuleGroup(data.Common); };
    hooks.AutoTranslateItem = [&window, &data] { AutoTranslateCurrentItem(window, data.TranslationHistory); };
    hooks.AutoTranslateAll = [&window, &data] { AutoTranslateAllItems(window, data.TranslationHistory, data.Settings); };
}

}  // namespace localizer

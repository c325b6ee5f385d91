#include "ui/app/InstallDatabaseWindows.h"

#include "ui/app/AutoTranslateCommands.h"
#include "ui/app/TDataModules.h"
#include "ui/dialogs/TSelectModuleGroupForm.h"
#include "ui/dialogs/TfrmConfig.h"
#include "ui/mainwindow/TfrmTranslationPack.h"

namespace localizer {

void InstallDatabaseWindows(TfrmTranslationPack& window, TDataModules& data) {
    TMainWindowHooks& hooks = window.Hooks;
    hooks.Configuration = [&data] { ShowConfiguration(data.Common, data.Settings); };
    hooks.SelectModuleGroup = [&data] { return SelectModuleGroup(data.Common); };
    hooks.AutoTranslateItem = [&window, &data] { AutoTranslateCurrentItem(window, data.TranslationHistory); };
    hooks.AutoTranslateAll = [&window, &data] { AutoTranslateAllItems(window, data.TranslationHistory); };
}

}  // namespace localizer

#include "ui/app/InstallItemTools.h"

#include "ui/itemtools/DuplicateShortcutsCommand.h"
#include "ui/itemtools/EditItemCommand.h"
#include "ui/itemtools/SearchCommands.h"
#include "ui/itemtools/UserDefinedPropertiesCommand.h"
#include "ui/mainwindow/TfrmTranslationPack.h"

namespace localizer {

void InstallItemTools(TfrmTranslationPack& window, TDataModules& /*data*/) {
    TMainWindowHooks& hooks = window.Hooks;
    hooks.Find = [&window] { FindCommand(window); };
    hooks.Replace = [&window] { ReplaceCommand(window); };
    hooks.SearchAgain = [&window] { SearchAgainCommand(window); };
    hooks.HasSearchText = [] { return HasSearchText(); };
    hooks.EditItem = [&window] { EditItemCommand(window, {}); };
    hooks.UserDefinedProperties = [&window] { UserDefinedPropertiesCommand(window); };
    hooks.LookForDuplicateShortcuts = [&window] { LookForDuplicateShortcutsCommand(window); };
}

}  // namespace localizer

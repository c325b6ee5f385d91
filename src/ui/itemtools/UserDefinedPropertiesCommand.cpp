#include "ui/itemtools/UserDefinedPropertiesCommand.h"

#include "model/forms/TModuleHelper.h"
#include "ui/shared/TQuestions.h"
#include "ui/dialogs/TfrmUserDefinedProperties.h"
#include "ui/mainwindow/TfrmTranslationPack.h"

namespace localizer {

void UserDefinedPropertiesCommand(TfrmTranslationPack& window) {
    const std::string current = window.CurrentModule();
    TModuleHelper* module = current.empty() ? nullptr : window.Project().FindModule(current);
    if (!module) return;
    TfrmUserDefinedProperties dialog(&window);
    dialog.SetModule(*module);
    Questions().Execute(dialog);
    if (dialog.Changed()) window.SelectModule(current);
}

}  // namespace localizer

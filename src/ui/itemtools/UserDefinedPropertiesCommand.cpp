/*
 * Opens the user-defined properties dialog on the shown module. When the dialog reports a change,
 * it refills the module's grid, whatever button closed the dialog.
 */
#include "ui/itemtools/UserDefinedPropertiesCommand.h"

#include "model/forms/TModuleHelper.h"
#include "ui/shared/TQuestions.h"
#include "ui/dialogs/TfrmUserDefinedProperties.h"
#include "ui/pages/TItemView.h"

namespace localizer {

void UserDefinedPropertiesCommand(TItemView& view) {
    TModuleHelper* module = view.ShownModule();
    if (!module) return;
    TfrmUserDefinedProperties dialog(view.DialogParent());
    dialog.SetModule(*module);
    Questions().Execute(dialog);
    if (dialog.Changed()) view.RefillModule();
}

}  // namespace localizer

/*
 * Shows one information box per repeated accelerator letter of the shown module's root form,
 * decoded from the translation code page. It does nothing without a current language above zero,
 * or without a shown module that has a root.
 */
#include "ui/itemtools/DuplicateShortcutsCommand.h"

#include "model/forms/TModuleHelper.h"
#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/itemtools/DuplicateShortcuts.h"
#include "ui/pages/TItemView.h"
#include "ui/text/UiText.h"

namespace localizer {

void LookForDuplicateShortcutsCommand(TItemView& view) {
    if (view.CurrentLanguage() <= 0) return;
    TModuleHelper* module = view.ShownModule();
    if (!module || !module->Root) return;
    const unsigned codePage = view.TranslationCodePage();
    for (const std::string& letter : DuplicateShortcuts(*module->Root, codePage))
        Questions().MessageDlg(ResFormat(TfrmTranslationPack_SDuplicateShortcut, {Utf8(AnsiToQString(codePage, letter))}),
                               TMsgDlgType::mtInformation, mbOK);
}

}  // namespace localizer

#include "ui/itemtools/DuplicateShortcutsCommand.h"

#include "model/forms/TModuleHelper.h"
#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/itemtools/DuplicateShortcuts.h"
#include "ui/mainwindow/TfrmTranslationPack.h"
#include "ui/text/UiText.h"

namespace localizer {

void LookForDuplicateShortcutsCommand(TfrmTranslationPack& window) {
    if (window.CurrentLanguage() <= 0 || window.CurrentModule().empty()) return;
    TModuleHelper* module = window.Project().FindModule(window.CurrentModule());
    if (!module || !module->Root) return;
    const unsigned codePage = window.TranslationCodePage();
    for (const std::string& letter : DuplicateShortcuts(*module->Root, codePage))
        Questions().MessageDlg(ResFormat(TfrmTranslationPack_SDuplicateShortcut, {Utf8(AnsiToQString(codePage, letter))}),
                               TMsgDlgType::mtInformation, mbOK);
}

}  // namespace localizer

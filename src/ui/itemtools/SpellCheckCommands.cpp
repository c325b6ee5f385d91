#include "ui/itemtools/SpellCheckCommands.h"

#include <QUrl>

#include "env/TranslatorRegistry.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/mainwindow/TfrmTranslationPack.h"
#include "ui/spelling/TSpellCheckerModule.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

constexpr const char* kDefaultSpellCheckerPage = "https://github.com/LibreOffice/dictionaries";

bool Checkable(int32_t state) { return state == tsTranslated || state == tsUnclear; }

// The translation state of a row's item on the Forms or Resource Strings page; -1 when the row
// has no item there.
int32_t ItemState(TfrmTranslationPack& window, TMainPage page, size_t row) {
    if (page == TMainPage::Forms) {
        const TCHValue* value = window.FormValueOfRow(row);
        return value ? value->State : -1;
    }
    const TResourceStrListItem* item = window.ResourceStringOfRow(row);
    return item ? item->State() : -1;
}

TZRStringGrid* CheckedGrid(TfrmTranslationPack& window) {
    switch (window.ShownPage()) {
        case TMainPage::Forms: return &window.FormsGrid();
        case TMainPage::ResourceStrings: return &window.ResourceStringGrid();
        default: return nullptr;
    }
}

// Checks a translated cell; a corrected text is written as if typed.
void CheckRow(TfrmTranslationPack& window, TSpellCheckerModule& module, TZRStringGrid& grid, size_t row) {
    if (!Checkable(ItemState(window, window.ShownPage(), row))) return;
    TItemGridModel& model = grid.Model();
    const QModelIndex cell = model.index(static_cast<int>(row), model.EditableColumn());
    const QString text = model.data(cell, Qt::EditRole).toString();
    if (const std::optional<QString> corrected =
            module.CheckText(static_cast<LangID>(window.CurrentLanguage()), true, text, grid.window()))
        model.setData(cell, *corrected, Qt::EditRole);
}

void OfferSpellCheckers() {
    if (Questions().MessageDlg(ResStr(TSpellCheckerModule_SNoSpellChecker), TMsgDlgType::mtConfirmation,
                               mbYes | mbNo | mbCancel) != TModalResult::mrYes)
        return;
    const std::string page = TranslatorRegistry().ReadStringDef("SpellCheckerWebPage", kDefaultSpellCheckerPage);
    Questions().OpenDocument(QUrl(FromUtf8(page)));
}

}  // namespace

void SpellCheckItemCommand(TfrmTranslationPack& window, TSpellCheckerModule& module) {
    if (!module.HasSpellChecker(static_cast<LangID>(window.CurrentLanguage()))) return OfferSpellCheckers();
    TZRStringGrid* grid = CheckedGrid(window);
    if (!grid || grid->CurrentRow() < 0) return;
    CheckRow(window, module, *grid, static_cast<size_t>(grid->CurrentRow()));
}

void SpellCheckAllCommand(TfrmTranslationPack& window, TSpellCheckerModule& module) {
    if (window.CurrentLanguage() <= 0) return;
    if (!module.HasSpellChecker(static_cast<LangID>(window.CurrentLanguage()))) return OfferSpellCheckers();
    TZRStringGrid* grid = CheckedGrid(window);
    if (!grid || (grid == &window.FormsGrid() && window.CurrentModule().empty())) return;
    module.ResetCancel();
    for (size_t row = 0; row < grid->Model().RowCount() && !module.Canceled(); ++row) {
        grid->SetCurrentRow(static_cast<int>(row));
        CheckRow(window, module, *grid, row);
    }
}

}  // namespace localizer

#include "ui/itemtools/SpellCheckCommands.h"

#include <QLineEdit>
#include <QUrl>

#include "env/TranslatorRegistry.h"
#include "model/TModuleHelper.h"
#include "model/TProjectData.h"
#include "ui/UiStrings.h"
#include "ui/app/TQuestions.h"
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

// Checks a translated cell in an editor of its own; a corrected text is written as if typed.
void CheckRow(TfrmTranslationPack& window, TSpellCheckerModule& module, TZRStringGrid& grid, size_t row) {
    if (!Checkable(ItemState(window, window.ShownPage(), row))) return;
    TItemGridModel& model = grid.Model();
    const QModelIndex cell = model.index(static_cast<int>(row), model.EditableColumn());
    const QString before = model.data(cell, Qt::EditRole).toString();
    QLineEdit editor(before, &grid);
    editor.hide();
    module.CheckControl(static_cast<LangID>(window.CurrentLanguage()), true, editor);
    if (editor.text() != before) model.setData(cell, editor.text(), Qt::EditRole);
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

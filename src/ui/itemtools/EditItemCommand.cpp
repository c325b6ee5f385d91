#include "ui/itemtools/EditItemCommand.h"

#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/dialogs/TItemEditorForm.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/mainwindow/TfrmTranslationPack.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

struct TEditedItem {
    QString Name, Type, Original, Translation;
    int Language = 0;
    bool ReadOnly = false;
    bool MultiLine = false;
    // Called after the translation was stored through the grid.
    std::function<void()> Accepted;
};

QString Cell(const TZRStringGrid& grid, size_t row, int column) {
    return AnsiToQString(grid.Model().CodePageOf(column), grid.Model().Row(row).Cells.at(column));
}

std::optional<TEditedItem> FormItem(TfrmTranslationPack& window, size_t row) {
    TCHValue* value = window.FormValueOfRow(row);
    if (!value) return std::nullopt;
    const QString type = FromUtf8(PropertyClassLabel(PropertyClassOf(value->PropType)));
    return TEditedItem{Cell(window.FormsGrid(), row, 0), ResFormat(TItemEditorForm_SPropertyType, {Utf8(type)}),
                       Cell(window.FormsGrid(), row, 2), Cell(window.FormsGrid(), row, 4), window.CurrentLanguage(),
                       value->State == tsProtected, true, [&window, value, row] {
                           value->SetState(tsTranslated);
                           window.FillFormRow(row);
                       }};
}

std::optional<TEditedItem> ResourceStringItem(TfrmTranslationPack& window, size_t row) {
    TResourceStrListItem* item = window.ResourceStringOfRow(row);
    if (!item) return std::nullopt;
    return TEditedItem{Cell(window.ResourceStringGrid(), row, 1), ResStr(TItemEditorForm_SResourceStringType),
                       Cell(window.ResourceStringGrid(), row, 2), Cell(window.ResourceStringGrid(), row, 5),
                       window.CurrentLanguage(), item->State() == tsProtected, false, [&window, item, row] {
                           item->SetState(tsTranslated);
                           window.FillResourceStringRow(row);
                       }};
}

std::optional<TEditedItem> VersionItem(TfrmTranslationPack& window, size_t row) {
    TVersionInfoLabel* label = window.Project().VersionInfo.FindLabel(window.VersionGrid().Model().Row(row).Cells[0]);
    if (!label) return std::nullopt;
    return TEditedItem{Cell(window.VersionGrid(), row, 0), ResStr(TItemEditorForm_SVersionInfoType),
                       Cell(window.VersionGrid(), row, 1), Cell(window.VersionGrid(), row, 3), 0, false, false,
                       [&window, row] { window.FillVersionRow(row); }};
}

std::optional<TEditedItem> CurrentItem(TfrmTranslationPack& window, size_t row) {
    switch (window.ShownPage()) {
        case TMainPage::Forms: return FormItem(window, row);
        case TMainPage::ResourceStrings: return ResourceStringItem(window, row);
        case TMainPage::Version: return VersionItem(window, row);
        default: return std::nullopt;
    }
}

void Fill(TItemEditorForm& editor, const TEditedItem& item) {
    editor.SetLanguage(item.Language);
    editor.SetItemName(item.Name);
    editor.SetItemType(item.Type);
    editor.SetOriginal(item.Original);
    editor.SetTranslatedValue(item.Translation);
    editor.SetReadOnly(item.ReadOnly);
    editor.SetMultiLineAllowed(item.MultiLine);
}

}  // namespace

void EditItemCommand(TfrmTranslationPack& window, const std::function<void(TItemEditorForm&)>& prepare) {
    TZRStringGrid* grid = window.VisibleGrid();
    if (!grid || grid->CurrentRow() < 0) return;
    const size_t row = static_cast<size_t>(grid->CurrentRow());
    const std::optional<TEditedItem> item = CurrentItem(window, row);
    if (!item) return;
    TItemEditorForm editor(&window);
    if (prepare) prepare(editor);
    Fill(editor, *item);
    if (!Questions().Execute(editor)) return;
    TItemGridModel& model = grid->Model();
    if (model.setData(model.index(static_cast<int>(row), model.EditableColumn()), editor.GetTranslatedValue(),
                      Qt::EditRole))
        item->Accepted();
}

}  // namespace localizer

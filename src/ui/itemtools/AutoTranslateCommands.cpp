#include "ui/itemtools/AutoTranslateCommands.h"

#include <functional>
#include <optional>

#include <QLineEdit>

#include "env/Escapes.h"
#include "env/SystemCodePages.h"
#include "memory/AutoTranslate.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "ui/dialogs/TItemEditorForm.h"
#include "ui/dialogs/TfrmAutoTranslate.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/mainwindow/TfrmTranslationPack.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// The item behind a row of the forms or resource-string grid.
struct TRowItem {
    TAutoTranslateRow Row;
    int32_t State = tsUntranslated;
    std::function<void(const std::string& translation)> Apply;
};

std::optional<TRowItem> FormRowItem(TfrmTranslationPack& window, size_t row) {
    const std::string& name = window.FormsGrid().Model().Row(row).Cells[0];
    TCHValue* value = window.FormValueOfRow(row);
    if (!value) return std::nullopt;
    return TRowItem{{name, value->Original(), value->Translation()}, value->State,
                    [&window, value, row](const std::string& translation) {
                        value->SetTranslation(translation);
                        value->SetState(tsTranslated);
                        window.FillFormRow(row);
                    }};
}

std::optional<TRowItem> ResourceStringRowItem(TfrmTranslationPack& window, size_t row) {
    const TGridRow& cells = window.ResourceStringGrid().Model().Row(row);
    TResourceStrListItem* item = window.ResourceStringOfRow(row);
    if (!item) return std::nullopt;
    return TRowItem{{cells.Cells[1], item->OriginalText(), item->TranslationText()}, item->State(),
                    [&window, item, row](const std::string& translation) {
                        item->SetTranslationText(translation);
                        item->SetState(tsTranslated);
                        window.FillResourceStringRow(row);
                    }};
}

// The eligible item of a row: present, neither translated nor protected.
std::optional<TRowItem> EligibleItem(TfrmTranslationPack& window, TZRStringGrid& grid, size_t row) {
    std::optional<TRowItem> item;
    if (&grid == &window.FormsGrid()) item = FormRowItem(window, row);
    if (&grid == &window.ResourceStringGrid()) item = ResourceStringRowItem(window, row);
    if (item && (item->State == tsTranslated || item->State == tsProtected)) item.reset();
    return item;
}

// The grid the commands work on: forms (with a current module) or resource strings, with a
// language being translated.
TZRStringGrid* TranslatableGrid(TfrmTranslationPack& window) {
    TZRStringGrid* grid = window.VisibleGrid();
    if (window.CurrentLanguage() <= 0 || !grid) return nullptr;
    if (grid == &window.FormsGrid() && !window.CurrentModule().empty()) return grid;
    return grid == &window.ResourceStringGrid() ? grid : nullptr;
}

AutoTranslateDialogFactory DialogFactory(TfrmTranslationPack& window) {
    return [&window] {
        return std::make_unique<TfrmAutoTranslate>(SystemAnsiCodePage(), window.TranslationCodePage(), &window);
    };
}

}  // namespace

void AutoTranslateCurrentItem(TfrmTranslationPack& window, TdatTranslationHistory& history) {
    TZRStringGrid* grid = TranslatableGrid(window);
    if (!grid || grid->CurrentRow() < 0) return;
    const std::optional<TRowItem> item = EligibleItem(window, *grid, static_cast<size_t>(grid->CurrentRow()));
    if (!item) return;
    const TAutoTranslation result = AutoTranslateItem(history, static_cast<LangID>(window.CurrentLanguage()),
                                                      DialogFactory(window), item->Row.FieldName, item->Row.Original,
                                                      item->Row.Translation);
    if (result.Result == TAutoTranslateResult::Translate) item->Apply(result.Translation);
}

void AutoTranslateAllItems(TfrmTranslationPack& window, TdatTranslationHistory& history) {
    TZRStringGrid* grid = TranslatableGrid(window);
    if (!grid) return;
    std::optional<TRowItem> current;
    AutoTranslateRows(
        history, static_cast<LangID>(window.CurrentLanguage()), DialogFactory(window), grid->Model().RowCount(),
        [&](size_t row) -> std::optional<TAutoTranslateRow> {
            current = EligibleItem(window, *grid, row);
            if (!current) return std::nullopt;
            grid->SetCurrentRow(static_cast<int>(row));
            return current->Row;
        },
        [&](size_t, const std::string& translation) { current->Apply(translation); });
}

void AutoTranslateInEditor(TItemEditorForm& editor, TfrmTranslationPack& window, TdatTranslationHistory& history) {
    const unsigned originals = SystemAnsiCodePage();
    const unsigned translations = window.TranslationCodePage();
    // The editor shows a resource string in its storage form; the memory holds the text a user reads.
    const bool storageForm = window.ShownPage() == TMainPage::ResourceStrings;
    const auto readable = [storageForm](std::string text) { return storageForm ? DecodeStorageForm(text) : text; };
    const TAutoTranslation result = AutoTranslateItem(
        history, static_cast<LangID>(editor.Language()), DialogFactory(window),
        QStringToAnsi(originals, editor.PropertyNameEdit->text()).value_or(std::string()),
        readable(QStringToAnsi(originals, editor.GetOriginal()).value_or(std::string())),
        readable(QStringToAnsi(translations, editor.GetTranslatedValue()).value_or(std::string())));
    if (result.Result == TAutoTranslateResult::Translate)
        editor.SetTranslatedValue(
            AnsiToQString(translations, storageForm ? ToStorageForm(result.Translation) : result.Translation));
}

}  // namespace localizer

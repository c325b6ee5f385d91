/*
 * Opens the item editor on the current row of the shown item page and writes back what the user
 * confirmed. EditedItem turns the row's item variant into a TEditedItem: cell texts decoded from
 * each column's code page, a type label, a language, read-only and multi-line flags, and an
 * Accepted callback that sets the item's state. EditItemCommand then builds the editor, lets the
 * caller prepare it, and fills it. On OK it types the new text into the page, then calls Accepted
 * and refreshes the row.
 */
#include "ui/itemtools/EditItemCommand.h"

#include "model/forms/FormModelTypes.h"
#include "model/forms/TComponentHelper.h"
#include "model/project/TResourceStrListItem.h"
#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/dialogs/TItemEditorForm.h"
#include "ui/pages/TItemPage.h"
#include "ui/pages/TItemView.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

struct TEditedItem {
    QString Name, Type, Original, Translation;
    int Language = 0;
    bool ReadOnly = false;
    bool MultiLine = false;
    // Called after the translation was stored as if typed.
    std::function<void()> Accepted;
};

QString Cell(const TItemPage& page, size_t row, int column) {
    return AnsiToQString(page.CodePageOf(column), page.ShownCell(row, column));
}

// What the editor shows of a shown row's item: a property, a resource string or a version string.
std::optional<TEditedItem> EditedItem(TItemView& view, TItemPage& page, size_t row) {
    const TItemRef& item = page.Item(row);
    const TItemPage::TColumns columns = page.Columns();
    const auto edited = [&](const QString& type, int language, bool readOnly, bool multiLine,
                            std::function<void()> accepted) {
        return TEditedItem{Cell(page, row, columns.Name), type, Cell(page, row, columns.Original),
                           Cell(page, row, columns.Translation), language, readOnly, multiLine, std::move(accepted)};
    };
    // A property is read-only when protected and may span several lines; confirming it marks the
    // value translated.
    if (const auto* property = std::get_if<TFormItem>(&item)) {
        TCHValue* value = property->Value;
        const QString type = FromUtf8(PropertyClassLabel(PropertyClassOf(value->PropType)));
        return edited(ResFormat(TItemEditorForm_SPropertyType, {Utf8(type)}), view.CurrentLanguage(),
                      value->State == tsProtected, true, [value] { value->SetState(tsTranslated); });
    }
    // Resource strings are single-line and become translated on confirmation.
    if (auto* const* string = std::get_if<TResourceStrListItem*>(&item)) {
        TResourceStrListItem* resource = *string;
        return edited(ResStr(TItemEditorForm_SResourceStringType), view.CurrentLanguage(),
                      resource->State() == tsProtected, false, [resource] { resource->SetState(tsTranslated); });
    }
    // Version strings get language 0, are never read-only, and have no state to set when accepted.
    if (std::holds_alternative<TVersionInfoLabel*>(item))
        return edited(ResStr(TItemEditorForm_SVersionInfoType), 0, false, false, [] {});
    return std::nullopt;
}

void Fill(TItemEditorForm& editor, const TEditedItem& item) {
    editor.SetLanguage(item.Language);
    editor.SetItemName(item.Name);
    editor.SetItemType(item.Type);
    editor.SetOriginal(item.Original);
    editor.SetTranslatedValue(item.Translation);
    editor.SetReadOnly(item.ReadOnly);
    editor.SetMultiLineAllowed(item.MultiLine);
    // This is called after every setter, so the lookup runs on the fully filled editor.
    editor.LookUpMemoryMatches();
}

}  // namespace

void EditItemCommand(TItemView& view, const std::function<void(TItemEditorForm&)>& prepare) {
    TItemPage* page = view.ShownItemPage();
    if (!page || page->CurrentRow() < 0) return;
    const auto row = static_cast<size_t>(page->CurrentRow());
    const std::optional<TEditedItem> item = EditedItem(view, *page, row);
    if (!item) return;
    TItemEditorForm editor(view.DialogParent());
    // prepare runs before Fill, so its connections are already in place when Fill looks up the
    // memory matches.
    if (prepare) prepare(editor);
    Fill(editor, *item);
    if (!Questions().Execute(editor)) return;
    // Accepted and the refresh run only if the page took the text. A refused text leaves the
    // item's state as it was.
    if (!page->Type(row, editor.GetTranslatedValue())) return;
    item->Accepted();
    page->RefreshRow(row);
}

}  // namespace localizer

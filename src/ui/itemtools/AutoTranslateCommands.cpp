#include "ui/itemtools/AutoTranslateCommands.h"

#include <functional>
#include <optional>

#include <QLineEdit>

#include "env/Escapes.h"
#include "env/SystemCodePages.h"
#include "memory/AutoTranslate.h"
#include "model/forms/TComponentHelper.h"
#include "model/project/TResourceStrListItem.h"
#include "ui/dialogs/TItemEditorForm.h"
#include "ui/dialogs/TfrmAutoTranslate.h"
#include "ui/pages/TItemPage.h"
#include "ui/pages/TItemView.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// The item behind a shown row of a page of translated texts.
struct TRowItem {
    TAutoTranslateRow Row;
    int32_t State = tsUntranslated;
    std::function<void(const std::string& translation)> Apply;
};

std::optional<TRowItem> RowItem(TItemPage& page, size_t row) {
    const TItemRef& item = page.Item(row);
    if (const auto* property = std::get_if<TFormItem>(&item)) {
        TCHValue* value = property->Value;
        return TRowItem{{property->Path, value->Original(), value->Translation()}, value->State,
                        [&page, value, row](const std::string& translation) {
                            value->SetTranslation(translation);
                            value->SetState(tsTranslated);
                            page.RefreshRow(row);
                        }};
    }
    if (auto* const* string = std::get_if<TResourceStrListItem*>(&item)) {
        TResourceStrListItem* resource = *string;
        return TRowItem{{resource->Name(), resource->OriginalText(), resource->TranslationText()}, resource->State(),
                        [&page, resource, row](const std::string& translation) {
                            resource->SetTranslationText(translation);
                            resource->SetState(tsTranslated);
                            page.RefreshRow(row);
                        }};
    }
    return std::nullopt;
}

// The eligible item of a row: present, neither translated nor protected.
std::optional<TRowItem> EligibleItem(TItemPage& page, size_t row) {
    std::optional<TRowItem> item = RowItem(page, row);
    if (item && (item->State == tsTranslated || item->State == tsProtected)) item.reset();
    return item;
}

// The page the commands work on: one of translated texts, with a language being translated.
TItemPage* TranslatablePage(TItemView& view) {
    TItemPage* page = view.ShownItemPage();
    return view.CurrentLanguage() > 0 && page && page->TranslatesTexts() ? page : nullptr;
}

AutoTranslateDialogFactory DialogFactory(TItemView& view) {
    return [&view] {
        return std::make_unique<TfrmAutoTranslate>(SystemAnsiCodePage(), view.TranslationCodePage(),
                                                   view.DialogParent());
    };
}

}  // namespace

void AutoTranslateCurrentItem(TItemView& view, TdatTranslationHistory& history) {
    TItemPage* page = TranslatablePage(view);
    if (!page || page->CurrentRow() < 0) return;
    const std::optional<TRowItem> item = EligibleItem(*page, static_cast<size_t>(page->CurrentRow()));
    if (!item) return;
    const TAutoTranslation result = AutoTranslateItem(history, static_cast<LangID>(view.CurrentLanguage()),
                                                      DialogFactory(view), item->Row.FieldName, item->Row.Original,
                                                      item->Row.Translation);
    if (result.Result == TAutoTranslateResult::Translate) item->Apply(result.Translation);
}

void AutoTranslateAllItems(TItemView& view, TdatTranslationHistory& history) {
    TItemPage* page = TranslatablePage(view);
    if (!page) return;
    std::optional<TRowItem> current;
    AutoTranslateRows(
        history, static_cast<LangID>(view.CurrentLanguage()), DialogFactory(view), page->ShownRows(),
        [&](size_t row) -> std::optional<TAutoTranslateRow> {
            current = EligibleItem(*page, row);
            if (!current) return std::nullopt;
            page->SelectRow(static_cast<int>(row));
            return current->Row;
        },
        [&](size_t, const std::string& translation) { current->Apply(translation); });
}

void AutoTranslateInEditor(TItemEditorForm& editor, TItemView& view, TdatTranslationHistory& history) {
    const unsigned originals = SystemAnsiCodePage();
    const unsigned translations = view.TranslationCodePage();
    // The editor shows a resource string in its storage form; the memory holds the text a user reads.
    const TItemPage* page = view.ShownItemPage();
    const bool storageForm = page && std::holds_alternative<TResourceStrListItem*>(page->CurrentItem());
    const auto readable = [storageForm](std::string text) { return storageForm ? DecodeStorageForm(text) : text; };
    const TAutoTranslation result = AutoTranslateItem(
        history, static_cast<LangID>(editor.Language()), DialogFactory(view),
        QStringToAnsi(originals, editor.PropertyNameEdit->text()).value_or(std::string()),
        readable(QStringToAnsi(originals, editor.GetOriginal()).value_or(std::string())),
        readable(QStringToAnsi(translations, editor.GetTranslatedValue()).value_or(std::string())));
    if (result.Result == TAutoTranslateResult::Translate)
        editor.SetTranslatedValue(
            AnsiToQString(translations, storageForm ? ToStorageForm(result.Translation) : result.Translation));
}

}  // namespace localizer

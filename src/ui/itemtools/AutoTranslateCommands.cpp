/*
 * Runs automatic translation from translation memory for the shown item page or for the item
 * editor. Page commands work only on a page of translated texts while a language is chosen. Each
 * row's item becomes a TRowItem carrying the texts the memory needs and a closure that stores a
 * taken translation, sets its state and refreshes the row; translated and protected items are
 * skipped. Editor commands read the editor's fields, convert between code pages and, for resource
 * strings, between storage form and readable text, then write results back. The "all" command
 * stores the fuzzy fill minimum when it changed and reports how many items were filled from fuzzy
 * matches.
 */
#include "ui/itemtools/AutoTranslateCommands.h"

#include <functional>
#include <optional>

#include <QLineEdit>

#include "env/Escapes.h"
#include "env/SystemCodePages.h"
#include "memory/AutoTranslate.h"
#include "memory/DisplaySettings.h"
#include "memory/TdatSettings.h"
#include "model/forms/TComponentHelper.h"
#include "model/project/TResourceStrListItem.h"
#include "ui/dialogs/TItemEditorForm.h"
#include "ui/dialogs/TfrmAutoTranslate.h"
#include "ui/pages/TItemPage.h"
#include "ui/pages/TItemView.h"
#include "ui/shared/TQuestions.h"
#include "ui/UiStrings.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// The settings key of the least score "AutoTranslate (All)" fills items from.
const std::string kFuzzyFillKey = "\\FuzzyFillMinimum";

// The item behind a shown row of a page of translated texts.
struct TRowItem {
    // Field name, original, translation and whether the item is still untranslated.
    TAutoTranslateRow Row;
    int32_t State = tsUntranslated;
    // The translation taken, translated or (filled from a fuzzy match) unclear.
    std::function<void(const TAutoTranslation& taken)> Apply;
};

// A translation filled from a fuzzy match is marked unclear; any other becomes translated.
int32_t StateOf(const TAutoTranslation& taken) { return taken.Unclear ? tsUnclear : tsTranslated; }

std::optional<TRowItem> RowItem(TItemPage& page, size_t row) {
    const TItemRef& item = page.Item(row);
    if (const auto* property = std::get_if<TFormItem>(&item)) {
        // A property's path serves as its field name.
        TCHValue* value = property->Value;
        return TRowItem{{property->Path, value->Original(), value->Translation(), value->State == tsUntranslated},
                        value->State, [&page, value, row](const TAutoTranslation& taken) {
                            value->SetTranslation(taken.Translation);
                            value->SetState(StateOf(taken));
                            page.RefreshRow(row);
                        }};
    }
    if (auto* const* string = std::get_if<TResourceStrListItem*>(&item)) {
        TResourceStrListItem* resource = *string;
        return TRowItem{{resource->Name(), resource->OriginalText(), resource->TranslationText(),
                         resource->State() == tsUntranslated},
                        resource->State(), [&page, resource, row](const TAutoTranslation& taken) {
                            resource->SetTranslationText(taken.Translation);
                            resource->SetState(StateOf(taken));
                            page.RefreshRow(row);
                        }};
    }
    // Custom resources, version labels and the blank row yield nothing and are never
    // auto-translated.
    return std::nullopt;
}

// The eligible item of a row: present, neither translated nor protected.
std::optional<TRowItem> EligibleItem(TItemPage& page, size_t row) {
    std::optional<TRowItem> item = RowItem(page, row);
    // Untranslated and unclear items stay eligible.
    if (item && (item->State == tsTranslated || item->State == tsProtected)) item.reset();
    return item;
}

// The page the commands work on: one of translated texts, with a language being translated.
TItemPage* TranslatablePage(TItemView& view) {
    TItemPage* page = view.ShownItemPage();
    // A language of 0 or below counts as none; pages that do not translate texts are excluded.
    return view.CurrentLanguage() > 0 && page && page->TranslatesTexts() ? page : nullptr;
}

AutoTranslateDialogFactory DialogFactory(TItemView& view) {
    return [&view] {
        // A new dialog each time the factory is called: originals in the system ANSI code page,
        // translations in the view's.
        return std::make_unique<TfrmAutoTranslate>(SystemAnsiCodePage(), view.TranslationCodePage(),
                                                   view.DialogParent());
    };
}

}  // namespace

void AutoTranslateCurrentItem(TItemView& view, TdatTranslationHistory& history) {
    TItemPage* page = TranslatablePage(view);
    // Nothing happens without a current row.
    if (!page || page->CurrentRow() < 0) return;
    const std::optional<TRowItem> item = EligibleItem(*page, static_cast<size_t>(page->CurrentRow()));
    if (!item) return;
    const TAutoTranslation result = AutoTranslateItem(history, static_cast<LangID>(view.CurrentLanguage()),
                                                      DialogFactory(view), item->Row.FieldName, item->Row.Original,
                                                      item->Row.Translation);
    // Any other result leaves the item untouched.
    if (result.Result == TAutoTranslateResult::Translate) item->Apply(result);
}

void AutoTranslateAllItems(TItemView& view, TdatTranslationHistory& history, TdatSettings& settings) {
    TItemPage* page = TranslatablePage(view);
    if (!page) return;
    // Set for each row offered; the apply callback ignores its row argument and writes through it,
    // the item of the row most recently offered.
    std::optional<TRowItem> current;
    const std::string key = UserSettingsKey(kFuzzyFillKey);
    const int stored = settings.ReadInteger(key, kDefaultFuzzyMinimum);
    // Starts from the stored minimum; after the run Minimum is compared with it.
    TFuzzyFill fill{false, stored};
    int filled = 0;
    AutoTranslateRows(
        history, static_cast<LangID>(view.CurrentLanguage()), DialogFactory(view), page->ShownRows(),
        [&](size_t row) -> std::optional<TAutoTranslateRow> {
            current = EligibleItem(*page, row);
            if (!current) return std::nullopt;
            // Makes the row current on the page before it is offered.
            page->SelectRow(static_cast<int>(row));
            return current->Row;
        },
        [&](size_t, const TAutoTranslation& taken) {
            current->Apply(taken);
            // A bool adds 1 for each translation filled from a fuzzy match.
            filled += taken.Unclear;
        },
        fill);
    // Written only when the run changed the minimum.
    if (fill.Minimum != stored) settings.WriteValue(key, int64_t{fill.Minimum});
    if (filled > 0)
        Questions().MessageDlg(ResFormat(TfrmAutoTranslate_SFilledFromFuzzyMatches, {filled}),
                               TMsgDlgType::mtInformation, mbOK);
}

namespace {

// The editor's item as the memory holds it: the editor shows a resource string in its storage
// form, the memory holds the text a user reads.
struct TEditorItem {
    TItemEditorForm& Editor;
    // Originals are always encoded with the system ANSI code page, translations with the view's.
    unsigned Originals = SystemAnsiCodePage();
    unsigned Translations;
    bool StorageForm;

    TEditorItem(TItemEditorForm& editor, TItemView& view)
        : Editor(editor), Translations(view.TranslationCodePage()) {
        const TItemPage* page = view.ShownItemPage();
        // Storage form depends on the page's current item, not on anything in the editor.
        StorageForm = page && std::holds_alternative<TResourceStrListItem*>(page->CurrentItem());
    }
    // Only resource strings are decoded from storage form.
    std::string Readable(std::string text) const { return StorageForm ? DecodeStorageForm(text) : text; }
    // Text that cannot be encoded becomes empty.
    std::string Name() const { return QStringToAnsi(Originals, Editor.PropertyNameEdit->text()).value_or(std::string()); }
    std::string Original() const {
        return Readable(QStringToAnsi(Originals, Editor.GetOriginal()).value_or(std::string()));
    }
    std::string Translation() const {
        return Readable(QStringToAnsi(Translations, Editor.GetTranslatedValue()).value_or(std::string()));
    }
    QString MemoText(const std::string& translation) const {
        // The reverse path: a readable translation goes back to storage form before encoding.
        return AnsiToQString(Translations, StorageForm ? ToStorageForm(translation) : translation);
    }
};

}  // namespace

void AutoTranslateInEditor(TItemEditorForm& editor, TItemView& view, TdatTranslationHistory& history) {
    const TEditorItem item(editor, view);
    // Uses the editor's language, not the view's current one.
    const TAutoTranslation result = AutoTranslateItem(history, static_cast<LangID>(editor.Language()),
                                                      DialogFactory(view), item.Name(), item.Original(),
                                                      item.Translation());
    // The result goes into the memo encoded with the translations' code page, in storage form for
    // resource strings.
    if (result.Result == TAutoTranslateResult::Translate) editor.SetTranslatedValue(item.MemoText(result.Translation));
}

void MemoryMatchesInEditor(TItemEditorForm& editor, TItemView& view, TdatTranslationHistory& history) {
    const TEditorItem item(editor, view);
    // The converter captures item by reference, so it is valid only until this function returns.
    editor.SetMemoryMatches(MemoryProposals(history, item.Original(), static_cast<LangID>(editor.Language())),
                            item.Originals, item.Translations,
                            [&item](const std::string& translation) { return item.MemoText(translation); });
}

}  // namespace localizer

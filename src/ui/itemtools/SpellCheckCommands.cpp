/*
 * Spell-checks translated cells of the shown page, either the current row or every shown row,
 * through the spell-checker module. Only rows whose item is translated or unclear are checked, on
 * the page's editable column. A corrected text goes back through the page's Type, as typing would.
 * When the current language has no spell checker, the user is asked whether to open a web page for
 * dictionaries; its address is read from the registry, with a built-in default.
 */
#include "ui/itemtools/SpellCheckCommands.h"

#include <QUrl>

#include "env/TranslatorRegistry.h"
#include "model/forms/FormModelTypes.h"
#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/pages/TItemPage.h"
#include "ui/pages/TItemView.h"
#include "ui/spelling/TSpellCheckerModule.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

constexpr const char* kDefaultSpellCheckerPage = "https://github.com/LibreOffice/dictionaries";

bool Checkable(int32_t state) { return state == tsTranslated || state == tsUnclear; }

// The shown page of translated texts; null on any other.
TItemPage* CheckedPage(TItemView& view) {
    TItemPage* page = view.ShownItemPage();
    return page && page->TranslatesTexts() ? page : nullptr;
}

// Checks a translated cell; a corrected text is written as if typed.
void CheckRow(TItemView& view, TSpellCheckerModule& module, TItemPage& page, size_t row) {
    // Items that report no translation state are skipped, like untranslated and protected ones.
    const std::optional<int32_t> state = TranslationState(page.Item(row));
    if (!state || !Checkable(*state)) return;
    const int column = page.EditableColumn();
    const QString text = AnsiToQString(page.CodePageOf(column), page.ShownCell(row, column));
    // When the module returns no text, the cell is left untouched.
    if (const std::optional<QString> corrected =
            module.CheckText(static_cast<LangID>(view.CurrentLanguage()), true, text, page.Grid().window()))
        page.Type(row, *corrected);
}

void OfferSpellCheckers() {
    // Only Yes opens the page; No and Cancel both just return.
    if (Questions().MessageDlg(ResStr(TSpellCheckerModule_SNoSpellChecker), TMsgDlgType::mtConfirmation,
                               mbYes | mbNo | mbCancel) != TModalResult::mrYes)
        return;
    // The SpellCheckerWebPage registry value overrides the built-in page.
    const std::string page = TranslatorRegistry().ReadStringDef("SpellCheckerWebPage", kDefaultSpellCheckerPage);
    Questions().OpenDocument(QUrl(FromUtf8(page)));
}

}  // namespace

void SpellCheckItemCommand(TItemView& view, TSpellCheckerModule& module) {
    if (!module.HasSpellChecker(static_cast<LangID>(view.CurrentLanguage()))) return OfferSpellCheckers();
    TItemPage* page = CheckedPage(view);
    if (!page || page->CurrentRow() < 0) return;
    CheckRow(view, module, *page, static_cast<size_t>(page->CurrentRow()));
}

void SpellCheckAllCommand(TItemView& view, TSpellCheckerModule& module) {
    if (view.CurrentLanguage() <= 0) return;
    if (!module.HasSpellChecker(static_cast<LangID>(view.CurrentLanguage()))) return OfferSpellCheckers();
    TItemPage* page = CheckedPage(view);
    if (!page || page->ItemCount() == 0) return;
    // The cancel flag is cleared first, so a cancel from an earlier run does not stop this one. It
    // is tested before each row, so a cancel during a check stops the loop after that row.
    module.ResetCancel();
    for (size_t row = 0; row < page->ShownRows() && !module.Canceled(); ++row) {
        // Each row is selected before its check, so the grid shows the row being checked.
        page->SelectRow(static_cast<int>(row));
        CheckRow(view, module, *page, row);
    }
}

}  // namespace localizer

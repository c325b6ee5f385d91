#include "ui/itemtools/SearchCommands.h"

#include <optional>

#include "env/TextSearch.h"
#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/dialogs/TfrmSearch.h"
#include "ui/itemtools/SearchWalk.h"
#include "ui/shared/TSearchSettings.h"
#include "ui/pages/TItemPage.h"
#include "ui/pages/TItemView.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// The property grid on the "Forms" page, the resource string grid on every other page.
TItemPage& SearchedPage(TItemView& view) {
    TItemPage* shown = view.ShownItemPage();
    return shown && shown->Kind() == TMainPage::Forms ? *shown : view.ItemPage(TMainPage::ResourceStrings);
}

// The search text in the code page of a column; nothing when the code page cannot hold it.
std::optional<std::string> PatternFor(const TItemPage& page, int column, const std::string& utf8) {
    return QStringToAnsi(page.CodePageOf(column), FromUtf8(utf8));
}

bool ColumnMatches(const TItemPage& page, size_t row, int column) {
    const TSearchSettings& settings = SearchSettings();
    const std::optional<std::string> pattern = PatternFor(page, column, settings.SearchText);
    return pattern && CellMatches(page.ShownCell(row, column), *pattern, settings.Options);
}

TReplaceAnswer AskReplace(const QString& oldText, const QString& newText) {
    switch (Questions().MessageDlg(ResFormat(TfrmSearch_SConfirmReplace, {Utf8(oldText), Utf8(newText)}),
                                   TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel | mbAll)) {
        case TModalResult::mrYes: return TReplaceAnswer::Yes;
        case TModalResult::mrAll: return TReplaceAnswer::All;
        case TModalResult::mrNo: return TReplaceAnswer::No;
        default: return TReplaceAnswer::Cancel;
    }
}

bool ShowSearchDialog(bool replaceMode) {
    TfrmSearch dialog;
    dialog.SetReplaceMode(replaceMode);
    if (!Questions().Execute(dialog)) return false;
    dialog.StoreSettings();
    return true;
}

}  // namespace

void RunFindStep(TItemView& view) {
    TItemPage& page = SearchedPage(view);
    const TItemPage::TColumns columns = page.Columns();
    const unsigned scope = SearchSettings().Scope;
    const int found = FindStep(page.ShownRows(), page.CurrentRow(), [&](size_t row) {
        return ((scope & scPropertyName) && ColumnMatches(page, row, columns.Name)) ||
               ((scope & scOriginalValue) && ColumnMatches(page, row, columns.Original)) ||
               ((scope & scTranslatedValue) && ColumnMatches(page, row, columns.Translation));
    });
    if (found >= 0) page.SelectRow(found);
}

void RunReplaceStep(TItemView& view) {
    const TSearchSettings& settings = SearchSettings();
    if (settings.SearchText.empty() || !(settings.Scope & scTranslatedValue)) return;
    TItemPage& page = SearchedPage(view);
    const int column = page.Columns().Translation;
    const unsigned codePage = page.CodePageOf(column);
    const std::optional<std::string> pattern = PatternFor(page, column, settings.SearchText);
    const std::optional<std::string> replacement = PatternFor(page, column, settings.Replacement);
    if (!pattern) return;
    if (!replacement) {
        const QString text = FromUtf8(settings.Replacement);
        Questions().MessageDlg(ResFormat(TfrmTranslationPack_SCannotRepresent,
                                         {codePage, Utf8(UnrepresentableCharacters(codePage, text))}),
                               TMsgDlgType::mtError, mbOK);
        return;
    }
    const auto cell = [&](size_t row) { return page.ShownCell(row, column); };
    TReplaceWalk walk;
    walk.NewText = [&](size_t row) -> std::optional<std::string> {
        const std::string text = cell(row);
        if (!CellMatches(text, *pattern, settings.Options)) return std::nullopt;
        return ReplaceAllText(text, *pattern, *replacement, settings.Options & soCaseSensitive,
                              settings.Options & soWholeWords);
    };
    walk.Ask = [&](size_t row, const std::string& newText) {
        return AskReplace(AnsiToQString(codePage, cell(row)), AnsiToQString(codePage, newText));
    };
    walk.Apply = [&](size_t row, const std::string& newText) { page.Type(row, AnsiToQString(codePage, newText)); };
    const int lastFound = ReplaceStep(page.ShownRows(), page.CurrentRow(), settings.Options, walk);
    if (lastFound >= 0) page.SelectRow(lastFound);
}

void FindCommand(TItemView& view) {
    if (ShowSearchDialog(false)) RunFindStep(view);
}

void ReplaceCommand(TItemView& view) {
    if (ShowSearchDialog(true)) RunReplaceStep(view);
}

void SearchAgainCommand(TItemView& view) {
    if (!HasSearchText()) return;
    if (SearchSettings().ReplaceMode)
        RunReplaceStep(view);
    else
        RunFindStep(view);
}

bool HasSearchText() { return !SearchSettings().SearchText.empty(); }

}  // namespace localizer

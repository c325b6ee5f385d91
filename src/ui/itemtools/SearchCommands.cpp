#include "ui/itemtools/SearchCommands.h"

#include <optional>

#include "env/TextSearch.h"
#include "ui/UiStrings.h"
#include "ui/shared/TQuestions.h"
#include "ui/dialogs/TfrmSearch.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/itemtools/SearchWalk.h"
#include "ui/shared/TSearchSettings.h"
#include "ui/mainwindow/TfrmTranslationPack.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

struct TSearchColumns {
    int Name, Original, Translated;
};

// The property grid on the "Forms" page, the resource string grid on every other page.
TZRStringGrid& SearchedGrid(TfrmTranslationPack& window, TSearchColumns& columns) {
    if (window.ShownPage() == TMainPage::Forms) {
        columns = {0, 2, 4};
        return window.FormsGrid();
    }
    columns = {1, 2, 5};
    return window.ResourceStringGrid();
}

// The search text in the code page of a column; nothing when the code page cannot hold it.
std::optional<std::string> PatternFor(const TItemGridModel& model, int column, const std::string& utf8) {
    return QStringToAnsi(model.CodePageOf(column), FromUtf8(utf8));
}

bool ColumnMatches(const TItemGridModel& model, size_t row, int column) {
    const TSearchSettings& settings = SearchSettings();
    const std::optional<std::string> pattern = PatternFor(model, column, settings.SearchText);
    return pattern && CellMatches(model.Row(row).Cells.at(column), *pattern, settings.Options);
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

void RunFindStep(TfrmTranslationPack& window) {
    TSearchColumns columns{};
    TZRStringGrid& grid = SearchedGrid(window, columns);
    const TItemGridModel& model = grid.Model();
    const unsigned scope = SearchSettings().Scope;
    const int found = FindStep(model.RowCount(), grid.CurrentRow(), [&](size_t row) {
        return ((scope & scPropertyName) && ColumnMatches(model, row, columns.Name)) ||
               ((scope & scOriginalValue) && ColumnMatches(model, row, columns.Original)) ||
               ((scope & scTranslatedValue) && ColumnMatches(model, row, columns.Translated));
    });
    if (found >= 0) grid.SetCurrentRow(found);
}

void RunReplaceStep(TfrmTranslationPack& window) {
    const TSearchSettings& settings = SearchSettings();
    if (settings.SearchText.empty() || !(settings.Scope & scTranslatedValue)) return;
    TSearchColumns columns{};
    TZRStringGrid& grid = SearchedGrid(window, columns);
    TItemGridModel& model = grid.Model();
    const unsigned codePage = model.CodePageOf(columns.Translated);
    const std::optional<std::string> pattern = PatternFor(model, columns.Translated, settings.SearchText);
    const std::optional<std::string> replacement = PatternFor(model, columns.Translated, settings.Replacement);
    if (!pattern) return;
    if (!replacement) {
        const QString text = FromUtf8(settings.Replacement);
        Questions().MessageDlg(ResFormat(TfrmTranslationPack_SCannotRepresent,
                                         {codePage, Utf8(UnrepresentableCharacters(codePage, text))}),
                               TMsgDlgType::mtError, mbOK);
        return;
    }
    const auto cell = [&](size_t row) -> const std::string& { return model.Row(row).Cells.at(columns.Translated); };
    TReplaceWalk walk;
    walk.NewText = [&](size_t row) -> std::optional<std::string> {
        if (!CellMatches(cell(row), *pattern, settings.Options)) return std::nullopt;
        return ReplaceAllText(cell(row), *pattern, *replacement, settings.Options & soCaseSensitive,
                              settings.Options & soWholeWords);
    };
    walk.Ask = [&](size_t row, const std::string& newText) {
        return AskReplace(AnsiToQString(codePage, cell(row)), AnsiToQString(codePage, newText));
    };
    walk.Apply = [&](size_t row, const std::string& newText) {
        model.setData(model.index(static_cast<int>(row), model.EditableColumn()), AnsiToQString(codePage, newText),
                      Qt::EditRole);
    };
    const int lastFound = ReplaceStep(model.RowCount(), grid.CurrentRow(), settings.Options, walk);
    if (lastFound >= 0) grid.SetCurrentRow(lastFound);
}

void FindCommand(TfrmTranslationPack& window) {
    if (ShowSearchDialog(false)) RunFindStep(window);
}

void ReplaceCommand(TfrmTranslationPack& window) {
    if (ShowSearchDialog(true)) RunReplaceStep(window);
}

void SearchAgainCommand(TfrmTranslationPack& window) {
    if (!HasSearchText()) return;
    if (SearchSettings().ReplaceMode)
        RunReplaceStep(window);
    else
        RunFindStep(window);
}

bool HasSearchText() { return !SearchSettings().SearchText.empty(); }

}  // namespace localizer

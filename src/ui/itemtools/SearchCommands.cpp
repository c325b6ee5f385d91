/*
 * Runs Find and Replace over a flat list of searched items and shows the items they hit. Without
 * an active workbench, the list is the shown rows of the searched page. With one, each translation
 * unit adds its form property, its resource string, or both, tied to the unit index so that
 * showing them goes through GoToUnit. The search and replacement texts are converted lazily into
 * each column's code page, and a column whose code page cannot hold the search text never matches.
 * The wrapping walks live in SearchWalk; this file supplies the per-item tests and actions.
 */
#include "ui/itemtools/SearchCommands.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "env/TextSearch.h"
#include "model/forms/FormModelTypes.h"
#include "ui/UiStrings.h"
#include "ui/dialogs/TfrmSearch.h"
#include "ui/itemtools/SearchWalk.h"
#include "ui/pages/TItemPage.h"
#include "ui/pages/TItemView.h"
#include "ui/shared/TQuestions.h"
#include "ui/shared/TSearchSettings.h"
#include "ui/text/UiText.h"
#include "ui/workbench/TWorkbench.h"

namespace localizer {
namespace {

// An item the search visits, the page that shows it and its place among the workbench's items.
struct TSearchedItem {
    // The handle is a TItemRef or one of its alternatives (a TFormItem or a resource string
    // pointer). Unit is the index among the workbench's units, and is empty for items taken from a
    // page's rows.
    template <typename Handle>
    TSearchedItem(TItemPage* page, Handle handle, std::optional<size_t> unit)
        : Page(page), Item(std::move(handle)), Unit(unit) {}

    TItemPage* Page;
    TItemRef Item;
    std::optional<size_t> Unit;
};

// The property grid on the "Forms" page, the resource string grid on every other page.
TItemPage& SearchedPage(TItemView& view) {
    TItemPage* shown = view.ShownItemPage();
    return shown && shown->Kind() == TMainPage::Forms ? *shown : view.ItemPage(TMainPage::ResourceStrings);
}

// The properties of every form and the resource strings, in the workbench's order; without a
// language's items, the rows of the searched page.
std::vector<TSearchedItem> SearchedItems(TItemView& view) {
    std::vector<TSearchedItem> items;
    const TWorkbench& workbench = view.Workbench();
    // Without an active workbench there are no units. Only rows below both the item count and the
    // shown row count are taken.
    if (!workbench.Active()) {
        TItemPage& page = SearchedPage(view);
        for (size_t row = 0; row < page.ItemCount() && row < page.ShownRows(); ++row)
            items.emplace_back(&page, page.Item(row), std::nullopt);
        return items;
    }
    TItemPage& forms = view.ItemPage(TMainPage::Forms);
    TItemPage& strings = view.ItemPage(TMainPage::ResourceStrings);
    const TTranslationUnits& units = workbench.Units();
    items.reserve(units.Count());
    // A unit adds up to two items, its form value before its string, both with the same unit
    // index. A unit with neither adds nothing.
    for (size_t i = 0; i < units.Count(); ++i) {
        const TTranslationUnit& unit = units.Unit(i);
        if (unit.Value) items.emplace_back(&forms, TFormItem{unit.Name.Path, unit.Value}, i);
        if (unit.String) items.emplace_back(&strings, unit.String, i);
    }
    return items;
}

// The position of the searched page's current item; -1 when it has none.
int StartOf(TItemView& view, const std::vector<TSearchedItem>& items) {
    const TItemPage& page = SearchedPage(view);
    // When the current item is missing from the list, -1 is returned, so the walk starts at the
    // first item.
    if (page.CurrentRow() < 0) return -1;
    const TItemRef& current = page.CurrentItem();
    for (size_t i = 0; i < items.size(); ++i)
        if (SameItem(items[i].Item, current)) return static_cast<int>(i);
    return -1;
}

// Its page's filters show the item.
bool Shown(TItemView& view, const TSearchedItem& searched) {
    if (!searched.Page->Accepts(searched.Item)) return false;
    const auto* property = std::get_if<TFormItem>(&searched.Item);
    // Form properties must pass the view's filters for their value and path as well as the page's
    // own filter.
    return !property || view.PassesFilters(*property->Value, property->Path);
}

void ShowItem(TItemView& view, const TSearchedItem& searched) {
    // Items with a unit index are reached through the view's unit navigation; page rows are
    // selected on their own page.
    if (searched.Unit)
        view.GoToUnit(*searched.Unit);
    else
        searched.Page->SelectItem(searched.Item);
}

// A text typed in the search dialog in the bytes of each code page; nothing where the code
// page cannot hold it.
class TCodePageTexts {
public:
    explicit TCodePageTexts(const std::string& utf8) : text_(FromUtf8(utf8)) {}
    // Each code page is converted once and cached, including a failed conversion stored as an
    // empty optional. The returned reference stays valid because std::map does not move its nodes
    // on insertion.
    const std::optional<std::string>& In(unsigned codePage) {
        const auto known = bytes_.find(codePage);
        if (known != bytes_.end()) return known->second;
        return bytes_.emplace(codePage, QStringToAnsi(codePage, text_)).first->second;
    }
    const QString& Text() const { return text_; }

private:
    QString text_;
    std::map<unsigned, std::optional<std::string>> bytes_;
};

bool ColumnMatches(const TSearchedItem& searched, int column, TCodePageTexts& pattern, unsigned options) {
    const unsigned codePage = searched.Page->CodePageOf(column);
    const std::optional<std::string>& bytes = pattern.In(codePage);
    // A pattern the column's code page cannot hold cannot occur in that cell, so the column does
    // not match.
    return bytes && CellMatches(searched.Page->CellOf(searched.Item, column), *bytes, options, codePage);
}

void SayNotFound(const std::string& searchText) {
    Questions().MessageDlg(ResFormat(TfrmSearch_SNotFound, {searchText}), TMsgDlgType::mtInformation, mbOK);
}

TReplaceAnswer AskReplace(const QString& oldText, const QString& newText) {
    switch (Questions().MessageDlg(ResFormat(TfrmSearch_SConfirmReplace, {Utf8(oldText), Utf8(newText)}),
                                   TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel | mbAll)) {
        case TModalResult::mrYes: return TReplaceAnswer::Yes;
        case TModalResult::mrAll: return TReplaceAnswer::All;
        case TModalResult::mrNo: return TReplaceAnswer::No;
        // Any other result, such as closing the box, counts as Cancel.
        default: return TReplaceAnswer::Cancel;
    }
}

// The replacement in the code page of every page's translations; false (the user was told) when
// one of them cannot hold it.
bool ReplacementFits(const std::vector<TSearchedItem>& items, TCodePageTexts& replacement) {
    std::set<unsigned> checked;
    for (const TSearchedItem& searched : items) {
        const unsigned codePage = searched.Page->CodePageOf(searched.Page->Columns().Translation);
        // Each distinct code page is tested once. The first one that cannot hold the replacement
        // stops with an error listing the characters it lacks.
        if (!checked.insert(codePage).second || replacement.In(codePage)) continue;
        Questions().MessageDlg(ResFormat(TfrmTranslationPack_SCannotRepresent,
                                         {codePage, Utf8(UnrepresentableCharacters(codePage, replacement.Text()))}),
                               TMsgDlgType::mtError, mbOK);
        return false;
    }
    return true;
}

bool ShowSearchDialog(bool replaceMode) {
    TfrmSearch dialog;
    dialog.SetReplaceMode(replaceMode);
    // A cancelled dialog stores nothing, and the caller then runs no step.
    if (!Questions().Execute(dialog)) return false;
    dialog.StoreSettings();
    return true;
}

}  // namespace

void RunFindStep(TItemView& view) {
    const TSearchSettings& settings = SearchSettings();
    if (settings.SearchText.empty()) return;
    const std::vector<TSearchedItem> items = SearchedItems(view);
    TCodePageTexts pattern(settings.SearchText);
    const unsigned scope = settings.Scope;
    // Scopes are tried in the order name, original, translation. A match also requires the item to
    // be shown, so filtered-out items are passed over.
    const int found = FindStep(items.size(), StartOf(view, items), [&](size_t i) {
        const TSearchedItem& searched = items[i];
        const TItemPage::TColumns columns = searched.Page->Columns();
        const bool matches =
            ((scope & scPropertyName) && ColumnMatches(searched, columns.Name, pattern, settings.Options)) ||
            ((scope & scOriginalValue) && ColumnMatches(searched, columns.Original, pattern, settings.Options)) ||
            ((scope & scTranslatedValue) && ColumnMatches(searched, columns.Translation, pattern, settings.Options));
        return matches && Shown(view, searched);
    });
    if (found < 0) return SayNotFound(settings.SearchText);
    ShowItem(view, items[static_cast<size_t>(found)]);
}

void RunReplaceStep(TItemView& view) {
    const TSearchSettings& settings = SearchSettings();
    // Only translations are ever replaced, so without the translated value in scope nothing
    // happens.
    if (settings.SearchText.empty() || !(settings.Scope & scTranslatedValue)) return;
    // Everything replaced is one undo step.
    const TWorkbench::TCommandScope command(view.Workbench());
    const std::vector<TSearchedItem> items = SearchedItems(view);
    TCodePageTexts pattern(settings.SearchText), replacement(settings.Replacement);
    // This check runs before any change, so a replacement that some code page cannot hold alters
    // nothing. It is also what backs dereferencing replacement.In below.
    if (!ReplacementFits(items, replacement)) return;
    const bool caseSensitive = settings.Options & soCaseSensitive;
    const auto translation = [&](const TSearchedItem& searched) {
        return searched.Page->CellOf(searched.Item, searched.Page->Columns().Translation);
    };
    const auto codePageOf = [](const TSearchedItem& searched) {
        return searched.Page->CodePageOf(searched.Page->Columns().Translation);
    };

    // occurrences counts replaced matches and changed counts items. lastCount carries NewText's
    // match count to Apply, which works because ReplaceStep calls Apply only after NewText for the
    // same row.
    size_t occurrences = 0, changed = 0, lastCount = 0;
    bool answeredAll = false;
    std::set<TItemPage*> touched;
    TReplaceWalk walk;
    walk.NewText = [&](size_t i) -> std::optional<std::string> {
        const TSearchedItem& searched = items[i];
        // Protected items, cells without the pattern and hidden items yield no text, so the walk
        // passes them by.
        if (TranslationState(searched.Item) == tsProtected) return std::nullopt;
        const unsigned codePage = codePageOf(searched);
        const std::optional<std::string>& bytes = pattern.In(codePage);
        const std::string text = translation(searched);
        if (!bytes || !CellMatches(text, *bytes, settings.Options, codePage) || !Shown(view, searched))
            return std::nullopt;
        TReplacedText replaced = ReplaceAllMatches(text, *bytes, *replacement.In(codePage), caseSensitive,
                                                   settings.Options & soWholeWords, codePage, !caseSensitive);
        lastCount = replaced.Count;
        return std::move(replaced.Text);
    };
    walk.Ask = [&](size_t i, const std::string& newText) {
        // The item is shown before the question, so the user sees which item the question is
        // about.
        ShowItem(view, items[i]);
        const unsigned codePage = codePageOf(items[i]);
        const TReplaceAnswer answer =
            AskReplace(AnsiToQString(codePage, translation(items[i])), AnsiToQString(codePage, newText));
        // An All answer is remembered so that the count is reported even when the Replace All
        // option is off.
        answeredAll = answeredAll || answer == TReplaceAnswer::All;
        return answer;
    };
    walk.Apply = [&](size_t i, const std::string& newText) {
        const TSearchedItem& searched = items[i];
        // When the page refuses the text, neither its matches nor the item are counted.
        if (!searched.Page->TypeInto(searched.Item, AnsiToQString(codePageOf(searched), newText))) return;
        occurrences += lastCount;
        ++changed;
        touched.insert(searched.Page);
    };
    const int lastFound = ReplaceStep(items.size(), StartOf(view, items), settings.Options, walk);
    // Each touched page is refreshed once after the walk, not once per row.
    for (TItemPage* page : touched) page->RefreshAll();
    if (lastFound < 0) return SayNotFound(settings.SearchText);
    ShowItem(view, items[static_cast<size_t>(lastFound)]);
    // For example, two items with 2 and 1 matches, both applied, are reported as 3 occurrences in
    // 2 items.
    if ((settings.Options & soReplaceAll) || answeredAll)
        Questions().MessageDlg(ResFormat(TfrmSearch_SReplacedCount, {occurrences, changed}),
                               TMsgDlgType::mtInformation, mbOK);
}

void FindCommand(TItemView& view) {
    if (ShowSearchDialog(false)) RunFindStep(view);
}

void ReplaceCommand(TItemView& view) {
    if (ShowSearchDialog(true)) RunReplaceStep(view);
}

void SearchAgainCommand(TItemView& view) {
    if (!HasSearchText()) return;
    // Search again repeats the last mode with the stored settings and shows no dialog.
    if (SearchSettings().ReplaceMode)
        RunReplaceStep(view);
    else
        RunFindStep(view);
}

bool HasSearchText() { return !SearchSettings().SearchText.empty(); }

}  // namespace localizer

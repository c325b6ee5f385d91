/*
 * Gives an item page's grid model the row operations that tools need. It translates between model
 * rows, which are the page's item list, and shown rows, which are those left after the grid's sort
 * proxy sorts and filters. SetFilter installs on that proxy a row predicate built on Accepts.
 * Accepts checks the state, or the findings, and then searches for the filter text in the original
 * and translation cells. StateStyle maps a translation state to the style number of a row.
 */
#include "ui/pages/TItemPage.h"

#include "model/forms/FormModelTypes.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

// The translation state a state filter shows.
int32_t FilteredState(TStateFilter filter) {
    // Every filter not listed here maps to tsUntranslated, including sfAll and sfWithFindings;
    // Accepts never asks for those two.
    switch (filter) {
        case TStateFilter::sfTranslated: return tsTranslated;
        case TStateFilter::sfUnclear: return tsUnclear;
        case TStateFilter::sfProtected: return tsProtected;
        default: return tsUntranslated;
    }
}

}  // namespace

TItemPage::TItemPage(TMainPage kind, TColumns columns, int columnCount, int stateColumn, int dictColumn,
                     QObject* parent)
    : TItemGridModel(columnCount, columns.Translation, stateColumn, dictColumn, parent),
      kind_(kind),
      columns_(columns) {}

size_t TItemPage::ShownRows() const { return grid_->RowCount(); }

const TItemRef& TItemPage::Item(size_t row) const { return grid_->ItemAt(row); }

std::string TItemPage::ShownCell(size_t row, int column) const { return grid_->Cell(row, column); }

int TItemPage::CurrentRow() const { return grid_->CurrentRow(); }

const TItemRef& TItemPage::CurrentItem() const {
    const int row = CurrentRow();
    return row < 0 ? ItemAt(ItemCount()) : Item(static_cast<size_t>(row));
}

void TItemPage::SelectRow(int row) { grid_->SetCurrentRow(row); }

// A linear search through the model's items with SameItem, so it costs more on large pages; the
// first match wins.
std::optional<size_t> TItemPage::ModelRowOf(const TItemRef& item) const {
    for (size_t row = 0; row < ItemCount(); ++row)
        if (SameItem(ItemAt(row), item)) return row;
    return std::nullopt;
}

std::optional<size_t> TItemPage::ShownRowOf(const TItemRef& item) const {
    const std::optional<size_t> row = ModelRowOf(item);
    // ShownRow gives a negative row when the proxy filters the model row out, and that becomes
    // nullopt here.
    const int shown = row ? grid_->ShownRow(*row) : -1;
    return shown < 0 ? std::nullopt : std::optional<size_t>(static_cast<size_t>(shown));
}

bool TItemPage::SelectItem(const TItemRef& item) {
    const std::optional<size_t> row = ShownRowOf(item);
    if (row) SelectRow(static_cast<int>(*row));
    return row.has_value();
}

bool TItemPage::RevealItem(const TItemRef& item) {
    if (SelectItem(item)) return true;
    // The filter is cleared only when it hides an item the page really holds. An item that is not
    // on the page, or a filter that already lets everything through, returns false and leaves the
    // filter as it is.
    if (filter_.LetsAllThrough() || !ModelRowOf(item)) return false;
    SetFilter({});
    return SelectItem(item);
}

void TItemPage::RefreshRow(size_t row) { grid_->RowChanged(row); }

void TItemPage::RefreshCurrent() {
    if (CurrentRow() >= 0) RefreshRow(static_cast<size_t>(CurrentRow()));
}

bool TItemPage::Type(size_t row, const QString& text) { return grid_->Type(row, text); }

bool TItemPage::TypeInto(const TItemRef& item, const QString& text) {
    // The empty item is refused before the page's Edit runs, because each Edit reads the item as
    // its own type.
    return !std::holds_alternative<std::monostate>(item) && Edit(item, text);
}

std::string TItemPage::CellOf(const TItemRef& item, int column) const {
    // The range check keeps Cell from ever being asked for an unknown column; the pages' Cell
    // overrides answer any unlisted column with the translation.
    if (std::holds_alternative<std::monostate>(item) || column < 0 || column >= columnCount()) return {};
    return Cell(item, column);
}

void TItemPage::SetFilter(const TItemFilter& filter) {
    // An equal filter returns at once, so the signals and the refiltering happen only on a real
    // change.
    if (filter == filter_) return;
    emit FilterAboutToChange();
    // The current item is captured before the filter changes, because the shown rows are
    // renumbered once the proxy filters again.
    const TItemRef current = CurrentRow() >= 0 ? CurrentItem() : TItemRef();
    filter_ = filter;
    TItemSortProxy::TRowFilter rows;
    // A filter that lets everything through installs an empty predicate, so the proxy tests no
    // rows; any other filter tests each model row through Accepts.
    if (!filter_.LetsAllThrough()) rows = [this](size_t row) { return Accepts(ItemAt(row)); };
    grid_->SortProxy().SetRowFilter(std::move(rows));
    // When the old current item is now hidden, or there was none, the first shown row becomes
    // current.
    if (!SelectItem(current)) SelectRow(0);
    emit FilterChanged();
}

bool TItemPage::Accepts(const TItemRef& item) const {
    // State and text must both pass. For example, sfTranslated with the text "ok" accepts a
    // translated item whose original or translation contains "OK" in any case.
    if (std::holds_alternative<std::monostate>(item) || filter_.LetsAllThrough()) return true;
    switch (filter_.State) {
        case TStateFilter::sfAll: break;
        case TStateFilter::sfWithFindings:
            // Without a HasFindings function, no item passes the findings filter.
            if (!HasFindings || !HasFindings(item)) return false;
            break;
        default:
            if (ShownState(item) != FilteredState(filter_.State)) return false;
    }
    return filter_.Text.isEmpty() || ContainsText(item, columns_.Original) || ContainsText(item, columns_.Translation);
}

bool TItemPage::ContainsText(const TItemRef& item, int column) const {
    // The cell's bytes are decoded with the column's code page before the case-insensitive search,
    // so Unicode filter text can match texts that are stored as ANSI bytes.
    return AnsiToQString(CodePageOf(column), CellOf(item, column)).contains(filter_.Text, Qt::CaseInsensitive);
}

std::string StateText(int32_t state) { return std::to_string(state); }

// Styles 3, 4 and 5 stand for translated, unclear and protected. Any other state gives 2 when
// highlighted and 1 otherwise.
int StateStyle(int32_t state, bool highlighted) {
    switch (state) {
        case tsTranslated: return 3;
        case tsUnclear: return 4;
        case tsProtected: return 5;
        default: return highlighted ? 2 : 1;
    }
}

}  // namespace localizer

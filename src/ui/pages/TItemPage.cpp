#include "ui/pages/TItemPage.h"

#include "model/forms/FormModelTypes.h"
#include "ui/grids/TZRStringGrid.h"

namespace localizer {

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

std::optional<size_t> TItemPage::ShownRowOf(const TItemRef& item) const {
    for (size_t row = 0; row < ItemCount(); ++row)
        if (SameItem(ItemAt(row), item)) return static_cast<size_t>(grid_->ShownRow(row));
    return std::nullopt;
}

bool TItemPage::SelectItem(const TItemRef& item) {
    const std::optional<size_t> row = ShownRowOf(item);
    if (row) SelectRow(static_cast<int>(*row));
    return row.has_value();
}

void TItemPage::RefreshRow(size_t row) { grid_->RowChanged(row); }

void TItemPage::RefreshCurrent() {
    if (CurrentRow() >= 0) RefreshRow(static_cast<size_t>(CurrentRow()));
}

bool TItemPage::Type(size_t row, const QString& text) { return grid_->Type(row, text); }

std::string StateText(int32_t state) { return std::to_string(state); }

int StateStyle(int32_t state, bool highlighted) {
    switch (state) {
        case tsTranslated: return 3;
        case tsUnclear: return 4;
        case tsProtected: return 5;
        default: return highlighted ? 2 : 1;
    }
}

}  // namespace localizer

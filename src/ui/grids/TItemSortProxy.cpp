/*
 * Orders and filters an item grid's rows over its source model. Sorting happens only on request:
 * dynamic sorting is off, so edits do not move rows. SortByColumn first records each source row's
 * current shown position in shownBefore_, and lessThan breaks ties with it, so the sort is stable
 * against what was on screen. A model reset clears that record, so ties then fall back to model
 * order, and re-sorts by the remembered column.
 */
#include "ui/grids/TItemSortProxy.h"

#include <string>

#include "ui/grids/TItemGridModel.h"

namespace localizer {

TItemSortProxy::TItemSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    // With dynamic sorting on, every dataChanged would re-sort and re-filter, moving the row being
    // edited.
    setDynamicSortFilter(false);
}

void TItemSortProxy::setSourceModel(QAbstractItemModel* model) {
    // Drops the reset handlers attached to a previous source, so they no longer fire for it.
    if (sourceModel()) disconnect(sourceModel(), nullptr, this, nullptr);
    QSortFilterProxyModel::setSourceModel(model);
    // Cleared before the reset, since the record indexes rows of the old item list.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { shownBefore_.clear(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        if (sortColumn_ >= 0) sort(sortColumn_, Qt::AscendingOrder);
    });
}

void TItemSortProxy::SortByColumn(int column) {
    if (!sourceModel() || column < 0 || column >= sourceModel()->columnCount()) return;
    const int rows = rowCount();
    const int sourceRows = sourceModel()->rowCount();
    // Shown rows take their shown positions, then hidden rows take rows + row: with 5 source rows
    // of which 4 and 1 are shown in that order, the record becomes [2,1,4,5,0].
    shownBefore_.assign(static_cast<size_t>(sourceRows), -1);
    for (int row = 0; row < rows; ++row)
        shownBefore_[static_cast<size_t>(mapToSource(index(row, 0)).row())] = row;
    for (int row = 0; row < sourceRows; ++row)
        if (shownBefore_[static_cast<size_t>(row)] < 0) shownBefore_[static_cast<size_t>(row)] = rows + row;
    sortColumn_ = column;
    sort(column, Qt::AscendingOrder);
    // Repaints the header so the sort marker moves to the new column.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TItemSortProxy::SetRowFilter(TRowFilter filter) {
    filter_ = std::move(filter);
    // Re-runs filterAcceptsRow for every source row.
    invalidateFilter();
    // Rows shown again take their places in the order.
    if (sortColumn_ >= 0) sort(sortColumn_, Qt::AscendingOrder);
}

bool TItemSortProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    // Without a filter every row passes.
    return !filter_ || filter_(static_cast<size_t>(sourceRow));
}

bool TItemSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // The source must be a TItemGridModel; the cast is not checked.
    const auto* model = static_cast<const TItemGridModel*>(sourceModel());
    const std::string a = model->CellText(static_cast<size_t>(left.row()), left.column());
    const std::string b = model->CellText(static_cast<size_t>(right.row()), right.column());
    // std::string comparison goes byte by byte, so it is case sensitive.
    if (a != b) return a < b;
    // The sort reorders the rows as they are held, not as they came: ties are broken explicitly.
    const auto l = static_cast<size_t>(left.row());
    const auto r = static_cast<size_t>(right.row());
    // Rows outside the record, or any row once it has been cleared, keep model order.
    if (l < shownBefore_.size() && r < shownBefore_.size()) return shownBefore_[l] < shownBefore_[r];
    return l < r;
}

}  // namespace localizer

/*
 * Serves a grid's cells from its list of item handles, and leaves what each cell shows, each row's
 * style and what an edit does to the subclass hooks Cell, Style and Edit. Display and edit text
 * are decoded from the cell's bytes with the column's code page, BytesRole hands out the raw bytes
 * and StyleRole the row style. An empty list still yields one row whose item is the empty handle;
 * that row's cells are empty and its style is 1. Accepted edits and code page changes emit
 * dataChanged so views repaint, while SetItems resets the whole model.
 */
#include "ui/grids/TItemGridModel.h"

#include <algorithm>

#include <QAbstractProxyModel>

#include "ui/text/UiText.h"

namespace localizer {
namespace {

// The empty handle returned for rows past the item list, so ItemAt can hand out a reference even
// for the one row of an empty grid.
const TItemRef kNoItem;

}  // namespace

TItemGridModel::TItemGridModel(int columnCount, int editableColumn, int stateColumn, int dictColumn, QObject* parent)
    : QAbstractTableModel(parent),
      columnCount_(columnCount),
      editableColumn_(editableColumn),
      stateColumn_(stateColumn),
      dictColumn_(dictColumn) {}

int TItemGridModel::rowCount(const QModelIndex& parent) const {
    // RowCount is at least one, so a view of an empty grid still shows a single blank row; child
    // indexes of this flat table have no rows.
    return parent.isValid() ? 0 : static_cast<int>(RowCount());
}

int TItemGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_; }

// Any row at or beyond the item count, including row 0 of an empty grid, yields kNoItem.
const TItemRef& TItemGridModel::ItemAt(size_t row) const { return row < items_.size() ? items_[row] : kNoItem; }

std::string TItemGridModel::CellText(size_t row, int column) const {
    const TItemRef& item = ItemAt(row);
    // Rows without an item and columns outside 0 to columnCount_ - 1 give empty bytes without
    // calling the subclass.
    if (std::holds_alternative<std::monostate>(item) || column < 0 || column >= columnCount_) return {};
    return Cell(item, column);
}

int TItemGridModel::RowStyle(size_t row) const {
    const TItemRef& item = ItemAt(row);
    return std::holds_alternative<std::monostate>(item) ? 1 : Style(item);
}

QVariant TItemGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto row = static_cast<size_t>(index.row());
    // Display and edit text are the same: the bytes decoded with the column's code page, so the
    // editable column uses the translations' page and every other column the originals'.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return AnsiToQString(CodePageOf(index.column()), CellText(row, index.column()));
    if (role == BytesRole) {
        const std::string bytes = CellText(row, index.column());
        // The bytes are copied with their explicit size, so zero bytes inside a cell are kept.
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    if (role == StyleRole) return RowStyle(row);
    return {};
}

QVariant TItemGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display headers are served; a section past the stored header list shows
    // none.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= headers_.size()) return {};
    return headers_[section];
}

Qt::ItemFlags TItemGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Only the editable column can be selected or edited; the other cells are enabled but take
    // neither.
    if (index.column() == editableColumn_) return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled;
}

bool TItemGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Refused unless it is an EditRole write to the editable column.
    if (role != Qt::EditRole || !index.isValid() || index.column() != editableColumn_) return false;
    const auto row = static_cast<size_t>(index.row());
    const TItemRef& item = ItemAt(row);
    // The blank row of an empty grid cannot be edited, and when the subclass's Edit returns false
    // nothing is emitted.
    if (std::holds_alternative<std::monostate>(item) || !Edit(item, value.toString())) return false;
    // Only this row is repainted; the handle itself stays, so every cell reading the same item
    // shows its new state.
    RowChanged(row);
    return true;
}

void TItemGridModel::SetHeaders(const QStringList& headers) {
    headers_ = headers;
    // Announces every column, however many headers were given.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount_ - 1);
}

void TItemGridModel::SetItems(std::vector<TItemRef> items) {
    // A full reset rather than row inserts, so proxies and views rebuild all their mappings;
    // TItemSortProxy drops its remembered order here and sorts again.
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

void TItemGridModel::RowChanged(size_t row) {
    // Rows past RowCount are ignored; row 0 is in range even in an empty grid.
    if (row >= RowCount()) return;
    emit dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), columnCount_ - 1));
}

void TItemGridModel::AllRowsChanged() {
    // RowCount is at least 1, so the range is never empty: 3 items and 4 columns span (0,0) to
    // (2,3).
    emit dataChanged(index(0, 0), index(static_cast<int>(RowCount()) - 1, columnCount_ - 1));
}

void TItemGridModel::SetCodePages(unsigned originals, unsigned translations) {
    // The same pair again emits nothing; a change redraws every cell, since decoding depends on
    // the pages.
    if (originals == originals_ && translations == translations_) return;
    originals_ = originals;
    translations_ = translations;
    AllRowsChanged();
}

const TItemGridModel* ItemGridModelOf(const QAbstractItemModel* model) {
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model)) model = proxy->sourceModel();
    return qobject_cast<const TItemGridModel*>(model);
}

}  // namespace localizer

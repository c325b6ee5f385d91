#include "ui/grids/TItemGridModel.h"

#include <algorithm>

#include "ui/text/UiText.h"

namespace localizer {

TItemGridModel::TItemGridModel(int columnCount, int editableColumn, int stateColumn, int dictColumn, QObject* parent)
    : QAbstractTableModel(parent),
      columnCount_(columnCount),
      editableColumn_(editableColumn),
      stateColumn_(stateColumn),
      dictColumn_(dictColumn) {
    ResetRows(1);
}

int TItemGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TItemGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columnCount_; }

QVariant TItemGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const TGridRow& row = rows_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return AnsiToQString(CodePageOf(index.column()), row.Cells[static_cast<size_t>(index.column())]);
    if (role == StyleRole) return row.Style;
    return {};
}

QVariant TItemGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= headers_.size()) return {};
    return headers_[section];
}

Qt::ItemFlags TItemGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.column() == editableColumn_) return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled;
}

bool TItemGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != editableColumn_ || !OnEdit) return false;
    const auto row = static_cast<size_t>(index.row());
    if (!OnEdit(row, value.toString())) return false;
    RowChanged(row);
    return true;
}

void TItemGridModel::SetHeaders(const QStringList& headers) {
    headers_ = headers;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount_ - 1);
}

void TItemGridModel::ResetRows(size_t count) {
    beginResetModel();
    rows_.assign(std::max<size_t>(count, 1), TGridRow{std::vector<std::string>(static_cast<size_t>(columnCount_)), 1});
    endResetModel();
}

void TItemGridModel::RowChanged(size_t row) {
    emit dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), columnCount_ - 1));
}

void TItemGridModel::SortByColumn(int column) {
    if (column < 0 || column >= columnCount_) return;
    const auto c = static_cast<size_t>(column);
    emit layoutAboutToBeChanged();
    // Byte-wise and case-sensitive; equal rows keep their order.
    std::stable_sort(rows_.begin(), rows_.end(), [c](const TGridRow& a, const TGridRow& b) {
        return a.Cells[c] < b.Cells[c];
    });
    emit layoutChanged();
    sortColumn_ = column;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount_ - 1);
}

void TItemGridModel::SetCodePages(unsigned originals, unsigned translations) {
    originals_ = originals;
    translations_ = translations;
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(static_cast<int>(rows_.size()) - 1, columnCount_ - 1));
}

}  // namespace localizer

/*
 * Presents a TZRTable as a Qt table model without reading the whole table. The row count is cached
 * in count_, and rows are fetched in windows of kWindowSize that start a quarter window before the
 * requested row. The row being edited or appended is read from the table's current record, and an
 * appended row is shown after the stored ones. The constructor chains into the table's
 * OnStateChange and the destructor puts the earlier handler back, so the table must outlive the
 * model. Reload discards both caches and resets the model. setData and SelectRow move the cursor
 * and pass exceptions to OnError.
 */
#include "ui/grids/TDBGridModel.h"

#include <algorithm>

#include "env/SystemCodePages.h"
#include "memory/TField.h"
#include "ui/grids/StorableText.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

constexpr int64_t kWindowSize = 256;

// Strings pass through and int32 values become decimal text; any other kind of value gives empty
// text.
std::string ValueText(const TFieldValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    return {};
}

}  // namespace

TDBGridModel::TDBGridModel(TZRTable& table, std::vector<TDBGridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), previousStateChange_(table.OnStateChange), columns_(std::move(columns)) {
    for (const TDBGridColumn& column : columns_) titles_ << QString::fromStdString(column.FieldName);
    table_.OnStateChange = [this](TZRTable& changed) {
        // The earlier handler runs first, then the model reacts.
        if (previousStateChange_) previousStateChange_(changed);
        StateChanged();
    };
}

TDBGridModel::~TDBGridModel() { table_.OnStateChange = previousStateChange_; }

void TDBGridModel::StateChanged() {
    if (table_.State() == TDataSetState::dsEdit)
        emit dataChanged(index(0, 0), index(std::max(rowCount() - 1, 0), std::max(columnCount() - 1, 0)));
    else
        Reload();
}

int64_t TDBGridModel::StoredRowCount() const {
    if (!table_.Active()) return 0;
    // A negative count means unknown; it is counted once and cached until Reload.
    if (count_ < 0) count_ = table_.RecordCount();
    return count_;
}

int TDBGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // An insert adds one grid row for the buffer. With 10 stored rows, rowCount is 11 and row 10
    // is the appended record.
    return static_cast<int>(StoredRowCount()) + (table_.State() == TDataSetState::dsInsert ? 1 : 0);
}

int TDBGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

bool TDBGridModel::IsBufferRow(int row) const {
    switch (table_.State()) {
        case TDataSetState::dsInsert: return row == StoredRowCount();
        case TDataSetState::dsEdit: {
            const TStoreRow* shown = RowAt(row);
            // The edited row is the shown row whose Id matches the current record.
            return shown && shown->Id == table_.CurrentRecord().Id;
        }
        default: return false;
    }
}

const TStoreRow* TDBGridModel::RowAt(int row) const {
    if (row < 0 || row >= StoredRowCount()) return nullptr;
    if (row < windowStart_ || row >= windowStart_ + static_cast<int64_t>(window_.size())) {
        // With kWindowSize 256, a request for row 1000 reads rows 936 to 1191, and row 30 reads
        // from 0. Rows a little above the request then also come from the cache.
        windowStart_ = std::max<int64_t>(0, row - kWindowSize / 4);
        window_ = table_.RowsAt(windowStart_, kWindowSize);
    }
    const int64_t offset = row - windowStart_;
    // RowsAt can return fewer rows near the end, so the offset is checked against what was read.
    return offset < static_cast<int64_t>(window_.size()) ? &window_[static_cast<size_t>(offset)] : nullptr;
}

std::string TDBGridModel::FieldText(const TStoreRow& row, size_t column) const {
    const std::string& name = columns_[column].FieldName;
    const int index = table_.Definition().FieldIndex(name);
    // A data field takes the value at its index; a row too short for it gives empty text.
    if (index >= 0) return static_cast<size_t>(index) < row.Values.size() ? ValueText(row.Values[static_cast<size_t>(index)]) : std::string();
    const TField* field = table_.FindField(name);
    // Otherwise the column is a lookup field. Its key value in this row is looked up in
    // LookupDataSet; an unknown field, an inactive lookup set or a missing key gives empty text.
    if (!field || !field->LookupDataSet || !field->LookupDataSet->Active()) return {};
    const int key = table_.Definition().FieldIndex(field->KeyFields);
    if (key < 0 || static_cast<size_t>(key) >= row.Values.size()) return {};
    return ValueText(
        field->LookupDataSet->Lookup({field->LookupKeyFields}, {row.Values[static_cast<size_t>(key)]}, field->LookupResultField));
}

std::string TDBGridModel::StoredText(int row, int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return {};
    if (IsBufferRow(row)) {
        // The buffer is copied into buffer_ so that data() can hand the same row to column.Text
        // afterwards.
        buffer_ = table_.CurrentRecord();
        return FieldText(buffer_, static_cast<size_t>(column));
    }
    const TStoreRow* shown = RowAt(row);
    return shown ? FieldText(*shown, static_cast<size_t>(column)) : std::string();
}

QVariant TDBGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const std::string stored = StoredText(index.row(), index.column());
    const TDBGridColumn& column = columns_[static_cast<size_t>(index.column())];
    if (!column.Text) return SystemAnsiToQString(stored);
    const TStoreRow* shown = IsBufferRow(index.row()) ? &buffer_ : RowAt(index.row());
    // Custom text also gets the whole row; a row that cannot be read is passed as an empty
    // TStoreRow.
    return column.Text(stored, shown ? *shown : TStoreRow{});
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles_.size()) return {};
    return titles_[section];
}

bool TDBGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0 ||
        section >= titles_.size())
        return false;
    titles_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable only if neither the table nor its column is read-only.
    if (!table_.ReadOnly && !columns_[static_cast<size_t>(index.column())].ReadOnly) flags |= Qt::ItemIsEditable;
    return flags;
}

bool TDBGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const TDBGridColumn& column = columns_[static_cast<size_t>(index.column())];
    try {
        // The cursor moves to the typed row first, so the write lands in that record; the buffer
        // row is already current.
        if (!IsBufferRow(index.row())) SelectRow(index.row());
        // Edit mode is entered only from browse; an insert or edit already writes to the buffer.
        if (table_.State() == TDataSetState::dsBrowse) table_.Edit();
        if (column.Write)
            column.Write(table_, value.toString());
        else
            table_.FieldByName(column.FieldName).SetAsString(StorableText(SystemAnsiCodePage(), value.toString()));
    } catch (const std::exception& error) {
        if (OnError) OnError(error);
        return false;
    }
    // The whole row is reported changed, not only the typed cell.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

void TDBGridModel::Reload() {
    beginResetModel();
    // -1 forces a fresh count on the next access.
    count_ = -1;
    window_.clear();
    windowStart_ = 0;
    endResetModel();
}

void TDBGridModel::SelectRow(int row) {
    if (IsBufferRow(row)) return;
    const TStoreRow* target = RowAt(row);
    if (!target) return;
    // The row is copied because GotoRow can post a pending edit. The state change that follows
    // reloads the model and clears window_, which would leave target dangling.
    const TStoreRow chosen = *target;
    try {
        table_.GotoRow(chosen);
    } catch (const std::exception& error) {
        if (OnError) OnError(error);
    }
}

int TDBGridModel::CurrentRow() {
    if (!table_.Active()) return -1;
    // An appended record is the row just after the stored rows.
    if (table_.State() == TDataSetState::dsInsert) return static_cast<int>(StoredRowCount());
    if (table_.IsEmpty()) return -1;
    const TStoreRow current = table_.CurrentRecord();
    // The cached window is searched first; only a record outside it costs a PositionOf call.
    for (size_t i = 0; i < window_.size(); ++i)
        if (window_[i].Id == current.Id) return static_cast<int>(windowStart_ + static_cast<int64_t>(i));
    return static_cast<int>(table_.PositionOf(current));
}

}  // namespace localizer

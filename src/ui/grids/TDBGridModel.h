#pragma once
// The cells of a data-aware grid: the rows of a table in its order, read a window at a time as
// they are shown, never the whole table. The grid's current row is the table's cursor; a typed
// cell puts the table in edit mode and writes the field; the row being edited or appended is
// shown from the table's record buffer (an appended row as the last grid row).
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QStringList>

#include "memory/TZRTable.h"

namespace localizer {

struct TDBGridColumn {
    TDBGridColumn(std::string fieldName) : FieldName(std::move(fieldName)) {}  // NOLINT: a column per field name

    // A data or lookup field of the table.
    std::string FieldName;
    // The text shown for the field's stored text; default: the text in the system ANSI code page.
    std::function<QString(const std::string& stored, const TStoreRow& row)> Text;
    // Writes a typed text into the table's record; raises to refuse it. Default: the field's
    // text in the system ANSI code page.
    std::function<void(TZRTable& table, const QString& text)> Write;
    bool ReadOnly = false;
};

class TDBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Follows the table's state changes (after the handler the table had).
    TDBGridModel(TZRTable& table, std::vector<TDBGridColumn> columns, QObject* parent);
    ~TDBGridModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    TZRTable& Table() const { return table_; }
    // Counts the rows again and forgets those read; after the table moved or changed.
    void Reload();
    // Editing repaints; inserting, posting and cancelling read the rows again.
    void StateChanged();
    // Moves the table's cursor to a grid row (posting a pending edit first).
    void SelectRow(int row);
    // The grid row of the table's current record; -1 when there is none.
    int CurrentRow();
    // The stored text of a cell.
    std::string StoredText(int row, int column) const;

    // Errors of cursor moves and typed cells; the model refuses the change.
    std::function<void(const std::exception& error)> OnError;

private:
    int64_t StoredRowCount() const;
    bool IsBufferRow(int row) const;
    // The row at a grid position, from the window read last or a new window.
    const TStoreRow* RowAt(int row) const;
    std::string FieldText(const TStoreRow& row, size_t column) const;

    TZRTable& table_;
    std::function<void(TZRTable&)> previousStateChange_;
    std::vector<TDBGridColumn> columns_;
    QStringList titles_;
    mutable int64_t count_ = -1;
    mutable int64_t windowStart_ = 0;
    mutable std::vector<TStoreRow> window_;
    mutable TStoreRow buffer_;
};

}  // namespace localizer

#pragma once
// The cells of one item grid: rows of byte texts as the model holds them, one editable column
// whose text is in the translation's code page, the others in the originals' code page. The
// window fills rows from the project; edits and clicks on the dictionary column go back to it
// through the callbacks.
#include <functional>
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QStringList>

namespace localizer {

struct TGridRow {
    std::vector<std::string> Cells;
    // The display style of the editable cell (1 to 5).
    int Style = 1;
};

class TItemGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Roles beyond Qt's: the row's display style.
    static constexpr int StyleRole = Qt::UserRole + 1;

    TItemGridModel(int columnCount, int editableColumn, int stateColumn, int dictColumn, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void SetHeaders(const QStringList& headers);
    // Replaces all rows with count empty ones (at least one).
    void ResetRows(size_t count);
    size_t RowCount() const { return rows_.size(); }
    TGridRow& Row(size_t row) { return rows_.at(row); }
    const TGridRow& Row(size_t row) const { return rows_.at(row); }
    // Repaints a row after its cells changed.
    void RowChanged(size_t row);

    // A stable sort of the rows by the bytes of a column; remembers the column.
    void SortByColumn(int column);
    int SortColumn() const { return sortColumn_; }
    void SetSortColumn(int column) { sortColumn_ = column; }

    void SetCodePages(unsigned originals, unsigned translations);
    unsigned CodePageOf(int column) const { return column == editableColumn_ ? translations_ : originals_; }
    int EditableColumn() const { return editableColumn_; }
    int StateColumn() const { return stateColumn_; }
    int DictColumn() const { return dictColumn_; }

    // The text typed into the editable cell of a row; false refuses it.
    std::function<bool(size_t row, const QString& text)> OnEdit;

private:
    int columnCount_;
    int editableColumn_;
    int stateColumn_;
    int dictColumn_;
    int sortColumn_ = -1;
    unsigned originals_ = 1252;
    unsigned translations_ = 1252;
    QStringList headers_;
    std::vector<TGridRow> rows_;
};

}  // namespace localizer

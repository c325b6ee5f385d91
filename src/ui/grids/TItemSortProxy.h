#pragma once
// The order an item grid shows its rows in: a stable sort by the bytes of one column (byte-wise,
// case sensitive). Rows with equal cells keep the order they were shown in before the sort; after
// the rows are replaced, their model order. Edits do not move rows; the next sort does.
//
// Which rows it shows: those the row filter accepts, tested when the filter is set again and when
// the rows are replaced; an edit does not hide or show a row.
#include <functional>
#include <vector>

#include <QSortFilterProxyModel>

namespace localizer {

class TItemSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using TRowFilter = std::function<bool(size_t sourceRow)>;

    explicit TItemSortProxy(QObject* parent);

    void setSourceModel(QAbstractItemModel* model) override;
    // Sorts by a column and remembers it; a column out of range changes nothing.
    void SortByColumn(int column);
    // The sorted column; -1 when unsorted.
    int SortColumn() const { return sortColumn_; }
    // Shows the rows the filter accepts (all without one), in the sort order.
    void SetRowFilter(TRowFilter filter);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int sortColumn_ = -1;
    // The shown position of each source row when the sort began (rows not shown after those, in
    // model order); empty after the rows changed.
    std::vector<int> shownBefore_;
    TRowFilter filter_;
};

}  // namespace localizer

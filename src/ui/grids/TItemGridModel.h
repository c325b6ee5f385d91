#pragma once
// The cells of one item grid, read live from the items its rows hold: one editable column whose
// text is in the translation's code page, the others in the originals' code page. A grid always
// has a row; the one row of an empty grid holds no item and shows empty cells. What a page shows
// of its items, and what typing does to them, is the page's.
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QStringList>

#include "ui/grids/TItemRef.h"

namespace localizer {

class TItemGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Roles beyond Qt's: the row's display style (1 to 5), the cell's bytes (a QByteArray).
    static constexpr int StyleRole = Qt::UserRole + 1;
    static constexpr int BytesRole = Qt::UserRole + 2;

    TItemGridModel(int columnCount, int editableColumn, int stateColumn, int dictColumn, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void SetHeaders(const QStringList& headers);
    // The rows holding items.
    size_t ItemCount() const { return items_.size(); }
    // The rows, in the model's order; at least one.
    size_t RowCount() const { return std::max<size_t>(items_.size(), 1); }
    // The item of a row; nothing for the row of an empty grid.
    const TItemRef& ItemAt(size_t row) const;
    // The bytes of a cell and the style of a row, as shown.
    std::string CellText(size_t row, int column) const;
    int RowStyle(size_t row) const;
    // Repaints rows after their items changed.
    void RowChanged(size_t row);
    void AllRowsChanged();

    void SetCodePages(unsigned originals, unsigned translations);
    unsigned CodePageOf(int column) const { return column == editableColumn_ ? translations_ : originals_; }
    int EditableColumn() const { return editableColumn_; }
    int StateColumn() const { return stateColumn_; }
    int DictColumn() const { return dictColumn_; }

protected:
    // Replaces all rows.
    void SetItems(std::vector<TItemRef> items);
    std::vector<TItemRef>& Items() { return items_; }
    // What a page shows of an item and does with a translation typed for it; false refuses it.
    virtual std::string Cell(const TItemRef& item, int column) const = 0;
    virtual int Style(const TItemRef& item) const = 0;
    virtual bool Edit(const TItemRef& item, const QString& text) = 0;

private:
    int columnCount_;
    int editableColumn_;
    int stateColumn_;
    int dictColumn_;
    unsigned originals_ = 1252;
    unsigned translations_ = 1252;
    QStringList headers_;
    std::vector<TItemRef> items_;
};

// The item grid model behind a view's model, directly or through proxies; null when there is none.
const TItemGridModel* ItemGridModelOf(const QAbstractItemModel* model);

}  // namespace localizer

#pragma once
// An item grid: a table over a TItemGridModel, shown through its sort order, with one header row,
// no fixed column, only the editable column selectable, the sort marker in the header of the sort
// column. Rows are counted as shown.
#include <string>
#include <vector>

#include <QHeaderView>
#include <QTableView>

#include "ui/grids/TDisplayStyles.h"
#include "ui/grids/TItemGridModel.h"
#include "ui/grids/TItemSortProxy.h"

namespace localizer {

class TItemGridDelegate;

class TSortHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit TSortHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// The cells of a shown row, as bytes, and its style.
struct TGridRow {
    std::vector<std::string> Cells;
    int Style = 1;
};

class TZRStringGrid : public QTableView {
    Q_OBJECT
public:
    TZRStringGrid(TItemGridModel* model, const TDisplayStyles* styles, const QString& objectName, QWidget* parent);

    TItemGridModel& Model() const { return *model_; }
    TItemSortProxy& SortProxy() const { return *proxy_; }
    size_t RowCount() const { return static_cast<size_t>(proxy_->rowCount()); }
    // The model's row of a shown row, and the shown row of a model row.
    size_t SourceRow(size_t row) const;
    int ShownRow(size_t sourceRow) const;
    const TItemRef& ItemAt(size_t row) const { return model_->ItemAt(SourceRow(row)); }
    std::string Cell(size_t row, int column) const { return model_->CellText(SourceRow(row), column); }
    TGridRow Row(size_t row) const;
    // Stores a text as if typed into the editable cell of a shown row; false when refused.
    bool Type(size_t row, const QString& text);
    // Repaints a shown row after its item changed.
    void RowChanged(size_t row) { model_->RowChanged(SourceRow(row)); }

    // The shown row of the current cell; -1 when none.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // A stable sort by a column; the current cell stays in its shown row.
    void SortByColumn(int column);
    int SortColumn() const { return proxy_->SortColumn(); }

    void SetDefaultRowHeight(int height);
    int ColumnWidth(int column) const { return columnWidth(column); }
    void SetColumnWidth(int column, int width);

signals:
    void HeaderClicked(int column);
    // A click on the dictionary cell of a shown row.
    void DictClicked(int row);
    void ColumnResizedByUser();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    TItemGridModel* model_;
    TItemSortProxy* proxy_;
    bool resizingByCode_ = false;
};

}  // namespace localizer

#pragma once
// An item grid: a table over a TItemGridModel with one header row, no fixed column, only the
// editable column selectable, the sort marker in the header of the sort column.
#include <QHeaderView>
#include <QTableView>

#include "ui/grids/TDisplayStyles.h"
#include "ui/grids/TItemGridModel.h"

namespace localizer {

class TItemGridDelegate;

class TSortHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit TSortHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

class TZRStringGrid : public QTableView {
    Q_OBJECT
public:
    TZRStringGrid(TItemGridModel* model, const TDisplayStyles* styles, const QString& objectName, QWidget* parent);

    TItemGridModel& Model() const { return *model_; }
    // The data row of the current cell; -1 when none.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    void SetDefaultRowHeight(int height);
    int ColumnWidth(int column) const { return columnWidth(column); }
    void SetColumnWidth(int column, int width);

signals:
    void HeaderClicked(int column);
    void DictClicked(int row);
    void ColumnResizedByUser();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    TItemGridModel* model_;
    bool resizingByCode_ = false;
};

}  // namespace localizer

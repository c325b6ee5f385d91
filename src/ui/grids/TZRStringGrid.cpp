/*
 * Builds an item grid: a QTableView showing a TItemGridModel through its own TItemSortProxy, a
 * header that draws the sort marker, and the item delegate. Public row numbers are shown rows;
 * each accessor maps them through the proxy to source rows before asking the model. A header click
 * only emits HeaderClicked and does not sort, so the owner decides what to do with it. Column
 * resizes are reported only when they do not come from SetColumnWidth, which sets resizingByCode_
 * around its call. The current cell is kept in the editable column.
 */
#include "ui/grids/TZRStringGrid.h"

#include <QPainter>

#include "ui/shared/TSharedImages.h"
#include "ui/grids/TItemGridDelegate.h"

namespace localizer {

void TSortHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    // The default section is painted first and the marker drawn over it.
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const auto* proxy = qobject_cast<const TItemSortProxy*>(model());
    // Draws nothing extra when the header's model is not the sort proxy or this section is not its
    // sort column.
    if (!proxy || proxy->SortColumn() != logicalIndex) return;
    const QString text = proxy->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    const QPixmap marker = SortMarkerImage();
    // 4 pixels after the text, but never closer than 11 pixels to the right edge.
    const int textEnd = rect.left() + 4 + fontMetrics().horizontalAdvance(text);
    const int left = std::min(textEnd + 4, rect.right() - 11);
    // Centered vertically in the section.
    painter->drawPixmap(left, rect.top() + (rect.height() - marker.height()) / 2, marker);
}

TZRStringGrid::TZRStringGrid(TItemGridModel* model, const TDisplayStyles* styles, const QString& objectName,
                             QWidget* parent)
    : QTableView(parent), model_(model), proxy_(new TItemSortProxy(this)) {
    setObjectName(objectName);
    auto* header = new TSortHeaderView(this);
    // Needed for sectionClicked; the view's own sorting is not turned on, so a click only reaches
    // HeaderClicked.
    header->setSectionsClickable(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    setHorizontalHeader(header);
    // The proxy gets its source before the view gets the proxy.
    proxy_->setSourceModel(model);
    setModel(proxy_);
    setItemDelegate(new TItemGridDelegate(styles, this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(180);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets typing start an edit in the current cell, which is always in the editable
    // column.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetDefaultRowHeight(21);
    connect(header, &QHeaderView::sectionClicked, this, &TZRStringGrid::HeaderClicked);
    connect(header, &QHeaderView::sectionResized, this, [this] {
        // Resizes made by SetColumnWidth are suppressed, so only other resizes emit.
        if (!resizingByCode_) emit ColumnResizedByUser();
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // index belongs to the proxy, so the emitted row is a shown row.
        if (index.column() == model_->DictColumn()) emit DictClicked(index.row());
    });
}

size_t TZRStringGrid::SourceRow(size_t row) const {
    const QModelIndex source = proxy_->mapToSource(proxy_->index(static_cast<int>(row), 0));
    // A shown row that does not exist maps to RowCount, past the model's rows, so ItemAt gives the
    // empty handle and CellText empty bytes.
    return source.isValid() ? static_cast<size_t>(source.row()) : model_->RowCount();
}

int TZRStringGrid::ShownRow(size_t sourceRow) const {
    const QModelIndex shown = proxy_->mapFromSource(model_->index(static_cast<int>(sourceRow), 0));
    // -1 for a source row the filter hides.
    return shown.isValid() ? shown.row() : -1;
}

TGridRow TZRStringGrid::Row(size_t row) const {
    const size_t source = SourceRow(row);
    // The style and every cell come from the same source row.
    TGridRow cells{{}, model_->RowStyle(source)};
    for (int column = 0; column < model_->columnCount(); ++column) cells.Cells.push_back(model_->CellText(source, column));
    return cells;
}

bool TZRStringGrid::Type(size_t row, const QString& text) {
    // Goes through the proxy, which maps the shown row to its source row before the model's
    // setData.
    return proxy_->setData(proxy_->index(static_cast<int>(row), model_->EditableColumn()), text, Qt::EditRole);
}

int TZRStringGrid::CurrentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void TZRStringGrid::SetCurrentRow(int row) {
    if (row < 0 || row >= proxy_->rowCount()) return;
    setCurrentIndex(proxy_->index(row, model_->EditableColumn()));
}

void TZRStringGrid::SortByColumn(int column) {
    // Remembers the shown position, not the item, so after the sort the cursor stays at the same
    // position, possibly on another item.
    const int current = CurrentRow();
    proxy_->SortByColumn(column);
    // A current row of -1 is ignored by SetCurrentRow.
    SetCurrentRow(current);
}

void TZRStringGrid::SetColumnWidth(int column, int width) {
    // The flag covers the sectionResized emitted during this call.
    resizingByCode_ = true;
    setColumnWidth(column, width);
    resizingByCode_ = false;
}

void TZRStringGrid::SetDefaultRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height); }

void TZRStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Only the editable column can hold the cursor.
    if (current.isValid() && current.column() != model_->EditableColumn()) {
        // Moves to the editable column of the same row; setCurrentIndex calls this override again
        // with that index, which then reaches the base class.
        setCurrentIndex(proxy_->index(current.row(), model_->EditableColumn()));
        return;
    }
    QTableView::currentChanged(current, previous);
}

}  // namespace localizer

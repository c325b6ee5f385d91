#include "ui/grids/TZRStringGrid.h"

#include <QPainter>

#include "ui/shared/TSharedImages.h"
#include "ui/grids/TItemGridDelegate.h"

namespace localizer {

void TSortHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const auto* grid = qobject_cast<const TItemGridModel*>(model());
    if (!grid || grid->SortColumn() != logicalIndex) return;
    const QString text = grid->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    const QPixmap marker = SortMarkerImage();
    // 4 pixels after the text, but never closer than 11 pixels to the right edge.
    const int textEnd = rect.left() + 4 + fontMetrics().horizontalAdvance(text);
    const int left = std::min(textEnd + 4, rect.right() - 11);
    painter->drawPixmap(left, rect.top() + (rect.height() - marker.height()) / 2, marker);
}

TZRStringGrid::TZRStringGrid(TItemGridModel* model, const TDisplayStyles* styles, const QString& objectName,
                             QWidget* parent)
    : QTableView(parent), model_(model) {
    setObjectName(objectName);
    auto* header = new TSortHeaderView(this);
    header->setSectionsClickable(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    setHorizontalHeader(header);
    setModel(model);
    setItemDelegate(new TItemGridDelegate(styles, this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(180);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetDefaultRowHeight(21);
    connect(header, &QHeaderView::sectionClicked, this, &TZRStringGrid::HeaderClicked);
    connect(header, &QHeaderView::sectionResized, this, [this] {
        if (!resizingByCode_) emit ColumnResizedByUser();
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == model_->DictColumn()) emit DictClicked(index.row());
    });
}

int TZRStringGrid::CurrentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

void TZRStringGrid::SetCurrentRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    setCurrentIndex(model_->index(row, model_->EditableColumn()));
}

void TZRStringGrid::SetColumnWidth(int column, int width) {
    resizingByCode_ = true;
    setColumnWidth(column, width);
    resizingByCode_ = false;
}

void TZRStringGrid::SetDefaultRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height); }

void TZRStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Only the editable column can hold the cursor.
    if (current.isValid() && current.column() != model_->EditableColumn()) {
        setCurrentIndex(model_->index(current.row(), model_->EditableColumn()));
        return;
    }
    QTableView::currentChanged(current, previous);
}

}  // namespace localizer

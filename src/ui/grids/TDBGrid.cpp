/*
 * Wraps a QTableView around a TDBGridModel so that the view's current row and the table's cursor
 * follow each other. A model reset moves the view to the table's current record. A user move in
 * the view moves the table's cursor, and the view snaps to wherever the table actually lands.
 * following_ marks the moves the grid makes itself, so currentChanged does not feed them back to
 * the table. Table operations go through Run, which passes exceptions to the model's OnError.
 */
#include "ui/grids/TDBGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace localizer {

TDBGrid::TDBGrid(TDBGridModel* model, const char* objectName, QWidget* parent) : QTableView(parent), model_(model) {
    setObjectName(objectName);
    setModel(model);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font height plus 6; a 14-pixel font gives 20-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Every reset, from Reload or a state change, brings the view back to the table's cursor.
    connect(model, &QAbstractItemModel::modelReset, this, &TDBGrid::ShowCurrentRecord);
}

void TDBGrid::Reload() { model_->Reload(); }

void TDBGrid::ShowCurrentRecord() {
    const int row = model_->CurrentRow();
    following_ = true;
    if (row >= 0)
        setCurrentIndex(model_->index(row, std::max(currentIndex().column(), 0)));
    else
        setCurrentIndex({});
    following_ = false;
}

void TDBGrid::SetStretchedColumn(int column) {
    for (int i = 0; i < model_->columnCount(); ++i)
        horizontalHeader()->setSectionResizeMode(i, i == column ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Moves within the same row, the grid's own moves and invalid indexes do not move the table.
    if (following_ || !current.isValid() || current.row() == previous.row()) return;
    model_->SelectRow(current.row());
    const int row = model_->CurrentRow();
    // If the move failed or the table ended up on another row, the view follows the table instead.
    if (row >= 0 && row != current.row()) {
        following_ = true;
        setCurrentIndex(model_->index(row, current.column()));
        following_ = false;
    }
}

void TDBGrid::Run(void (TZRTable::*operation)()) {
    try {
        (model_->Table().*operation)();
    } catch (const std::exception& error) {
        if (model_->OnError) model_->OnError(error);
    }
}

void TDBGrid::AppendRow() { Run(&TZRTable::Append); }
void TDBGrid::CancelRow() { Run(&TZRTable::Cancel); }

void TDBGrid::DeleteRow() {
    Run(&TZRTable::Delete);
    Reload();
}

void TDBGrid::keyPressEvent(QKeyEvent* event) {
    // Editing keys act only when the view allows editing and the table is not read-only.
    const bool editable = editTriggers() != QAbstractItemView::NoEditTriggers && !model_->Table().ReadOnly;
    const bool browsing = model_->Table().State() == TDataSetState::dsBrowse;
    const bool lastRow = currentIndex().row() == model_->rowCount() - 1;
    if (editable && event->key() == Qt::Key_Insert) return AppendRow();
    // Down appends only while browsing, so Down in a row being appended does not start another.
    if (editable && event->key() == Qt::Key_Down && browsing && lastRow) return AppendRow();
    // Escape cancels a pending edit or insert; while browsing it goes to the view.
    if (event->key() == Qt::Key_Escape && !browsing) return CancelRow();
    if (editable && event->key() == Qt::Key_Delete && event->modifiers() & Qt::ControlModifier) return DeleteRow();
    QTableView::keyPressEvent(event);
}

void TDBGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    emit FocusEntered();
}

// The grid's own cell editor and pop-up menus do not count as leaving it.
void TDBGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    QWidget* next = QApplication::focusWidget();
    // Focus moving into a child, such as the cell editor, or to a pop-up does not count as
    // leaving.
    if (event->reason() == Qt::PopupFocusReason || (next && isAncestorOf(next))) return;
    emit FocusLeft();
}

}  // namespace localizer

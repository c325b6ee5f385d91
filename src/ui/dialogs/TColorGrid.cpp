/*
 * Widget that paints the stored colour list as a two-by-eight grid, tracks one selected cell, and
 * emits CellChosen when a cell is clicked. The cell geometry comes from CellRect alone, which both
 * painting and hit testing use, so cells scale with the widget's size.
 */
#include "ui/dialogs/TColorGrid.h"

#include <QMouseEvent>
#include <QPainter>

#include "memory/TConfigDialog.h"
#include "ui/grids/TDisplayStyles.h"

namespace localizer {

TColorGrid::TColorGrid(QWidget* parent) : QWidget(parent) {
    // The fixed size policy keeps the grid at its hint of 192 by 48 pixels.
    setMinimumSize(sizeHint());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TColorGrid::SetSelectedCell(int cell) {
    // An index outside the colour list turns into -1, which means no cell is chosen.
    selected_ = cell >= 0 && cell < static_cast<int>(kColorGridColors.size()) ? cell : -1;
    update();
}

QRect TColorGrid::CellRect(int cell) const {
    // For 192 by 48, each cell is 24 by 24, and cell 9 lies at (24, 24) in the second row.
    const int width = this->width() / 8;
    const int height = this->height() / 2;
    return {cell % 8 * width, cell / 8 * height, width, height};
}

void TColorGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int cell = 0; cell < static_cast<int>(kColorGridColors.size()); ++cell) {
        // A two-pixel gap around each swatch.
        const QRect rect = CellRect(cell).adjusted(2, 2, -2, -2);
        painter.fillRect(rect, ColorFromStored(kColorGridColors[static_cast<size_t>(cell)]));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    if (selected_ < 0) return;
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    // The frame is drawn around the whole cell, outside the swatch's inset.
    painter.drawRect(CellRect(selected_).adjusted(1, 1, -1, -1));
}

void TColorGrid::mousePressEvent(QMouseEvent* event) {
    // Hit testing uses the same rectangles as painting.
    for (int cell = 0; cell < static_cast<int>(kColorGridColors.size()); ++cell)
        if (CellRect(cell).contains(event->position().toPoint())) {
            SetSelectedCell(cell);
            emit CellChosen(cell);
        }
}

}  // namespace localizer

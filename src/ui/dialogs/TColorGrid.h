#pragma once
// The colour grid of the configuration dialog: the 16 standard colours in two rows of eight;
// a click chooses a cell, which is drawn with a frame.
#include <QWidget>

namespace localizer {

class TColorGrid : public QWidget {
    Q_OBJECT
public:
    explicit TColorGrid(QWidget* parent = nullptr);

    int SelectedCell() const { return selected_; }
    // -1 shows no cell chosen.
    void SetSelectedCell(int cell);
    QRect CellRect(int cell) const;
    QSize sizeHint() const override { return {8 * 24, 2 * 24}; }

signals:
    void CellChosen(int cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int selected_ = -1;
};

}  // namespace localizer

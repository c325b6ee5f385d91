#pragma once
// Draws the cells of an item grid: fixed columns raised in style 0, the state as its image, the
// dictionary flag as a check box, the editable column in the display style of its item.
#include <QStyledItemDelegate>

#include "ui/grids/TDisplayStyles.h"

namespace localizer {

class TItemGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TItemGridDelegate(const TDisplayStyles* styles, QObject* parent) : QStyledItemDelegate(parent), styles_(styles) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void PaintText(QPainter* painter, const QRect& rect, const QString& text, const QFont& font, const QColor& color) const;

    const TDisplayStyles* styles_;
};

}  // namespace localizer

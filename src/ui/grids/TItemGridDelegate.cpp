/*
 * Paints the cells of item grids. The editable column gets a plain or highlighted background and
 * the colour and font of the style the model reports for the cell. Every other column is drawn as
 * a raised, button-like cell holding a state image, a check box or plain text. Only the first line
 * of any text is drawn. Models that are not item grid models get the default painting. Editors are
 * frameless line edits with no practical length limit.
 */
#include "ui/grids/TItemGridDelegate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

#include <limits>

#include "ui/shared/TSharedImages.h"
#include "ui/grids/TItemGridModel.h"

namespace localizer {
namespace {

// Text starts 2 pixels in from the cell's top-left corner.
constexpr int kTextInset = 2;

// Light top and left edges with mid-tone bottom and right edges give the raised look.
void PaintRaisedCell(QPainter* painter, const QRect& rect, const QPalette& palette) {
    painter->fillRect(rect, palette.color(QPalette::Button));
    painter->setPen(palette.color(QPalette::Light));
    painter->drawLine(rect.topLeft(), rect.topRight());
    painter->drawLine(rect.topLeft(), rect.bottomLeft());
    painter->setPen(palette.color(QPalette::Mid));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace

void TItemGridDelegate::PaintText(QPainter* painter, const QRect& rect, const QString& text, const QFont& font,
                                  const QColor& color) const {
    painter->save();
    // Clipping keeps long text from spilling into the neighbouring cells.
    painter->setClipRect(rect);
    painter->setFont(font);
    painter->setPen(color);
    const QRect inner = rect.adjusted(kTextInset, kTextInset, 0, 0);
    // Only the first line is drawn; "Open\nFile" shows "Open".
    const QString firstLine = text.section('\n', 0, 0);
    painter->drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, firstLine);
    painter->restore();
}

void TItemGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = ItemGridModelOf(index.model());
    if (!model) return QStyledItemDelegate::paint(painter, option, index);
    const QRect rect = option.rect;
    const QString text = index.data(Qt::DisplayRole).toString();
    const int column = index.column();
    const bool selected = option.state & QStyle::State_Selected;

    if (column == model->EditableColumn()) {
        painter->fillRect(rect, selected ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Base));
        // StyleRole picks one of the six styles; a selected cell uses the highlighted-text colour
        // instead.
        const int style = index.data(TItemGridModel::StyleRole).toInt();
        const QColor color = selected ? option.palette.color(QPalette::HighlightedText)
                                      : styles_->Styles.at(static_cast<size_t>(style)).Color;
        PaintText(painter, rect, text, styles_->Font(style, option.font), color);
        return;
    }
    PaintRaisedCell(painter, rect, option.palette);
    if (column == model->StateColumn()) {
        bool isNumber = false;
        // The text must parse as a number that has an image; anything else leaves the cell blank.
        // The image is centred vertically.
        const QPixmap image = TranslationStateImage(text.toInt(&isNumber));
        if (isNumber && !image.isNull())
            painter->drawPixmap(rect.left() + kTextInset, rect.top() + (rect.height() - image.height()) / 2, image);
        return;
    }
    if (column == model->DictColumn()) {
        // Empty text draws no check box at all.
        if (text.isEmpty()) return;
        QStyleOptionButton check;
        const QSize size = QApplication::style()->sizeFromContents(QStyle::CT_CheckBox, &check, {}).boundedTo(rect.size());
        check.rect = QRect(rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
        // "y" is checked; any other non-empty text is unchecked.
        check.state = QStyle::State_Enabled | (text == "y" ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter);
        return;
    }
    // Remaining columns use the style 0 colour in the text font.
    PaintText(painter, rect, text, styles_->TextFont(option.font), styles_->Styles[0].Color);
}

QWidget* TItemGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // Pasted text arrives whole, so that the grid refuses what is too long instead of the editor
    // cutting it silently at its default limit.
    editor->setMaxLength(std::numeric_limits<int>::max());
    return editor;
}

}  // namespace localizer

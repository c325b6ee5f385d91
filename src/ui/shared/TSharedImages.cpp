/*
 * Paints the program's small images with QPainter onto transparent square pixmaps: the project
 * tree icons, the sort marker, the translation-state marks and the toolbar icons. Canvas makes
 * each pixmap and runs a drawing callback on it. Folder, Sheet and Letter are shapes that the
 * public functions share. Every call paints a new pixmap.
 */
#include "ui/shared/TSharedImages.h"

#include <QPainter>
#include <QPainterPath>

namespace localizer {
namespace {

const QColor kFolder(0xE8, 0xB8, 0x3A), kPaper(0xFA, 0xFA, 0xF5), kInk(0x40, 0x40, 0x48), kBlue(0x2F, 0x6F, 0xD0),
    kGreen(0x2E, 0x9E, 0x4E), kAmber(0xE0, 0x9A, 0x10), kRed(0xC8, 0x30, 0x30), kGrey(0x90, 0x90, 0x98);

// Gives a size×size pixmap with antialiasing on, transparent wherever the callback draws nothing.
QPixmap Canvas(int size, const std::function<void(QPainter&)>& paint) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return pixmap;
}

// Draws a folder on the 15-unit grid: a 12×8 body under a 5×2 tab, outlined in the fill colour
// made darker. The half-unit coordinates put the one-pixel outline on pixel centres.
void Folder(QPainter& p, const QColor& fill) {
    p.setPen(fill.darker(150));
    p.setBrush(fill);
    p.drawRect(QRectF(1.5, 4.5, 12, 8));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
}

// Draws a paper sheet with a coloured band across its top three units; the band is filled inside
// the outline, without the pen.
void Sheet(QPainter& p, const QColor& band) {
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 1.5, 10, 12));
    p.fillRect(QRectF(3, 2, 9.5, 3), band);
}

// Centres the text in a size×size square, bold, at seven tenths of size in pixels: 15 gives 105/10
// = 10 pixels after integer division.
void Letter(QPainter& p, int size, const QString& text, const QColor& color) {
    QFont font = p.font();
    font.setPixelSize(size * 7 / 10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
}

// Toolbar icons use the same 15-unit grid as the tree images, scaled by 20/15, so a point at 15
// lands on pixel 20. Letter's 15×15 square therefore fills the whole 20×20 canvas.
QPixmap Tool(TToolImage image) {
    return Canvas(20, [image](QPainter& p) {
        p.scale(20.0 / 15.0, 20.0 / 15.0);
        switch (image) {
            case TToolImage::OpenProject:
                Folder(p, kFolder);
                p.setPen(QPen(kGreen, 1.6));
                p.drawLine(QPointF(9, 9), QPointF(13, 5));
                p.drawLine(QPointF(13, 5), QPointF(10.5, 5));
                break;
            case TToolImage::SaveProject:
                p.setPen(kInk);
                p.setBrush(kBlue);
                p.drawRect(QRectF(2.5, 2.5, 10, 10));
                p.fillRect(QRectF(4.5, 3, 6, 4), kPaper);
                p.fillRect(QRectF(5, 9, 5, 3.5), kGrey);
                break;
            case TToolImage::Remove:
                p.setPen(QPen(kRed, 2.2));
                p.drawLine(QPointF(4, 4), QPointF(11, 11));
                p.drawLine(QPointF(11, 4), QPointF(4, 11));
                break;
            case TToolImage::ResetTranslation:
                p.setPen(QPen(kInk, 1.6));
                // Qt angles are in sixteenths of a degree: this is a 270° arc from the top,
                // counter-clockwise, with the arrowhead lines at its start point (7.5, 3).
                p.drawArc(QRectF(3, 3, 9, 9), 90 * 16, 270 * 16);
                p.drawLine(QPointF(7.5, 3), QPointF(10, 1.5));
                p.drawLine(QPointF(7.5, 3), QPointF(10, 5));
                break;
            case TToolImage::SetTranslated:
                p.setPen(QPen(kGreen, 2.2));
                p.drawLine(QPointF(3, 8), QPointF(6.5, 11.5));
                p.drawLine(QPointF(6.5, 11.5), QPointF(12.5, 3.5));
                break;
            case TToolImage::Protect:
                p.setPen(QPen(kInk, 1.4));
                p.drawArc(QRectF(4.5, 2, 6, 7), 0, 180 * 16);
                p.setBrush(kAmber);
                p.drawRect(QRectF(3.5, 6.5, 8, 6));
                break;
            case TToolImage::ShowStrings: Letter(p, 15, "S", kBlue); break;
            case TToolImage::ShowNumbers: Letter(p, 15, "N", kGreen); break;
            case TToolImage::ShowSymbols: Letter(p, 15, "Y", kAmber.darker(120)); break;
            case TToolImage::EditItem:
                Sheet(p, kBlue);
                p.setPen(QPen(kInk, 1.8));
                p.drawLine(QPointF(6, 12), QPointF(13, 5));
                break;
        }
    });
}

}  // namespace

// Index 4 and any other unlisted index fall to default and give a fully transparent 15×15 pixmap,
// not a null one.
QPixmap ProjectTreeImage(int index) {
    return Canvas(15, [index](QPainter& p) {
        switch (index) {
            case 0: Folder(p, kFolder); break;
            case 1: Sheet(p, kBlue); break;
            case 2: Folder(p, kGreen.lighter(140)); break;
            case 3: Sheet(p, kGreen); break;
            case 5:
                p.setPen(kBlue.darker(130));
                p.setBrush(kBlue.lighter(160));
                p.drawEllipse(QRectF(1.5, 1.5, 12, 12));
                p.drawLine(QPointF(1.5, 7.5), QPointF(13.5, 7.5));
                p.drawEllipse(QRectF(4.5, 1.5, 6, 12));
                break;
            default: break;
        }
    });
}

QPixmap SortMarkerImage() {
    return Canvas(11, [](QPainter& p) {
        QPainterPath triangle;
        triangle.moveTo(1, 3);
        triangle.lineTo(10, 3);
        triangle.lineTo(5.5, 9);
        triangle.closeSubpath();
        p.fillPath(triangle, kInk);
    });
}

QPixmap TranslationStateImage(int state) {
    // An out-of-range state returns a null pixmap; this check also keeps the index inside the
    // four-entry colors table.
    if (state < 0 || state > 3) return {};
    static const QColor colors[] = {kGrey, kGreen, kAmber, kRed};
    return Canvas(10, [state](QPainter& p) {
        p.setPen(colors[state].darker(130));
        // Untranslated (0) is a white dot with a grey outline, protected (3) is a square, and the
        // other states are filled circles.
        p.setBrush(state == 0 ? QColor(Qt::white) : colors[state]);
        if (state == 3)
            p.drawRect(QRectF(1.5, 1.5, 7, 7));
        else
            p.drawEllipse(QRectF(1, 1, 8, 8));
    });
}

QIcon ToolImage(TToolImage image) { return QIcon(Tool(image)); }

}  // namespace localizer

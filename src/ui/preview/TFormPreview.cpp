/*
 * Draws a classic Windows-style preview of the module shown on the "Forms" page and lets a click
 * select the property it shows. The form is laid out by BuildFormLayout, with its texts measured
 * through FreeType. TFormPreview owns the layout together with each control's placed rectangle and
 * visibility, the shown sheet of each page control, the open menus and the highlight.
 * TPreviewCanvas reads that state directly and paints it scaled by the zoom. EnsureLayout rebuilds
 * the state when the module, language or code page changed, or when the page model signalled a
 * change. Clicks are mapped back through the zoom to tabs, menu items or controls; they emit
 * ItemClicked and move the highlight.
 */
#include "ui/preview/TFormPreview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "env/Exception.h"
#include "model/forms/TModuleHelper.h"
#include "model/layout/ControlClasses.h"
#include "model/layout/DrawnText.h"
#include "model/layout/FreeTypeTextMeasurer.h"
#include "model/layout/TProjectLayoutSources.h"
#include "model/layout/TextFit.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "ui/UiStrings.h"
#include "ui/pages/TItemPage.h"
#include "ui/pages/TItemView.h"
#include "ui/text/UiText.h"

namespace localizer {
namespace {

using enum TControlKind;
namespace M = ControlMetrics;

// The window frame around a form's client area: borders and the title bar.
constexpr int kBorder = 4;
constexpr int kTitleBar = 19;
// The zoom percentages offered in the box; index 2, which is 100 %, is chosen at the start.
constexpr int kZoomSteps[] = {50, 75, 100, 125, 150, 200, 300, 400};

const QColor kFace(0xD4, 0xD0, 0xC8);
const QColor kShadow(0x80, 0x80, 0x80);
const QColor kDarkShadow(0x40, 0x40, 0x40);
const QColor kHighlight(0x31, 0x6A, 0xC5);
const QColor kMenuHighlight(0x0A, 0x24, 0x6A);

QRect ToQRect(const TLayoutRect& r) { return {r.Left, r.Top, r.Width, r.Height}; }

// The check mark of check boxes and menus: 7 pixels wide, 3 thick, its top left at.
void CheckMark(QPainter& painter, QPoint at, const QColor& colour) {
    for (int x = 0; x < 7; ++x) {
        // The column tops are 2, 3 and 4 for x from 0 to 2, then 3, 2, 1 and 0 for x from 3 to 6.
        // That gives a short stroke down to x 2 and a longer stroke rising to the right.
        const int top = x < 3 ? 2 + x : 4 - (x - 2);
        painter.fillRect(QRect(at.x() + x, at.y() + top, 1, 3), colour);
    }
}

// The dot of a checked radio button in its 13-pixel circle.
void RadioDot(QPainter& painter, const QRect& circle) {
    // Two crossing rectangles, 2 by 4 and 4 by 2, make a 4-pixel dot with its corners cut, at
    // offsets 4 to 7 inside the 13-pixel circle.
    painter.fillRect(QRect(circle.left() + 5, circle.top() + 4, 2, 4), Qt::black);
    painter.fillRect(QRect(circle.left() + 4, circle.top() + 5, 4, 2), Qt::black);
}

// A raised (or sunken) three-dimensional border as Windows draws buttons and edits.
void Bevel(QPainter& painter, const QRect& r, bool raised) {
    // Raised means white on the top and left and dark shadow on the bottom and right; sunken means
    // grey and white. The top and left lines stop one pixel short, so the bottom and right lines
    // own the corners.
    if (r.width() < 2 || r.height() < 2) return;
    const QColor topLeft = raised ? Qt::white : kShadow;
    const QColor bottomRight = raised ? kDarkShadow : Qt::white;
    painter.setPen(topLeft);
    painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    painter.setPen(bottomRight);
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

}  // namespace

// Draws the placed controls of a preview, scaled by its zoom.
class TPreviewCanvas : public QWidget {
public:
    // The canvas is made without a parent; setWidget in TFormPreview's constructor puts it into
    // the scroll area.
    explicit TPreviewCanvas(TFormPreview& preview) : QWidget(nullptr), preview_(preview) {
        setObjectName("ctlPreviewCanvas");
        setMouseTracking(false);
    }

    void Resize() {
        // paintEvent can rebuild the layout, and Rebuild ends by calling Resize. While painting,
        // the new size is queued for the next pass of the event loop instead of being set.
        if (painting_) {
            QTimer::singleShot(0, this, [this] { Resize(); });
            return;
        }
        const QSize extent = preview_.Extent();
        // Without a layout the canvas is a fixed 300 by 80, which leaves room for the problem
        // text. The extra 16 is paintEvent's margin of 8 on each side. For example, a 400 by 300
        // form at 150 % gives a canvas of 616 by 466.
        const QSize size = extent.isEmpty() ? QSize(300, 80) : extent;
        setFixedSize(size * preview_.zoom_ / 100 + QSize(16, 16));
    }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override {
        // Left clicks are passed on in canvas coordinates; Clicked removes the margin and the
        // zoom.
        if (event->button() == Qt::LeftButton) preview_.Clicked(event->position().toPoint());
    }
    void wheelEvent(QWheelEvent* event) override {
        // Without Ctrl the wheel goes on to the widgets above, so the scroll area still scrolls.
        if (!(event->modifiers() & Qt::ControlModifier)) return QWidget::wheelEvent(event);
        // One wheel notch is 120 units and moves the zoom 25 percent, which SetZoom clamps.
        // Integer division makes less than a whole notch do nothing.
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0) preview_.SetZoom(preview_.zoom_ + steps * 25);
        event->accept();
    }

private:
    void DrawControl(QPainter& painter, int index);
    void DrawForm(QPainter& painter, const TLayoutControl& form, const QRect& client);
    void DrawTabs(QPainter& painter, int index);
    void DrawText(QPainter& painter, const TLayoutControl& control, const TLayoutText& text, const QRect& space,
                  Qt::Alignment alignment, const QRect& clip, const QColor& colour = Qt::black);
    void DrawLines(QPainter& painter, const TLayoutControl& control, const TLayoutFont& font, std::u16string_view text,
                   bool accelerators, bool wordWrap, const QRect& space, Qt::Alignment alignment, const QRect& clip,
                   const QColor& colour, bool disabled = false);
    void DrawLine(QPainter& painter, const TLayoutFont& font, const TDrawnLine& line, QPoint at, const QColor& colour,
                  QRect* underline);
    void DrawMenuBar(QPainter& painter, int index, const QRect& r);
    void DrawMenu(QPainter& painter, int index, const TLayoutMenu& menu);

    TFormPreview& preview_;
    bool painting_ = false;
};

// Draws the lines as DrawText draws them: the glyphs the check measures, at its advances, in
// screen pixels (the zoom enlarges the pixels), the accelerators underlined.
void TPreviewCanvas::DrawText(QPainter& painter, const TLayoutControl& control, const TLayoutText& text,
                              const QRect& space, Qt::Alignment alignment, const QRect& clip,
                              const QColor& colour) {
    // The texts are chosen with builtLanguage_ > 0, the same setting BuildLayout passes as
    // Translated, so the drawn texts match the ones the layout measured.
    const std::u16string shown = ShownText(text, control, preview_.builtLanguage_ > 0);
    // The clip applies only to texts whose fit is clipped or partly hidden. Any other text gets an
    // empty QRect and is drawn unclipped, so overflowing translations stay fully visible.
    DrawLines(painter, control, control.Font, shown, text.Accelerators, text.WordWrap, space, alignment,
              text.Fit == TTextFit::tfClipped || text.Fit == TTextFit::tfPartlyHidden ? clip : QRect(), colour);
}

void TPreviewCanvas::DrawLines(QPainter& painter, const TLayoutControl& control, const TLayoutFont& font,
                               std::u16string_view text, bool accelerators, bool wordWrap, const QRect& space,
                               Qt::Alignment alignment, const QRect& clip, const QColor& colour, bool disabled) {
    if (text.empty()) return;
    FreeTypeTextMeasurer& measurer = *preview_.measurer_;
    // Lines wrap at the width of their space only when wordWrap is set; otherwise 0 is passed as
    // the width.
    const auto lines = DrawnLinesMarked(measurer, font, text, wordWrap ? space.width() : 0, accelerators);
    const int lineHeight = measurer.LineHeight(font);
    painter.save();
    if (!clip.isNull()) painter.setClipRect(clip);
    const int height = static_cast<int>(lines.size()) * lineHeight;
    int y = space.top();
    // Vertical centring can go negative. For example, 2 lines of 13 pixels in a space 20 high
    // start 3 pixels above it, so a block that is too tall overflows evenly above and below.
    if (alignment & Qt::AlignVCenter) y += (space.height() - height) / 2;
    for (const TDrawnLine& line : lines) {
        const int width = measurer.TextWidth(font, line.Text);
        int x = space.left();
        // AlignHCenter is checked before AlignRight, and with neither set the line starts at the
        // space's left edge.
        if (alignment & Qt::AlignHCenter) x += (space.width() - width) / 2;
        else if (alignment & Qt::AlignRight) x += space.width() - width;
        QRect underline;
        // Disabled: embossed, white one pixel down and right under grey.
        if (disabled) DrawLine(painter, font, line, {x + 1, y + 1}, Qt::white, nullptr);
        // The underline rectangle is taken only from this pass and never from the embossed copy.
        DrawLine(painter, font, line, {x, y}, disabled ? kShadow : colour, &underline);
        // Each drawn line is recorded in form coordinates, since the painter's transform does the
        // zooming; paintEvent empties painted_ before it draws again.
        preview_.painted_.push_back({control.Name,
                                     QString::fromUtf16(line.Text.data(), static_cast<qsizetype>(line.Text.size())),
                                     QRect(x, y, width, lineHeight), underline});
        y += lineHeight;
    }
    painter.restore();
}

void TPreviewCanvas::DrawLine(QPainter& painter, const TLayoutFont& font, const TDrawnLine& line, QPoint at,
                              const QColor& colour, QRect* underline) {
    const TTextImage image = preview_.measurer_->DrawnLine(font, line.Text, line.Underlined);
    // The underline sits one row below the ascent but inside the image, and it is reported only
    // when the caller asks for it and the line has an accelerator mark.
    if (underline && image.MarkWidth > 0)
        *underline = QRect(at.x() + image.MarkLeft, at.y() + std::min(image.Ascent + 1, image.Height - 1),
                           image.MarkWidth, 1);
    // A line without pixels draws nothing, though it may still have reported its underline.
    if (image.Width <= 0 || image.Height <= 0) return;
    QImage pixels(image.Width, image.Height, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    const QRgb ink = colour.rgba();
    for (int y = 0; y < image.Height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        // Every non-zero source pixel is set fully to the ink colour and every other pixel stays
        // transparent, so the glyphs have no partial coverage.
        for (int x = 0; x < image.Width; ++x)
            if (image.Pixels[static_cast<size_t>(y) * image.Width + x]) row[x] = ink;
    }
    painter.drawImage(at + QPoint(image.Left, 0), pixels);
}

// The bar: each caption in its space, the one whose menu is open pressed.
void TPreviewCanvas::DrawMenuBar(QPainter& painter, int index, const QRect& r) {
    const TLayoutControl& c = preview_.layout_.Controls[static_cast<size_t>(index)];
    painter.fillRect(r, kFace);
    std::vector<bool> inDropDown(c.Texts.size());
    // Texts that are items of a drop-down menu belong to the menus; the bar draws only the
    // remaining texts, its top-level captions.
    for (const TLayoutMenu& menu : c.Menus)
        for (const TLayoutMenuItem& item : menu.Items)
            if (item.Text >= 0) inDropDown[static_cast<size_t>(item.Text)] = true;
    const bool open = preview_.menuControl_ == index && !preview_.openMenus_.empty();
    // openMenus_ runs from the outermost menu to the innermost, so the opener of its first menu is
    // the bar caption drawn as pressed.
    const int opener = open ? c.Menus[static_cast<size_t>(preview_.openMenus_.front())].Opener : -1;
    for (size_t t = 0; t < c.Texts.size(); ++t) {
        if (inDropDown[t]) continue;
        const QRect space = ToQRect(c.Texts[t].Space).translated(r.topLeft());
        // The pressed frame reaches kMenuBarItemInset beyond the caption's space on both sides.
        if (static_cast<int>(t) == opener)
            Bevel(painter, space.adjusted(-M::kMenuBarItemInset, 1, M::kMenuBarItemInset - 1, -2), false);
        // The text of the pressed caption moves one pixel to the right, as on a pushed button.
        DrawText(painter, c, c.Texts[t], space.translated(static_cast<int>(t) == opener ? 1 : 0, 0),
                 Qt::AlignLeft | Qt::AlignVCenter, space);
    }
}

// A drop-down menu: its raised frame, the items with check marks, shortcuts and sub-menu arrows,
// the selected item highlighted.
void TPreviewCanvas::DrawMenu(QPainter& painter, int index, const TLayoutMenu& menu) {
    const TLayoutControl& c = preview_.layout_.Controls[static_cast<size_t>(index)];
    // Menu bounds, item bounds and text spaces are all relative to the placed origin of the menu
    // control.
    const QPoint origin = preview_.placed_[static_cast<size_t>(index)].Bounds.topLeft();
    const QRect frame = ToQRect(menu.Bounds).translated(origin);
    painter.fillRect(frame, kFace);
    painter.setPen(kFace);
    // The frame is built from the face-coloured outline, a raised bevel one pixel in, and then an
    // outer white top and left with a dark bottom and right.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    Bevel(painter, frame.adjusted(1, 1, -1, -1), true);
    painter.setPen(Qt::white);
    painter.drawLine(frame.topLeft(), frame.topRight() - QPoint(1, 0));
    painter.drawLine(frame.topLeft(), frame.bottomLeft() - QPoint(0, 1));
    painter.setPen(kDarkShadow);
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
    for (const TLayoutMenuItem& item : menu.Items) {
        const QRect row = ToQRect(item.Bounds).translated(origin);
        if (item.Separator) {
            const int middle = row.top() + row.height() / 2 - 1;
            painter.setPen(kShadow);
            painter.drawLine(row.left() + 1, middle, row.right() - 1, middle);
            painter.setPen(Qt::white);
            painter.drawLine(row.left() + 1, middle + 1, row.right() - 1, middle + 1);
            continue;
        }
        const bool selected = item.Text >= 0 && item.Text == preview_.selectedMenuText_;
        // An item that opens a currently open submenu is highlighted as well, so the whole path
        // down to the selection stands out.
        const bool opened = item.SubMenu >= 0 && std::find(preview_.openMenus_.begin(), preview_.openMenus_.end(),
                                                           item.SubMenu) != preview_.openMenus_.end();
        if (selected || opened) painter.fillRect(row, kMenuHighlight);
        const QColor ink = selected || opened ? QColor(Qt::white) : QColor(Qt::black);
        // A disabled item that is the selected one is still drawn in normal ink.
        const bool disabled = !item.Enabled && !selected;
        TLayoutFont font = c.Font;
        // Default items are drawn bold.
        font.Bold = item.Default;
        if (item.Text >= 0) {
            const TLayoutText& text = c.Texts[static_cast<size_t>(item.Text)];
            const QRect space = ToQRect(text.Space).translated(origin);
            DrawLines(painter, c, font, ShownText(text, c, preview_.builtLanguage_ > 0), true, false, space,
                      Qt::AlignLeft | Qt::AlignVCenter, {}, ink, disabled);
        }
        if (!item.ShortCut.empty()) {
            // The shortcut's space is a frame width wide and ends at ShortCutRight, measured from
            // the menu control's origin; right alignment makes the shortcut text end at that x.
            const QRect space(origin.x() + menu.ShortCutRight - frame.width(), row.top(), frame.width(), row.height());
            DrawLines(painter, c, c.Font, item.ShortCut, false, false, space, Qt::AlignRight | Qt::AlignVCenter, {},
                      ink, disabled);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(disabled ? kShadow : ink);
        // The 7-pixel check mark is centred in the gutter to the left of kMenuTextLeft.
        if (item.Checked)
            CheckMark(painter, QPoint(row.left() + (M::kMenuTextLeft - 7) / 2, row.top() + row.height() / 2 - 3),
                      disabled ? kShadow : ink);
        if (item.SubMenu >= 0) {
            // The arrow: a small triangle pointing right.
            const QPoint tip(row.right() - (M::kMenuTextRight - 4) / 2, row.top() + row.height() / 2);
            // The triangle is 4 pixels wide and 8 high, with its tip at the right.
            const QPoint arrow[] = {tip + QPoint(-3, -4), tip + QPoint(1, 0), tip + QPoint(-3, 4)};
            painter.drawPolygon(arrow, 3);
        }
        painter.setBrush(Qt::NoBrush);
    }
}

void TPreviewCanvas::paintEvent(QPaintEvent*) {
    // Laid out before the painter exists; a new size waits until the painting is over.
    painting_ = true;
    // EnsureLayout runs on every paint but rebuilds only after a change; painting_ makes Resize
    // wait meanwhile.
    preview_.EnsureLayout();
    painting_ = false;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    // With a problem, or an empty layout, only the problem text is drawn.
    if (!preview_.problem_.isEmpty() || preview_.layout_.Controls.empty()) {
        painter.setPen(palette().color(QPalette::BrightText));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         preview_.problem_);
        return;
    }
    preview_.painted_.clear();
    // An 8-pixel margin, then the zoom. Everything drawn after this uses form coordinates, and
    // ControlCentre and Clicked use the same 8-plus-zoom mapping.
    painter.translate(8, 8);
    painter.scale(preview_.zoom_ / 100.0, preview_.zoom_ / 100.0);
    // Controls are drawn in layout order, so a later control covers an earlier one; hidden
    // controls and the controls under them are skipped.
    for (size_t i = 0; i < preview_.layout_.Controls.size(); ++i)
        if (preview_.placed_[i].Shown) DrawControl(painter, static_cast<int>(i));
    // The open drop-down menus lie above the form.
    if (preview_.menuControl_ >= 0)
        for (int menu : preview_.openMenus_)
            DrawMenu(painter, preview_.menuControl_,
                     preview_.layout_.Controls[static_cast<size_t>(preview_.menuControl_)].Menus[static_cast<size_t>(menu)]);
    // Marks above everything: the red outlines, then the selected control.
    for (size_t i = 0; i < preview_.placed_.size(); ++i) {
        // Controls marked for an overflowing translation get a red 2-pixel outline. These outlines
        // are drawn after the menus, so they stay visible above them.
        const auto& placed = preview_.placed_[i];
        if (!placed.Shown || !placed.Marked) continue;
        painter.setPen(QPen(Qt::red, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(placed.Bounds.adjusted(-1, -1, 0, 0));
    }
    // The highlight is a fill at alpha 50 with a dashed outline, 3 pixels outside the control's
    // bounds.
    if (preview_.highlighted_ >= 0 && preview_.placed_[static_cast<size_t>(preview_.highlighted_)].Shown) {
        const QRect r = preview_.placed_[static_cast<size_t>(preview_.highlighted_)].Bounds.adjusted(-3, -3, 2, 2);
        QColor fill = kHighlight;
        fill.setAlpha(50);
        painter.fillRect(r, fill);
        painter.setPen(QPen(kHighlight, 2, Qt::DashLine));
        painter.drawRect(r);
    }
}

void TPreviewCanvas::DrawForm(QPainter& painter, const TLayoutControl& form, const QRect& client) {
    // The client rectangle is grown by kBorder on the left, right and bottom, and its top moves up
    // to y = kBorder. For example, a client at (4, 23) that is 200 by 100 gives an outer rectangle
    // at (0, 4) that is 208 wide.
    const QRect outer = client.adjusted(-kBorder, -(client.top() - kBorder), kBorder, kBorder);
    painter.fillRect(outer, kFace);
    Bevel(painter, outer, true);
    // The title bar lies inside the border and is kTitleBar - 1 pixels high.
    const QRect title(kBorder, kBorder, outer.width() - 2 * kBorder, kTitleBar - 1);
    QLinearGradient gradient(title.topLeft(), title.topRight());
    gradient.setColorAt(0, QColor(0x0A, 0x24, 0x6A));
    gradient.setColorAt(1, QColor(0xA6, 0xCA, 0xF0));
    painter.fillRect(title, gradient);
    for (int button = 0; button < 3; ++button) {
        // The three 16 by 14 buttons start 50, 34 and 20 pixels left of the title's right edge.
        const QRect box(title.right() - 2 - (3 - button) * 16 - (button == 2 ? 2 : 0), title.top() + 2, 16, 14);
        painter.fillRect(box, kFace);
        Bevel(painter, box, true);
        // Minimise, maximise, close.
        const QPoint at = box.topLeft() + QPoint(4, 3);
        // Button 0 gets a bar, button 1 a box with a thick top, and button 2 a cross drawn two
        // pixels thick.
        if (button == 0) painter.fillRect(QRect(at.x(), at.y() + 6, 6, 2), Qt::black);
        if (button == 1) {
            painter.setPen(Qt::black);
            painter.drawRect(QRect(at.x() - 1, at.y() - 1, 8, 8));
            painter.drawLine(at.x() - 1, at.y(), at.x() + 7, at.y());
        }
        if (button == 2) {
            painter.setPen(QPen(Qt::black, 1));
            for (int d = 0; d < 2; ++d) {
                painter.drawLine(at.x() + d, at.y(), at.x() + 6 + d, at.y() + 6);
                painter.drawLine(at.x() + 6 + d, at.y(), at.x() + d, at.y() + 6);
            }
        }
    }
    for (const TLayoutText& text : form.Texts) {
        if (text.Role != TTextRole::trCaption) continue;
        // The caption's left offset is measured from the form's left edge and moved into the title
        // bar, which also gives the caption its height.
        const QRect space(title.left() + text.Space.Left - kBorder, title.top(), text.Space.Width, title.height());
        DrawText(painter, form, text, space, Qt::AlignLeft | Qt::AlignVCenter, space, Qt::white);
    }
    // The client area is filled last, over the frame, so the controls drawn afterwards lie on the
    // face colour.
    painter.fillRect(client, kFace);
}

void TPreviewCanvas::DrawTabs(QPainter& painter, int index) {
    const auto& placed = preview_.placed_[static_cast<size_t>(index)];
    const TLayoutControl& control = preview_.layout_.Controls[static_cast<size_t>(index)];
    // A page control without an entry in shownSheet_ draws none of its tabs as current.
    const int shown = preview_.shownSheet_.count(index) ? preview_.shownSheet_.at(index) : -1;
    size_t tab = 0;
    const auto drawTab = [&](const TLayoutControl& owner, const TLayoutText& text, bool current) {
        // PlaceControls made one tab rectangle per tab text in the same order, and extra texts are
        // skipped.
        if (tab >= placed.Tabs.size()) return;
        QRect r = placed.Tabs[tab++];
        // The current tab grows 2 pixels upward and sideways and 1 pixel down, over the sheet's
        // top edge.
        if (current) r.adjust(-2, -2, 2, 1);
        painter.fillRect(r, kFace);
        painter.setPen(Qt::white);
        painter.drawLine(r.bottomLeft(), r.topLeft());
        painter.drawLine(r.topLeft(), r.topRight());
        painter.setPen(kDarkShadow);
        painter.drawLine(r.topRight(), r.bottomRight());
        const QRect space = r.adjusted(M::kTabInset, 0, -M::kTabInset, 0);
        DrawText(painter, owner, text, space, Qt::AlignHCenter | Qt::AlignVCenter, space);
    };
    if (control.Kind == lkTabControl) {
        // tab is read before drawTab increments it, so the first tab of a tab control is the one
        // drawn as current.
        for (const TLayoutText& text : control.Texts)
            if (text.Role == TTextRole::trTab) drawTab(control, text, tab == 0);
        return;
    }
    for (size_t i = 0; i < preview_.layout_.Controls.size(); ++i) {
        const TLayoutControl& sheet = preview_.layout_.Controls[i];
        // Only visible child sheets have tabs, the same rule PlaceControls and Clicked use, so tab
        // t belongs to the t-th such sheet.
        if (sheet.Parent != index || sheet.Kind != lkTabSheet || !sheet.Visible) continue;
        for (const TLayoutText& text : sheet.Texts)
            if (text.Role == TTextRole::trTab) drawTab(sheet, text, static_cast<int>(i) == shown);
    }
}

void TPreviewCanvas::DrawControl(QPainter& painter, int index) {
    const TLayoutControl& c = preview_.layout_.Controls[static_cast<size_t>(index)];
    const QRect r = preview_.placed_[static_cast<size_t>(index)].Bounds;
    // The root, either a form or a frame shown alone at index 0, paints only its background and
    // frame; paintEvent draws its children separately.
    if (c.Kind == lkForm || (index == 0 && c.Kind == lkFrame)) {
        if (c.Kind == lkForm) DrawForm(painter, c, r);
        else painter.fillRect(r, kFace);
        return;
    }
    const auto textsIn = [&](Qt::Alignment alignment, const QRect& clip) {
        for (const TLayoutText& text : c.Texts) {
            const QRect space = ToQRect(text.Space).translated(r.topLeft());
            // Without a given clip, each text is clipped to its own space.
            DrawText(painter, c, text, space, alignment, clip.isNull() ? space : clip);
        }
    };
    const Qt::Alignment horizontal = c.Alignment == TTextAlignment::taCenter ? Qt::AlignHCenter
                                     : c.Alignment == TTextAlignment::taRightJustify ? Qt::AlignRight
                                                                                     : Qt::AlignLeft;
    switch (c.Kind) {
        case lkButton:
        case lkBitButton:
        case lkSpeedButton:
        case lkToolButton:
            painter.fillRect(r, kFace);
            // Tool buttons are flat, with no black outline and no bevel.
            if (c.Kind != lkToolButton) {
                painter.setPen(Qt::black);
                painter.drawRect(r.adjusted(0, 0, -1, -1));
                Bevel(painter, r.adjusted(1, 1, -1, -1), true);
            }
            textsIn(Qt::AlignHCenter | Qt::AlignVCenter, r.adjusted(2, 2, -2, -2));
            break;
        case lkLabel:
        case lkStaticText: textsIn(horizontal | Qt::AlignTop, {}); break;
        case lkCheckBox:
        case lkRadioButton: {
            // The box at the left, or at the right when the text is left-justified.
            const int left = c.Alignment == TTextAlignment::taLeftJustify ? r.right() - M::kCheckGlyph : r.left();
            // The box is kCheckGlyph square and centred vertically. It sits at the right when the
            // text is left-justified and at the left otherwise.
            const QRect box(left, r.top() + (r.height() - M::kCheckGlyph) / 2, M::kCheckGlyph, M::kCheckGlyph);
            if (c.Kind == lkRadioButton) {
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(kShadow);
                painter.setBrush(Qt::white);
                painter.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
                painter.setBrush(Qt::NoBrush);
                painter.setRenderHint(QPainter::Antialiasing, false);
                if (c.Checked) RadioDot(painter, box);
            } else {
                // Sunken twice, white inside.
                painter.fillRect(box, Qt::white);
                // A sunken bevel with a dark inner top and left and a face-coloured inner bottom
                // and right makes the double sunken edge.
                Bevel(painter, box, false);
                painter.setPen(kDarkShadow);
                painter.drawLine(box.left() + 1, box.top() + 1, box.right() - 2, box.top() + 1);
                painter.drawLine(box.left() + 1, box.top() + 1, box.left() + 1, box.bottom() - 2);
                painter.setPen(kFace);
                painter.drawLine(box.left() + 1, box.bottom() - 1, box.right() - 1, box.bottom() - 1);
                painter.drawLine(box.right() - 1, box.top() + 1, box.right() - 1, box.bottom() - 1);
                if (c.Checked) CheckMark(painter, box.topLeft() + QPoint(3, 3), Qt::black);
            }
            textsIn(Qt::AlignLeft | Qt::AlignVCenter, {});
            break;
        }
        case lkGroupBox:
        case lkRadioGroup: {
            // The frame starts half a line down so that the caption sits across its top line.
            const int half = preview_.measurer_->LineHeight(c.Font) / 2;
            painter.setPen(kShadow);
            painter.drawRect(r.adjusted(0, half, -2, -2));
            painter.setPen(Qt::white);
            painter.drawRect(r.adjusted(1, half + 1, -1, -1));
            for (const TLayoutText& text : c.Texts) {
                const QRect space = ToQRect(text.Space).translated(r.topLeft());
                if (text.Role == TTextRole::trCaption) {
                    // The caption's background is cleared only as wide as its text without
                    // accelerator marks, and never beyond its space; this cuts the frame line
                    // behind the caption.
                    const int width = std::min(space.width(), preview_.measurer_->TextWidth(
                                                                  c.Font, WithoutAcceleratorMarks(ShownText(
                                                                              text, c, preview_.builtLanguage_ > 0))));
                    painter.fillRect(QRect(space.left(), space.top(), width, space.height()), kFace);
                    DrawText(painter, c, text, space, Qt::AlignLeft | Qt::AlignTop, space);
                } else {
                    // Each radio item's 13-pixel circle is placed 17 pixels to the left of its
                    // text space and centred vertically.
                    const QRect circle(space.left() - 17, space.top() + (space.height() - 13) / 2, 13, 13);
                    painter.setRenderHint(QPainter::Antialiasing);
                    painter.setPen(kShadow);
                    painter.setBrush(Qt::white);
                    painter.drawEllipse(QRectF(circle).adjusted(0.5, 0.5, -0.5, -0.5));
                    painter.setBrush(Qt::NoBrush);
                    painter.setRenderHint(QPainter::Antialiasing, false);
                    // Only the item whose Index equals ItemIndex gets the dot, and a negative
                    // Index never does.
                    if (text.Index >= 0 && text.Index == c.ItemIndex) RadioDot(painter, circle);
                    DrawText(painter, c, text, space, Qt::AlignLeft | Qt::AlignVCenter, space);
                }
            }
            break;
        }
        case lkPanel:
            painter.fillRect(r, kFace);
            Bevel(painter, r, true);
            textsIn(horizontal | Qt::AlignVCenter, r.adjusted(1, 1, -1, -1));
            break;
        case lkEdit:
        case lkMemo:
        case lkComboBox:
        case lkListBox:
        case lkListView:
        case lkStringGrid:
        case lkDBGrid:
            painter.fillRect(r, Qt::white);
            Bevel(painter, r, false);
            Bevel(painter, r.adjusted(1, 1, -1, -1), false);
            if (c.Kind == lkComboBox) {
                // The drop-down button is 17 pixels wide, at the right edge, inside the double
                // sunken border.
                const QRect button(r.right() - 18, r.top() + 2, 17, r.height() - 4);
                painter.fillRect(button, kFace);
                Bevel(painter, button, true);
                // The arrow: a black triangle 7 wide, 4 high.
                const QPoint at(button.left() + (button.width() - 7) / 2, button.top() + (button.height() - 4) / 2);
                // The arrow's rows are 7, 5, 3 and 1 pixels wide, each one pixel shorter on both
                // sides.
                for (int row = 0; row < 4; ++row) painter.fillRect(QRect(at.x() + row, at.y() + row, 7 - 2 * row, 1), Qt::black);
            }
            for (const TLayoutText& text : c.Texts) {
                // A closed combo box shows its text, not its list.
                if (c.Kind == lkComboBox && text.Role == TTextRole::trItem) continue;
                QRect space = ToQRect(text.Space).translated(r.topLeft());
                // A column title is no higher than a line plus 6 pixels, and its header reaches
                // kHeaderInset beyond the title on both sides.
                if (text.Role == TTextRole::trColumn) {
                    // Column titles in the header row at the top.
                    space.setHeight(std::min(space.height(), preview_.measurer_->LineHeight(c.Font) + 6));
                    const QRect header = space.adjusted(-M::kHeaderInset, 0, M::kHeaderInset, 0);
                    painter.fillRect(header, kFace);
                    Bevel(painter, header, true);
                }
                // Memos and wrapped texts start at the top of their space; other texts are centred
                // vertically.
                const Qt::Alignment vertical =
                    c.Kind == lkMemo || text.WordWrap ? Qt::AlignTop : Qt::AlignVCenter;
                DrawText(painter, c, text, space, Qt::AlignLeft | vertical, space);
            }
            break;
        case lkPageControl:
        case lkTabControl: {
            QRect sheet = r;
            // The tabs are placed at top + 2 and are a line plus 5 high. The sheet starts at top
            // plus a line plus 5, so it lies under their bottom two rows.
            const int tabRow = preview_.measurer_->LineHeight(c.Font) + 7;
            sheet.setTop(r.top() + tabRow - 2);
            painter.fillRect(sheet, kFace);
            Bevel(painter, sheet, true);
            DrawTabs(painter, index);
            break;
        }
        case lkTabSheet: painter.fillRect(r, kFace); break;
        case lkMainMenu: DrawMenuBar(painter, index, r); break;
        case lkStatusBar:
            painter.fillRect(r, kFace);
            for (const TLayoutText& text : c.Texts) {
                const QRect space = ToQRect(text.Space).translated(r.topLeft());
                Bevel(painter, space.adjusted(-M::kStatusPanelInset + 1, 1, M::kStatusPanelInset - 1, -1), false);
                DrawText(painter, c, text, space, Qt::AlignLeft | Qt::AlignVCenter, space);
            }
            break;
        case lkToolBar: painter.fillRect(r, kFace); break;
        case lkForm:
        case lkFrame: break;
        case lkOther:
            if (c.ClassName == "TBevel") {
                // An etched frame (or line, when it is that thin).
                painter.setPen(kShadow);
                // A TBevel is an etched frame made of a grey rectangle and a white rectangle one
                // pixel down and right.
                painter.drawRect(r.adjusted(0, 0, -2, -2));
                painter.setPen(Qt::white);
                painter.drawRect(r.adjusted(1, 1, -1, -1));
                break;
            }
            // Any other unknown class is drawn as a dashed outline with its class name in the
            // default font, then its texts.
            painter.setPen(QPen(kShadow, 1, Qt::DashLine));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            painter.setFont(QFont());
            painter.drawText(r.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop, FromUtf8(c.ClassName));
            textsIn(Qt::AlignLeft | Qt::AlignTop, {});
            break;
    }
}

TFormPreview::TFormPreview(TLanguageSession& session, TItemView& view, QWidget* parent)
    : QWidget(parent), session_(session), view_(view) {
    setObjectName("ctlPreview");
    // When the FreeType measurer cannot be made, the message becomes problem_ and measurer_ stays
    // null. EnsureLayout then returns early every time, so the canvas shows only the message.
    try {
        measurer_ = std::make_unique<FreeTypeTextMeasurer>();
    } catch (const std::exception& error) {
        problem_ = ResFormat(TFormPreview_SCannotDraw, {error.what()});
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel;
    label->setObjectName("lblPreviewZoom");
    zoomBox_ = new QComboBox;
    zoomBox_->setObjectName("ctlPreviewZoom");
    zoomBox_->setEditable(true);
    for (int step : kZoomSteps) zoomBox_->addItem(QString("%1 %").arg(step), step);
    // Index 2 is 100 %.
    zoomBox_->setCurrentIndex(2);
    label->setBuddy(zoomBox_);
    row->addWidget(label);
    row->addWidget(zoomBox_);
    row->addStretch(1);
    layout->addLayout(row);
    canvas_ = new TPreviewCanvas(*this);
    scroll_ = new QScrollArea;
    scroll_->setObjectName("ctlPreviewScroll");
    scroll_->setWidget(canvas_);
    scroll_->setBackgroundRole(QPalette::Dark);
    layout->addWidget(scroll_, 1);
    canvas_->Resize();
    connect(zoomBox_, &QComboBox::activated, this, [this](int index) { SetZoom(zoomBox_->itemData(index).toInt()); });
    connect(zoomBox_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // The "%" sign is removed, so both "150 %" and "150" are read as 150. Invalid text
        // restores the current zoom, and SetZoom writes it back into the box.
        QString typed = zoomBox_->currentText();
        typed.remove('%');
        bool valid = false;
        const int percent = typed.trimmed().toInt(&valid);
        SetZoom(valid ? percent : zoom_);
    });
    TItemPage& page = FormsPage();
    // Any reset, data change or layout change of the "Forms" page model marks the layout stale. It
    // is rebuilt at the next paint or query.
    connect(&page, &QAbstractItemModel::modelReset, this, &TFormPreview::Invalidate);
    connect(&page, &QAbstractItemModel::dataChanged, this, &TFormPreview::Invalidate);
    connect(&page, &QAbstractItemModel::layoutChanged, this, &TFormPreview::Invalidate);
}

TFormPreview::~TFormPreview() = default;

TItemPage& TFormPreview::FormsPage() const { return view_.ItemPage(TMainPage::Forms); }

QWidget* TFormPreview::Canvas() const { return canvas_; }

void TFormPreview::Invalidate() {
    dirty_ = true;
    canvas_->update();
}

void TFormPreview::SetZoom(int percent) {
    // The zoom is clamped, and the box's signals are blocked while it is rewritten. A value
    // between the steps, such as 110, keeps the previous index but shows "110 %" as the edit text.
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    const QSignalBlocker block(zoomBox_);
    const int step = zoomBox_->findData(zoom_);
    if (step >= 0) zoomBox_->setCurrentIndex(step);
    zoomBox_->setEditText(QString("%1 %").arg(zoom_));
    canvas_->Resize();
    canvas_->update();
}

void TFormPreview::EnsureLayout() {
    if (!measurer_) return;
    const TModuleHelper* module = view_.ShownModule();
    const int language = view_.CurrentLanguage();
    const unsigned codePage = view_.TranslationCodePage();
    // The layout is rebuilt only when it is marked dirty or when the module pointer, language or
    // code page differs from the last build.
    if (!dirty_ && module == builtModule_ && language == builtLanguage_ && codePage == builtCodePage_) return;
    builtModule_ = module;
    builtLanguage_ = language;
    builtCodePage_ = codePage;
    dirty_ = false;
    Rebuild();
}

void TFormPreview::Rebuild() {
    // The highlighted control and the shown sheets are saved by name, because their indices can
    // differ in the new layout.
    const std::string highlightedName = highlighted_ >= 0 && static_cast<size_t>(highlighted_) < layout_.Controls.size()
                                            ? layout_.Controls[static_cast<size_t>(highlighted_)].Name
                                            : std::string();
    std::map<std::string, std::string> sheets;
    for (const auto& [pages, sheet] : shownSheet_)
        sheets[layout_.Controls[static_cast<size_t>(pages)].Name] = layout_.Controls[static_cast<size_t>(sheet)].Name;
    layout_ = {};
    placed_.clear();
    shownSheet_.clear();
    highlighted_ = -1;
    problem_.clear();
    const TModuleHelper* module = view_.ShownModule();
    // A missing module or one without a root gives the "no form" problem. An exception while
    // building becomes the problem text, and the layout is left empty.
    if (!module || !module->Root) {
        problem_ = ResStr(TFormPreview_SNoForm);
    } else {
        try {
            BuildLayout(*module);
        } catch (const std::exception& error) {
            problem_ = ResFormat(TFormPreview_SCannotDraw, {error.what()});
            layout_ = {};
        }
    }
    placed_.resize(layout_.Controls.size());
    for (size_t i = 0; i < layout_.Controls.size(); ++i) {
        const TLayoutControl& control = layout_.Controls[i];
        // A control is marked when any of its texts overflows.
        for (const TLayoutText& text : control.Texts)
            if (TranslationOverflow(*measurer_, control, text)) placed_[i].Marked = true;
        // By default, each page control shows its first visible sheet in layout order.
        if (control.Kind == lkTabSheet && control.Visible && !shownSheet_.count(control.Parent))
            shownSheet_[control.Parent] = static_cast<int>(i);
    }
    // The sheets shown before stay shown, and so does the highlighted control.
    for (const auto& [pages, sheet] : sheets) {
        // A saved sheet comes back only when both names still exist and the sheet is still a child
        // of that page control.
        const int pagesIndex = IndexOf(pages), sheetIndex = IndexOf(sheet);
        if (pagesIndex >= 0 && sheetIndex >= 0 && layout_.Controls[static_cast<size_t>(sheetIndex)].Parent == pagesIndex)
            shownSheet_[pagesIndex] = sheetIndex;
    }
    if (!highlightedName.empty()) highlighted_ = IndexOf(highlightedName);
    // The order matters. Placing comes first; visibility needs shownSheet_; the menus need
    // visibility; and Resize needs formSize_ and the open menus that Extent adds.
    PlaceControls();
    UpdateShown();
    UpdateMenus();
    canvas_->Resize();
}

void TFormPreview::BuildLayout(const TModuleHelper& module) {
    TLayoutOptions options;
    options.Translated = builtLanguage_ > 0;
    options.CodePage = builtCodePage_;
    const TProjectLayoutSources sources(session_.Project());
    layout_ = BuildFormLayout(module, sources, *measurer_, options);
    // Without translation, or with the session closed, a single build is enough.
    if (!options.Translated || !session_.IsOpen()) return;
    // Texts of ancestors and frames whose translations the session has not read yet.
    bool loaded = false;
    for (TModuleListEntry& entry : session_.Project().Modules()) {
        if (!entry.Module || session_.ModuleLoaded(*entry.Module)) continue;
        // A module that is not loaded yet but has texts in this layout, such as an ancestor or a
        // frame, is loaded now. The layout is then built once more so those texts carry their
        // translations.
        const bool shown = std::any_of(layout_.Controls.begin(), layout_.Controls.end(), [&](const TLayoutControl& c) {
            return std::any_of(c.Texts.begin(), c.Texts.end(),
                               [&](const TLayoutText& text) { return text.Module == entry.Module.get(); });
        });
        if (!shown) continue;
        session_.LoadModule(*entry.Module);
        loaded = true;
    }
    if (loaded) layout_ = BuildFormLayout(module, sources, *measurer_, options);
}

void TFormPreview::PlaceControls() {
    formSize_ = {};
    if (layout_.Controls.empty()) return;
    const TLayoutControl& root = layout_.Controls[0];
    int menuHeight = 0;
    // The tallest main menu placed directly on the root pushes the client area down.
    for (const TLayoutControl& control : layout_.Controls)
        if (control.Kind == lkMainMenu && control.Parent == 0) menuHeight = std::max(menuHeight, control.Bounds.Height);
    const bool framed = root.Kind == lkForm;
    // A framed form's client starts at (4, 23 + menu height). For example, a 20-pixel menu and a
    // 300 by 200 root give an origin of (4, 43) and a form size of 308 by 247.
    const QPoint clientOrigin = framed ? QPoint(kBorder, kBorder + kTitleBar + menuHeight) : QPoint(0, 0);
    placed_[0].Bounds = QRect(clientOrigin, QSize(root.Bounds.Width, root.Bounds.Height));
    for (size_t i = 1; i < layout_.Controls.size(); ++i) {
        const TLayoutControl& control = layout_.Controls[i];
        // Bounds are relative to the parent, and placed_ is filled in index order, so each parent
        // has to come before its children.
        const QPoint parent = placed_[static_cast<size_t>(control.Parent)].Bounds.topLeft();
        placed_[i].Bounds = ToQRect(control.Bounds).translated(parent);
    }
    formSize_ = framed ? QSize(root.Bounds.Width + 2 * kBorder, clientOrigin.y() + root.Bounds.Height + kBorder)
                       : QSize(root.Bounds.Width, root.Bounds.Height);
    // Tabs side by side in their row, each as wide as its text or the fixed width.
    for (size_t i = 0; i < layout_.Controls.size(); ++i) {
        const TLayoutControl& control = layout_.Controls[i];
        if (control.Kind != lkPageControl && control.Kind != lkTabControl) continue;
        const QRect& r = placed_[i].Bounds;
        // Tabs are a line plus 5 high and start 2 pixels inside the control. Each is as wide as
        // its text space, or as its measured text when that space is not positive, plus kTabInset
        // on both sides.
        const int height = measurer_->LineHeight(control.Font) + 5;
        int x = r.left() + 2;
        const auto add = [&](const TLayoutControl& owner, const TLayoutText& text) {
            const int width = text.Space.Width > 0
                                  ? text.Space.Width
                                  : measurer_->TextWidth(owner.Font, WithoutAcceleratorMarks(
                                                                         ShownText(text, owner, builtLanguage_ > 0)));
            placed_[i].Tabs.push_back(QRect(x, r.top() + 2, width + 2 * M::kTabInset, height));
            x += width + 2 * M::kTabInset;
        };
        if (control.Kind == lkTabControl) {
            for (const TLayoutText& text : control.Texts)
                if (text.Role == TTextRole::trTab) add(control, text);
            continue;
        }
        // Only sheets after the page control in the layout are taken, visible ones only, in layout
        // order.
        for (const TLayoutControl& sheet : layout_.Controls)
            if (&sheet - layout_.Controls.data() > static_cast<long>(i) && sheet.Parent == static_cast<int>(i) &&
                sheet.Kind == lkTabSheet && sheet.Visible)
                for (const TLayoutText& text : sheet.Texts)
                    if (text.Role == TTextRole::trTab) add(sheet, text);
    }
}

void TFormPreview::UpdateShown() {
    for (size_t i = 0; i < layout_.Controls.size(); ++i) {
        const TLayoutControl& control = layout_.Controls[i];
        bool shown = control.Visible;
        // A control is shown only when it is visible and its parent is shown, which again relies
        // on parents coming first.
        if (control.Parent >= 0) shown = shown && placed_[static_cast<size_t>(control.Parent)].Shown;
        // A tab sheet is shown only when it is the shown sheet of its page control.
        if (shown && control.Kind == lkTabSheet) {
            const auto sheet = shownSheet_.find(control.Parent);
            shown = sheet != shownSheet_.end() && sheet->second == static_cast<int>(i);
        }
        placed_[i].Shown = shown;
    }
}

const TFormLayout& TFormPreview::Layout() {
    EnsureLayout();
    return layout_;
}

int TFormPreview::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < layout_.Controls.size(); ++i)
        if (layout_.Controls[i].Name == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> TFormPreview::MarkedControls() {
    EnsureLayout();
    std::vector<std::string> names;
    for (size_t i = 0; i < placed_.size(); ++i)
        if (placed_[i].Marked) names.push_back(layout_.Controls[i].Name);
    return names;
}

std::string TFormPreview::HighlightedControl() {
    EnsureLayout();
    return highlighted_ >= 0 ? layout_.Controls[static_cast<size_t>(highlighted_)].Name : std::string();
}

std::string TFormPreview::ShownSheet(const std::string& pageControl) {
    EnsureLayout();
    // An unknown name, or a control without a shown sheet, gives an empty string.
    const auto sheet = shownSheet_.find(IndexOf(pageControl));
    return sheet != shownSheet_.end() ? layout_.Controls[static_cast<size_t>(sheet->second)].Name : std::string();
}

QString TFormPreview::Problem() {
    EnsureLayout();
    return problem_;
}

QString TFormPreview::DrawnText(const std::string& name) {
    EnsureLayout();
    const int index = IndexOf(name);
    // Only the control's first text is returned, without accelerator marks when it uses them. An
    // unknown or textless control gives an empty string.
    if (index < 0 || layout_.Controls[static_cast<size_t>(index)].Texts.empty()) return {};
    const TLayoutControl& control = layout_.Controls[static_cast<size_t>(index)];
    std::u16string text = ShownText(control.Texts.front(), control, builtLanguage_ > 0);
    if (control.Texts.front().Accelerators) text = WithoutAcceleratorMarks(text);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QPoint TFormPreview::ControlCentre(const std::string& name) {
    EnsureLayout();
    const int index = IndexOf(name);
    if (index < 0 || !placed_[static_cast<size_t>(index)].Shown) return {};
    const QPoint centre = placed_[static_cast<size_t>(index)].Bounds.center();
    // Form point to canvas point is zoom first, then the 8-pixel margin. For example, a centre of
    // (100, 50) at 150 % gives (158, 83). Unknown or hidden controls give a null point.
    return QPoint(8, 8) + centre * zoom_ / 100;
}

QPoint TFormPreview::TabCentre(const std::string& name, int tab) {
    EnsureLayout();
    const int index = IndexOf(name);
    if (index < 0 || !placed_[static_cast<size_t>(index)].Shown) return {};
    const std::vector<QRect>& tabs = placed_[static_cast<size_t>(index)].Tabs;
    if (tab < 0 || static_cast<size_t>(tab) >= tabs.size()) return {};
    return QPoint(8, 8) + tabs[static_cast<size_t>(tab)].center() * zoom_ / 100;
}

TItemRef TFormPreview::ItemOf(const TLayoutText& text) const {
    const TItemPage& page = FormsPage();
    // A linear search through the "Forms" page's items for the property whose Value pointer is the
    // text's. The result is the empty item when the page lists no such property.
    for (size_t row = 0; row < page.ItemCount(); ++row) {
        const TItemRef& item = page.ItemAt(row);
        if (const auto* property = std::get_if<TFormItem>(&item); property && property->Value == text.Value)
            return item;
    }
    return {};
}

int TFormPreview::ControlOfItem(const TItemRef& item) const {
    const auto* property = std::get_if<TFormItem>(&item);
    if (!property) return -1;
    // The first control with a text of that property wins. Items that are not form properties give
    // -1.
    for (size_t i = 0; i < layout_.Controls.size(); ++i)
        for (const TLayoutText& text : layout_.Controls[i].Texts)
            if (text.Value == property->Value) return static_cast<int>(i);
    return -1;
}

// The drop-down menus of the selected item are open: the menu holding it, or the one its caption
// opens, with the menus they open from.
void TFormPreview::UpdateMenus() {
    menuControl_ = -1;
    selectedMenuText_ = -1;
    openMenus_.clear();
    // With no property selected, no menu is open.
    if (!selectedValue_) return;
    // Only shown main menus are searched, and the first one holding the selected value ends the
    // search.
    for (size_t i = 0; i < layout_.Controls.size() && menuControl_ < 0; ++i) {
        const TLayoutControl& control = layout_.Controls[i];
        if (control.Kind != lkMainMenu || !placed_[i].Shown) continue;
        for (size_t t = 0; t < control.Texts.size(); ++t)
            if (control.Texts[t].Value == selectedValue_) {
                menuControl_ = static_cast<int>(i);
                selectedMenuText_ = static_cast<int>(t);
                break;
            }
    }
    if (menuControl_ < 0) return;
    const std::vector<TLayoutMenu>& menus = layout_.Controls[static_cast<size_t>(menuControl_)].Menus;
    int open = -1;
    // The menu that the selected text opens is preferred; otherwise the menu holding it as an item
    // is taken.
    for (size_t m = 0; m < menus.size() && open < 0; ++m)
        if (menus[m].Opener == selectedMenuText_) open = static_cast<int>(m);
    for (size_t m = 0; m < menus.size() && open < 0; ++m)
        for (const TLayoutMenuItem& item : menus[m].Items)
            if (item.Text == selectedMenuText_) open = static_cast<int>(m);
    // The loop climbs through Parent up to -1, inserting each menu at the front. For example, an
    // item in menu 3, whose parent is menu 1, gives [1, 3].
    for (; open >= 0; open = menus[static_cast<size_t>(open)].Parent) openMenus_.insert(openMenus_.begin(), open);
}

QRect TFormPreview::MenuRect(int control, const TLayoutMenu& menu) const {
    return ToQRect(menu.Bounds).translated(placed_[static_cast<size_t>(control)].Bounds.topLeft());
}

// The form and the drop-down menus open over it.
QSize TFormPreview::Extent() const {
    QRect extent(QPoint(0, 0), formSize_);
    // The extent is the form joined with every open menu, since drop-downs can reach past the
    // form's edge.
    if (menuControl_ >= 0)
        for (int menu : openMenus_)
            extent |= MenuRect(menuControl_, layout_.Controls[static_cast<size_t>(menuControl_)].Menus[static_cast<size_t>(menu)]);
    // An empty form size stays empty, so the canvas falls back to its fixed size. Otherwise 1 is
    // added because QRect's right and bottom are inclusive.
    return formSize_.isEmpty() ? formSize_ : QSize(extent.right() + 1, extent.bottom() + 1);
}

void TFormPreview::ShowCurrentItem() {
    // A hidden preview ignores the current item; showEvent catches up once it appears.
    if (isVisible()) ShowItem(FormsPage().CurrentItem());
}

void TFormPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ShowCurrentItem();
}

void TFormPreview::ShowItem(const TItemRef& item) {
    EnsureLayout();
    // The highlight goes to the first control showing this property, or -1 when no control shows
    // it.
    highlighted_ = ControlOfItem(item);
    const auto* property = std::get_if<TFormItem>(&item);
    selectedValue_ = property ? property->Value : nullptr;
    UpdateMenus();
    canvas_->Resize();
    // The sheets holding the control come to the front.
    for (int index = highlighted_; index >= 0; index = layout_.Controls[static_cast<size_t>(index)].Parent) {
        // Every tab sheet on the path from the highlighted control up to the root comes to the
        // front.
        const TLayoutControl& control = layout_.Controls[static_cast<size_t>(index)];
        if (control.Kind == lkTabSheet) shownSheet_[control.Parent] = index;
    }
    UpdateShown();
    if (highlighted_ >= 0) {
        const QRect r = placed_[static_cast<size_t>(highlighted_)].Bounds;
        // ensureVisible takes the control's centre in canvas coordinates with margins of half its
        // zoomed size plus 8, so the whole control scrolls into view where it fits.
        scroll_->ensureVisible(8 + r.center().x() * zoom_ / 100, 8 + r.center().y() * zoom_ / 100,
                               r.width() * zoom_ / 200 + 8, r.height() * zoom_ / 200 + 8);
    }
    canvas_->update();
}

int TFormPreview::ControlAt(QPoint formPoint, int* tab) const {
    *tab = -1;
    // The search runs from last to first, so controls drawn on top win. Tabs are tested before
    // bounds, and controls without texts let the click through to the controls below.
    for (int i = static_cast<int>(placed_.size()) - 1; i >= 0; --i) {
        const TPlaced& placed = placed_[static_cast<size_t>(i)];
        if (!placed.Shown) continue;
        for (size_t t = 0; t < placed.Tabs.size(); ++t)
            if (placed.Tabs[t].contains(formPoint)) {
                *tab = static_cast<int>(t);
                return i;
            }
        if (placed.Bounds.contains(formPoint) && !layout_.Controls[static_cast<size_t>(i)].Texts.empty()) return i;
    }
    return -1;
}

void TFormPreview::Clicked(QPoint canvasPoint) {
    EnsureLayout();
    // Canvas point to form point. For example, (158, 83) at 150 % gives (100, 50).
    const QPoint formPoint = (canvasPoint - QPoint(8, 8)) * 100 / zoom_;
    if (menuControl_ >= 0) {
        // An item of an open drop-down menu, the innermost menu first.
        const TLayoutControl& control = layout_.Controls[static_cast<size_t>(menuControl_)];
        for (auto menu = openMenus_.rbegin(); menu != openMenus_.rend(); ++menu) {
            const TLayoutMenu& shown = control.Menus[static_cast<size_t>(*menu)];
            // The innermost open menu that contains the point takes the click. Whatever is hit
            // inside it, the click never reaches the form below.
            if (!MenuRect(menuControl_, shown).contains(formPoint)) continue;
            for (const TLayoutMenuItem& item : shown.Items) {
                const QRect row = ToQRect(item.Bounds).translated(placed_[static_cast<size_t>(menuControl_)].Bounds.topLeft());
                if (item.Text < 0 || !row.contains(formPoint)) continue;
                const TItemRef clicked = ItemOf(control.Texts[static_cast<size_t>(item.Text)]);
                // A menu item whose text is not a property on the page ends the search without
                // selecting anything.
                if (std::holds_alternative<std::monostate>(clicked)) break;
                highlighted_ = menuControl_;
                emit ItemClicked(clicked);
                ShowItem(clicked);
                return;
            }
            return;
        }
    }
    int tab = -1;
    int index = ControlAt(formPoint, &tab);
    if (index < 0) return;
    // On a page control, the tab index counts the visible child sheets in order. The matching
    // sheet becomes the shown one and the click is treated as a click on it.
    if (tab >= 0 && layout_.Controls[static_cast<size_t>(index)].Kind == lkPageControl) {
        // A tab stands for its sheet.
        int count = 0;
        for (size_t i = 0; i < layout_.Controls.size(); ++i) {
            const TLayoutControl& sheet = layout_.Controls[i];
            if (sheet.Parent != index || sheet.Kind != lkTabSheet || !sheet.Visible) continue;
            if (count++ == tab) {
                shownSheet_[index] = static_cast<int>(i);
                index = static_cast<int>(i);
                break;
            }
        }
        UpdateShown();
    }
    const TLayoutControl& clicked = layout_.Controls[static_cast<size_t>(index)];
    std::vector<const TLayoutText*> texts;
    const QPoint inControl = formPoint - placed_[static_cast<size_t>(index)].Bounds.topLeft();
    // For a main menu, the captions whose widened space contains the click come first; all texts
    // then follow as a fallback.
    for (const TLayoutText& text : clicked.Texts)
        if (clicked.Kind == lkMainMenu && ToQRect(text.Space).adjusted(-M::kMenuBarItemInset, 0, M::kMenuBarItemInset, 0)
                                              .contains(inControl))
            texts.push_back(&text);
    for (const TLayoutText& text : clicked.Texts) texts.push_back(&text);
    // The first text that is a property on the page is highlighted and reported. Unlike a menu
    // click, no ShowItem follows.
    for (const TLayoutText* text : texts) {
        const TItemRef item = ItemOf(*text);
        if (std::holds_alternative<std::monostate>(item)) continue;
        highlighted_ = index;
        canvas_->update();
        emit ItemClicked(item);
        return;
    }
    // When nothing matches, only a repaint happens, so a sheet switched by a tab click still
    // appears.
    canvas_->update();
}

}  // namespace localizer

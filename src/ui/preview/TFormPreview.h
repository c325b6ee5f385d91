#pragma once
// The preview of the form on the "Forms" page: its layout drawn at its bounds in the language
// being translated, controls whose translation does not fit outlined red, the control of the
// selected item highlighted. Clicking a control asks for its first item to be selected.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QRect>
#include <QWidget>

#include "model/layout/TFormLayout.h"
#include "ui/grids/TItemRef.h"

class QComboBox;
class QScrollArea;

namespace localizer {

class FreeTypeTextMeasurer;
class TModuleHelper;
class TItemPage;
class TItemView;
class TLanguageSession;
class TPreviewCanvas;

class TFormPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinZoom = 50;
    static constexpr int kMaxZoom = 400;

    // The session reads the translations of the ancestors and frames the form shows.
    TFormPreview(TLanguageSession& session, TItemView& view, QWidget* parent = nullptr);
    ~TFormPreview() override;

    // Highlights the control of the item on the "Forms" page's current row and shows its tab sheet;
    // while hidden, when it is shown again.
    void ShowCurrentItem();
    void ShowItem(const TItemRef& item);
    // Lays the form out again before the next drawing.
    void Invalidate();

    int Zoom() const { return zoom_; }
    void SetZoom(int percent);

    // What the preview shows, by control name: the layout, the controls outlined red, the
    // highlighted control, the sheet a page control shows.
    const TFormLayout& Layout();
    std::vector<std::string> MarkedControls();
    std::string HighlightedControl();
    std::string ShownSheet(const std::string& pageControl);
    // The first text of a control as the preview draws it (without accelerator marks).
    QString DrawnText(const std::string& control);
    // The canvas and the centre of a control on it (zoomed); a null point when it is not shown.
    QWidget* Canvas() const;
    QPoint ControlCentre(const std::string& name);
    // The centre of a tab of a page or tab control on the canvas; a null point when there is none.
    QPoint TabCentre(const std::string& name, int tab);
    // The message shown instead of the form when it cannot be laid out; empty otherwise.
    QString Problem();

    // A line of text as the last painting drew it, in form pixels (the form's outer frame at 0,0):
    // the text without accelerator marks, where it lies, and the underline of its accelerator.
    struct TPaintedLine {
        std::string Control;
        QString Text;
        QRect Bounds;     // the pen's start to its end, the height of the line
        QRect Underline;  // null without an underlined accelerator
    };
    const std::vector<TPaintedLine>& PaintedLines() const { return painted_; }
    // The drop-down menus shown: the one holding the selected item and those it opens from.
    const std::vector<int>& OpenMenus() const { return openMenus_; }

protected:
    void showEvent(QShowEvent* event) override;

signals:
    // A click on a control whose item the "Forms" page holds.
    void ItemClicked(const localizer::TItemRef& item);

private:
    friend class TPreviewCanvas;
    struct TPlaced {
        QRect Bounds;                // in form pixels, the form's outer frame at 0,0
        std::vector<QRect> Tabs;     // a page control's tabs (one per text of a tab control)
        bool Shown = true;           // visible with its parents and on the shown sheet
        bool Marked = false;
    };

    void EnsureLayout();
    void Rebuild();
    void BuildLayout(const TModuleHelper& module);
    void PlaceControls();
    void UpdateShown();
    void UpdateMenus();
    QSize Extent() const;
    QRect MenuRect(int control, const TLayoutMenu& menu) const;
    int ControlOfItem(const TItemRef& item) const;
    int ControlAt(QPoint formPoint, int* tab) const;
    int IndexOf(const std::string& name) const;
    void Clicked(QPoint canvasPoint);
    TItemRef ItemOf(const TLayoutText& text) const;
    TItemPage& FormsPage() const;

    TLanguageSession& session_;
    TItemView& view_;
    std::unique_ptr<FreeTypeTextMeasurer> measurer_;
    QComboBox* zoomBox_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    TPreviewCanvas* canvas_ = nullptr;

    bool dirty_ = true;
    const void* builtModule_ = nullptr;
    int builtLanguage_ = 0;
    unsigned builtCodePage_ = 0;
    QString problem_;
    TFormLayout layout_;
    std::vector<TPlaced> placed_;
    QSize formSize_;
    int highlighted_ = -1;
    std::map<int, int> shownSheet_;  // page control → its shown tab sheet
    const void* selectedValue_ = nullptr;  // the value of the selected item
    int menuControl_ = -1;                 // the main menu whose drop-downs are open
    int selectedMenuText_ = -1;            // the text of the selected menu item
    std::vector<int> openMenus_;           // outermost first
    std::vector<TPaintedLine> painted_;
    int zoom_ = 100;
};

}  // namespace localizer

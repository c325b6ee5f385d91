#pragma once
// The control classes the layout knows, with what Delphi leaves out of a form file for them
// (their defaults), and the Windows geometry of their parts at 96 pixels per inch.
#include <string_view>

#include "model/layout/TFormLayout.h"

namespace localizer {

struct TControlClass {
    const char* ClassName;
    TControlKind Kind;
    bool AutoSize;   // AutoSize when the form file does not say
    bool Container;  // its children lie in it
};

// The class of a component; null for classes the layout does not know.
const TControlClass* FindControlClass(std::string_view className);

// The geometry of the parts of controls, in pixels.
namespace ControlMetrics {
// A push button's text lies inside its bevel and focus rectangle.
constexpr int kButtonInset = 3;
// Bit and speed buttons: the face's border and the space Windows keeps around glyph and text.
constexpr int kGlyphButtonInset = 4;
constexpr int kStandardGlyph = 18;  // the glyphs of a bit button's Kind
// Check boxes and radio buttons: the box and the gap after it, the focus rectangle after the text.
constexpr int kCheckGlyph = 13;
constexpr int kCheckGap = 4;
constexpr int kCheckFocus = 1;
// A group box's caption is drawn from 8 pixels in, over the frame up to the control's right edge
// (TCustomGroupBox.Paint draws it unclipped on the control's canvas).
constexpr int kGroupCaptionInset = 8;
// Edits: border and margin on each side.
constexpr int kEditInset = 4;
// A combo box's drop-down button.
constexpr int kComboButton = 17;
// List boxes and drop-down lists: border and text margin on each side.
constexpr int kListInset = 3;
constexpr int kScrollBar = 16;
// Header columns (list views) keep 6 pixels on each side; grid cells 2 on the left.
constexpr int kHeaderInset = 6;
constexpr int kGridCellInset = 2;
// Status-bar panels: border and margin on each side; the size grip at the right.
constexpr int kStatusPanelInset = 3;
constexpr int kSizeGrip = 16;
// Menu-bar items keep 6 pixels on each side of their text.
constexpr int kMenuBarItemInset = 6;
// Drop-down menus: the frame, the check-mark column before the texts, the column of sub-menu
// arrows after them, the gap between a text and its shortcut, the height of a separator.
constexpr int kMenuFrame = 3;
constexpr int kMenuTextLeft = 18;
constexpr int kMenuTextRight = 18;
constexpr int kMenuShortCutGap = 12;
constexpr int kMenuSeparator = 9;
// Tabs keep 6 pixels on each side; the display area of a page control lies 4 pixels inside it
// below the tab row.
constexpr int kTabInset = 6;
constexpr int kPageInset = 4;
// A form's title: the icon before, the three caption buttons after it.
constexpr int kTitleIcon = 24;
constexpr int kTitleButtons = 3 * 18 + 8;
}  // namespace ControlMetrics

}  // namespace localizer

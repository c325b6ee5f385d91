#pragma once
// The layout of a form as the program shows it on a screen: each visual control with its class,
// bounds, font and the texts it shows, each text linked to the translatable item it comes from.
// Sizes are screen pixels, after the form is scaled from its PixelsPerInch and auto-sized
// controls have measured their texts.
#include <memory>
#include <string>
#include <vector>

#include "model/layout/ITextMeasurer.h"
#include "model/layout/TLayoutFont.h"

namespace localizer {

class TCHValue;
class TModuleHelper;
class ILayoutSources;

enum class TControlKind {
    lkForm,
    lkLabel,
    lkStaticText,
    lkButton,
    lkBitButton,
    lkSpeedButton,
    lkCheckBox,
    lkRadioButton,
    lkGroupBox,
    lkRadioGroup,
    lkPanel,
    lkEdit,
    lkMemo,
    lkComboBox,
    lkListBox,
    lkPageControl,
    lkTabSheet,
    lkTabControl,
    lkMainMenu,
    lkStatusBar,
    lkListView,
    lkStringGrid,
    lkDBGrid,
    lkToolBar,
    lkToolButton,
    lkFrame,
    lkOther,  // a control of a class not known here: a labelled rectangle
};

struct TLayoutRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool operator==(const TLayoutRect&) const = default;
};

// How a control treats a text wider than its space.
enum class TTextFit {
    tfGrows,        // the control grows or the space follows the text (auto-size, tabs, menus)
    tfScrolls,      // the user scrolls it into view (edits, memos)
    tfClipped,      // cut off where the control ends (buttons, labels without AutoSize)
    tfPartlyHidden, // cut off at the edge of its part of the control (check boxes, captions of
                    // frames and panels, list items, columns, status panels)
};

enum class TTextRole { trCaption, trText, trItem, trTab, trColumn, trPanel, trMenuItem };

struct TLayoutText {
    const TModuleHelper* Module = nullptr;  // the form file the item belongs to
    std::string ItemPath;                    // its item path in that module
    const TCHValue* Value = nullptr;
    TTextRole Role = TTextRole::trCaption;
    int Index = -1;  // the element or collection item, -1 for a single text
    // The space the text has, relative to the control: one line of this width unless WordWrap,
    // then as many lines as the height takes.
    TLayoutRect Space;
    bool WordWrap = false;
    bool Accelerators = true;  // "&" marks an accelerator
    TTextFit Fit = TTextFit::tfClipped;
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TTextAlignment { taLeftJustify, taRightJustify, taCenter };

// An item of a drop-down menu, in its menu's row.
struct TLayoutMenuItem {
    int Text = -1;             // its caption among the control's texts; -1 when it shows none
    TLayoutRect Bounds;        // its row, relative to the control
    bool Separator = false;    // a "-" caption: a line
    bool Checked = false;
    bool Enabled = true;
    bool Default = false;      // drawn bold
    std::u16string ShortCut;   // the text of its shortcut, drawn right-aligned
    int SubMenu = -1;          // the drop-down it opens (an arrow is drawn)
};

// A drop-down menu of a main menu, shown below its caption in the bar or beside the item that
// opens it.
struct TLayoutMenu {
    int Parent = -1;      // the drop-down it opens from; -1 for a menu of the bar
    int Opener = -1;      // the text of the caption or item that opens it
    TLayoutRect Bounds;   // its frame, relative to the control
    int ShortCutRight = 0;  // the right edge of the shortcuts, relative to the control
    std::vector<TLayoutMenuItem> Items;
};

struct TLayoutControl {
    std::string Name;
    std::string ClassName;
    TControlKind Kind = TControlKind::lkOther;
    int Parent = -1;           // index of the parent control; -1 for the form
    TLayoutRect Bounds;        // relative to the parent's client area; the form's is its client area
    TLayoutFont Font;
    TAlign Align = TAlign::alNone;
    bool AnchorRight = false;  // Anchors hold akRight
    bool AnchorBottom = false; // Anchors hold akBottom
    bool AutoSize = false;
    bool WordWrap = false;
    TTextAlignment Alignment = TTextAlignment::taLeftJustify;
    bool Visible = true;
    bool Checked = false;  // a check box or radio button that is checked
    int ItemIndex = -1;    // the checked button of a radio group
    std::vector<TLayoutText> Texts;
    std::vector<TLayoutMenu> Menus;  // a main menu's drop-down menus
};

struct TLayoutOptions {
    bool Translated = true;               // effective values (translations) instead of the originals
    unsigned CodePage = 1252;             // ANSI code page of the texts shown (the language's)
    int ScreenPixelsPerInch = 96;
    // The menu font of the system (Windows 2000 and XP: 8 point Tahoma): menus draw their
    // captions with it, not with the form's font.
    TLayoutFont MenuFont{"Tahoma", -11};
};

struct TFormLayout {
    int PixelsPerInch = 96;  // the form's, as stored
    std::vector<TLayoutControl> Controls;  // the form first, parents before their children
};

// The layout of the module's form with its ancestors and frames; measures auto-sized texts.
TFormLayout BuildFormLayout(const TModuleHelper& module, const ILayoutSources& sources, ITextMeasurer& measurer,
                            const TLayoutOptions& options);

// The text of a menu item's shortcut (a TShortCut: the virtual key, scShift $2000, scCtrl $4000,
// scAlt $8000) as Delphi's ShortCutToText writes it; empty for none.
std::u16string ShortCutText(int shortCut);

// The text shown for a value: the translation where it is translated, when asked; as UTF-16 in
// the code page of the control's font.
std::u16string ShownText(const TLayoutText& text, const TLayoutControl& control, bool translated);

}  // namespace localizer

/*
 * A fixed table of the control classes the layout recognizes, searched by name without regard to
 * case. Each class maps to a control kind, to the AutoSize it has when the form file does not say,
 * and to whether its children lie inside it.
 */
#include "model/layout/ControlClasses.h"

#include "env/AnsiCase.h"

namespace localizer {
namespace {

using enum TControlKind;

// Several classes share one kind: TMaskEdit, TDBEdit and TSpinEdit are laid out as edits, and
// TScrollBox as a panel. Only TLabel and TStaticText default to AutoSize.
const TControlClass kClasses[] = {
    {"TForm", lkForm, false, true},
    {"TLabel", lkLabel, true, false},
    {"TDBText", lkLabel, false, false},
    {"TStaticText", lkStaticText, true, false},
    {"TButton", lkButton, false, false},
    {"TBitBtn", lkBitButton, false, false},
    {"TSpeedButton", lkSpeedButton, false, false},
    {"TCheckBox", lkCheckBox, false, false},
    {"TDBCheckBox", lkCheckBox, false, false},
    {"TRadioButton", lkRadioButton, false, false},
    {"TGroupBox", lkGroupBox, false, true},
    {"TRadioGroup", lkRadioGroup, false, false},
    {"TDBRadioGroup", lkRadioGroup, false, false},
    {"TPanel", lkPanel, false, true},
    {"TEdit", lkEdit, false, false},
    {"TMaskEdit", lkEdit, false, false},
    {"TDBEdit", lkEdit, false, false},
    {"TSpinEdit", lkEdit, false, false},
    {"TMemo", lkMemo, false, false},
    {"TDBMemo", lkMemo, false, false},
    {"TRichEdit", lkMemo, false, false},
    {"TComboBox", lkComboBox, false, false},
    {"TDBComboBox", lkComboBox, false, false},
    {"TListBox", lkListBox, false, false},
    {"TDBListBox", lkListBox, false, false},
    {"TCheckListBox", lkListBox, false, false},
    {"TPageControl", lkPageControl, false, true},
    {"TTabSheet", lkTabSheet, false, true},
    {"TTabControl", lkTabControl, false, true},
    {"TMainMenu", lkMainMenu, false, false},
    {"TStatusBar", lkStatusBar, false, false},
    {"TListView", lkListView, false, false},
    {"TStringGrid", lkStringGrid, false, false},
    {"TDrawGrid", lkStringGrid, false, false},
    {"TDBGrid", lkDBGrid, false, false},
    {"TToolBar", lkToolBar, false, true},
    {"TToolButton", lkToolButton, false, false},
    {"TFrame", lkFrame, false, true},
    {"TScrollBox", lkPanel, false, true},
};

}  // namespace

// A linear search in table order; each name appears once. An unknown class gives null, which
// callers have to handle.
const TControlClass* FindControlClass(std::string_view className) {
    for (const TControlClass& known : kClasses)
        if (SameText(known.ClassName, className)) return &known;
    return nullptr;
}

}  // namespace localizer

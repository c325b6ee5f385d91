// The layout of small forms: classes, bounds, fonts, scaling, auto-size, word wrap, inherited
// forms and frames, and the items the shown texts come from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "env/AnsiCase.h"
#include "model/forms/TModuleHelper.h"
#include "model/layout/FreeTypeTextMeasurer.h"
#include "model/layout/MergedComponent.h"
#include "model/layout/TFormLayout.h"
#include "model/layout/TProjectLayoutSources.h"
#include "model/project/TProjectData.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

// Every character 6 pixels wide, lines 13 high: sizes in the expectations are easy to follow.
class FontScaledMeasurer : public ITextMeasurer {
public:
    // Widths scale with the font's pixel height, which is given as a negative number, so
    // -font.Height is the size. At -11 each character is 6 pixels wide, or 7 in bold. The product
    // is divided by 11 only at the end, so integer division truncates once: "ab" at -13 gives 2 *
    // 6 * 13 / 11 = 156 / 11 = 14.
    int TextWidth(const TLayoutFont& font, std::u16string_view text) override {
        return static_cast<int>(text.size()) * (font.Bold ? 7 : 6) * -font.Height / 11;
    }
    // 13 pixels at height -11, scaled the same way: at -13 it is 169 / 11 = 15.
    int LineHeight(const TLayoutFont& font) override { return 13 * -font.Height / 11; }
};

// Modules read from form texts; ancestors and frames found by name and class.
class Forms : public ILayoutSources {
public:
    // Writes the form text to a file in the temporary directory and reads it back as a module. The
    // module is owned here, and the returned reference stays valid as more modules are added,
    // because each one sits behind its own unique_ptr. The tests rely on this when they compare
    // TLayoutText::Module with these addresses.
    TModuleHelper& Add(const std::string& name, const std::string& text) {
        const std::string file = dir_.File(name);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the module reads the file. Binary mode keeps each "\n" exactly as written.
        std::ofstream(file, std::ios::binary) << text;
        modules_.push_back(std::make_unique<TModuleHelper>(file, nullptr, false));
        return *modules_.back();
    }
    // The module's AncestorFileName is a bare name, so it is turned into a temporary-directory
    // path before comparing it with each FileName. An empty name finds nothing, so a module
    // without an ancestor gets nullptr.
    const TModuleHelper* Ancestor(const TModuleHelper& module) const override {
        for (const auto& m : modules_)
            if (!module.AncestorFileName.empty() && m->FileName == dir_.File(module.AncestorFileName)) return m.get();
        return nullptr;
    }
    // Returns the first module whose root class name matches by SameText, or nullptr if none does.
    const TModuleHelper* FormOfClass(std::string_view className) const override {
        for (const auto& m : modules_)
            if (SameText(m->Root->ClassName, className)) return m.get();
        return nullptr;
    }

private:
    // Declared before modules_, so it is destroyed after them.
    testing::TempDir dir_;
    // Modules in the order they were added; the lookups above return the first match.
    std::vector<std::unique_ptr<TModuleHelper>> modules_;
};

// Returns the first control with that name, and throws rather than returning nothing so a test
// fails with the name. Names can repeat, as "Go" does in two frames; that test therefore walks
// Controls itself.
const TLayoutControl& Control(const TFormLayout& layout, const std::string& name) {
    for (const TLayoutControl& control : layout.Controls)
        if (control.Name == name) return control;
    throw std::runtime_error("no control " + name);
}

// Wraps the body in a form at 96 pixels per inch with a 400 by 300 client area, the size the
// expected bounds build on. The header's properties go in before PixelsPerInch.
std::string Form(const std::string& body, const std::string& header = "") {
    return "object Form1: TForm1\n  Left = 10\n  Top = 10\n  ClientWidth = 400\n  ClientHeight = 300\n" + header +
           "  PixelsPerInch = 96\n" + body + "end\n";
}

// One control class, with the layout expected for it when it is the only control on a Form() at
// the scaled measurer's default sizes.
struct ClassCase {
    const char* Object;  // the object in the form
    TControlKind Kind;
    // Bounds after layout. Auto-sized classes are measured anew: the label '&Name:' draws 5
    // characters, so it is 5 * 6 = 30 wide and 13 high.
    TLayoutRect Bounds;
    const char* ItemPath;  // of the first text; "" when it shows none
    // How the text fits its space.
    TTextFit Fit;
    // Left offset and width of the space the first text gets inside the control. For example a
    // 75-wide button keeps 3 on each side, giving 3 and 69.
    int SpaceLeft;
    int SpaceWidth;
};

// The right-justified label keeps its right edge at 100 + 50 and shrinks to 18, so its left is
// 132. The word-wrapped label keeps its width of 50: "one two" is 42 wide, "three" goes alone
// because "three four" would be 60, and "four" alone again, so 3 lines of 13 make 39. An unknown
// class falls back to lkOther and grows within its whole width.
TEST(FormLayout, KnowsTheClassesAndTheSpaceOfTheirTexts) {
    const ClassCase cases[] = {
        {"object C: TLabel\n Left = 8\n Top = 4\n Width = 99\n Height = 99\n Caption = '&Name:'\n end\n",
         TControlKind::lkLabel, {8, 4, 30, 13}, "C.Caption", TTextFit::tfGrows, 0, 30},
        {"object C: TLabel\n Left = 8\n Top = 4\n Width = 50\n Height = 13\n AutoSize = False\n Caption = 'x'\n end\n",
         TControlKind::lkLabel, {8, 4, 50, 13}, "C.Caption", TTextFit::tfClipped, 0, 50},
        {"object C: TLabel\n Left = 100\n Top = 4\n Width = 50\n Height = 13\n Alignment = taRightJustify\n"
         " Caption = 'abc'\n end\n",
         TControlKind::lkLabel, {132, 4, 18, 13}, "C.Caption", TTextFit::tfGrows, 0, 18},
        {"object C: TLabel\n Left = 0\n Top = 0\n Width = 50\n Height = 13\n WordWrap = True\n"
         " Caption = 'one two three four'\n end\n",
         TControlKind::lkLabel, {0, 0, 50, 39}, "C.Caption", TTextFit::tfClipped, 0, 50},
        {"object C: TStaticText\n Left = 0\n Top = 0\n Width = 9\n Height = 17\n Caption = 'ab'\n end\n",
         TControlKind::lkStaticText, {0, 0, 12, 13}, "C.Caption", TTextFit::tfGrows, 0, 12},
        {"object C: TButton\n Left = 1\n Top = 2\n Width = 75\n Height = 25\n Caption = 'OK'\n end\n",
         TControlKind::lkButton, {1, 2, 75, 25}, "C.Caption", TTextFit::tfClipped, 3, 69},
        {"object C: TBitBtn\n Left = 1\n Top = 2\n Width = 75\n Height = 25\n Caption = 'OK'\n Kind = bkOK\n end\n",
         TControlKind::lkBitButton, {1, 2, 75, 25}, "C.Caption", TTextFit::tfClipped, 26, 45},
        {"object C: TSpeedButton\n Left = 1\n Top = 2\n Width = 75\n Height = 25\n Caption = 'OK'\n end\n",
         TControlKind::lkSpeedButton, {1, 2, 75, 25}, "C.Caption", TTextFit::tfClipped, 4, 67},
        {"object C: TCheckBox\n Left = 8\n Top = 8\n Width = 97\n Height = 17\n Caption = 'Box'\n end\n",
         TControlKind::lkCheckBox, {8, 8, 97, 17}, "C.Caption", TTextFit::tfPartlyHidden, 17, 79},
        {"object C: TRadioButton\n Left = 8\n Top = 8\n Width = 97\n Height = 17\n Alignment = taLeftJustify\n"
         " Caption = 'Box'\n end\n",
         TControlKind::lkRadioButton, {8, 8, 97, 17}, "C.Caption", TTextFit::tfPartlyHidden, 0, 79},
        {"object C: TGroupBox\n Left = 8\n Top = 8\n Width = 185\n Height = 105\n Caption = 'Group'\n end\n",
         TControlKind::lkGroupBox, {8, 8, 185, 105}, "C.Caption", TTextFit::tfPartlyHidden, 8, 177},
        {"object C: TRadioGroup\n Left = 0\n Top = 0\n Width = 210\n Height = 100\n Columns = 2\n"
         " Items.Strings = (\n 'a'\n 'b'\n 'c')\n end\n",
         TControlKind::lkRadioGroup, {0, 0, 210, 100}, "C.Items.Strings[0]", TTextFit::tfPartlyHidden, 25, 82},
        {"object C: TPanel\n Left = 0\n Top = 0\n Width = 100\n Height = 41\n BevelInner = bvLowered\n"
         " BorderWidth = 3\n Caption = 'P'\n end\n",
         TControlKind::lkPanel, {0, 0, 100, 41}, "C.Caption", TTextFit::tfPartlyHidden, 5, 90},
        {"object C: TEdit\n Left = 0\n Top = 0\n Width = 121\n Height = 21\n Text = 'e'\n end\n",
         TControlKind::lkEdit, {0, 0, 121, 21}, "C.Text", TTextFit::tfScrolls, 4, 113},
        {"object C: TMemo\n Left = 0\n Top = 0\n Width = 185\n Height = 89\n Lines.Strings = (\n 'x'\n 'y')\n end\n",
         TControlKind::lkMemo, {0, 0, 185, 89}, "C.Lines.Strings[0]", TTextFit::tfScrolls, 4, 177},
        {"object C: TComboBox\n Left = 0\n Top = 0\n Width = 145\n Height = 21\n Style = csDropDownList\n"
         " Items.Strings = (\n 'x')\n end\n",
         TControlKind::lkComboBox, {0, 0, 145, 21}, "C.Items.Strings[0]", TTextFit::tfPartlyHidden, 3, 139},
        {"object C: TListBox\n Left = 0\n Top = 0\n Width = 121\n Height = 30\n Items.Strings = (\n 'a'\n 'b'\n 'c')\n end\n",
         TControlKind::lkListBox, {0, 0, 121, 30}, "C.Items.Strings[0]", TTextFit::tfPartlyHidden, 3, 99},
        {"object C: TTabControl\n Left = 0\n Top = 0\n Width = 289\n Height = 193\n Tabs.Strings = (\n 'One')\n end\n",
         TControlKind::lkTabControl, {0, 0, 289, 193}, "C.Tabs.Strings[0]", TTextFit::tfGrows, 6, 0},
        {"object C: TStatusBar\n Left = 0\n Top = 281\n Width = 400\n Height = 19\n Panels = <\n item\n"
         " Text = 'Ready'\n Width = 100\n end\n item\n Text = 'Rest'\n Width = 50\n end>\n SimplePanel = False\n end\n",
         TControlKind::lkStatusBar, {0, 281, 400, 19}, "C.Panels[0].Text", TTextFit::tfPartlyHidden, 3, 94},
        {"object C: TListView\n Left = 0\n Top = 0\n Width = 250\n Height = 150\n Columns = <\n item\n"
         " Caption = 'Name'\n Width = 80\n end>\n end\n",
         TControlKind::lkListView, {0, 0, 250, 150}, "C.Columns[0].Caption", TTextFit::tfPartlyHidden, 6, 68},
        {"object C: TStringGrid\n Left = 0\n Top = 0\n Width = 320\n Height = 120\n end\n",
         TControlKind::lkStringGrid, {0, 0, 320, 120}, "", TTextFit::tfGrows, 0, 0},
        {"object C: TThirdPartyGauge\n Left = 5\n Top = 6\n Width = 70\n Height = 20\n Caption = 'G'\n end\n",
         TControlKind::lkOther, {5, 6, 70, 20}, "C.Caption", TTextFit::tfGrows, 0, 70},
    };
    FontScaledMeasurer measurer;
    // Each case gets its own Forms, so modules from earlier cases can't match.
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.Object);
        Forms forms;
        const TModuleHelper& module = forms.Add("Form1.dfm", Form(c.Object));
        // Empty options: the defaults that the options test changes.
        const TFormLayout layout = BuildFormLayout(module, forms, measurer, {});
        const TLayoutControl& control = Control(layout, "C");
        EXPECT_EQ(control.Kind, c.Kind);
        EXPECT_EQ(control.Bounds, c.Bounds);
        // Parent is an index into Controls; the form itself is entry 0.
        EXPECT_EQ(control.Parent, 0);
        // An empty item path means the class shows no text, so there is nothing more to check.
        if (!*c.ItemPath) {
            EXPECT_TRUE(control.Texts.empty());
            continue;
        }
        ASSERT_FALSE(control.Texts.empty());
        const TLayoutText& text = control.Texts.front();
        EXPECT_EQ(text.ItemPath, c.ItemPath);
        EXPECT_EQ(text.Module, &module);
        // The text points at the very value object in the module, found by the same path.
        EXPECT_EQ(text.Value, module.Root->FindValue(c.ItemPath));
        EXPECT_EQ(text.Fit, c.Fit);
        EXPECT_EQ(text.Space.Left, c.SpaceLeft);
        EXPECT_EQ(text.Space.Width, c.SpaceWidth);
    }
}

// Non-visual components such as the timer get no control. The menu bar becomes one control holding
// the texts of all its items, while the '-' separator adds none.
TEST(FormLayout, ListsTheNonVisualAndMenusApart) {
    Forms forms;
    const TModuleHelper& module = forms.Add(
        "Form1.dfm", Form("object Menu: TMainMenu\n Left = 8\n Top = 8\n object FileItem: TMenuItem\n"
                          " Caption = '&File'\n object OpenItem: TMenuItem\n Caption = '&Open'\n end\n"
                          " object Sep: TMenuItem\n Caption = '-'\n end\n end\n"
                          " object EditItem: TMenuItem\n Caption = '&Edit'\n end\n end\n"
                          "object Timer1: TTimer\n Left = 40\n Top = 8\n end\n",
                          "  Caption = 'Main'\n  Menu = Menu\n"));
    FontScaledMeasurer measurer;
    const TFormLayout layout = BuildFormLayout(module, forms, measurer, {});
    ASSERT_EQ(layout.Controls.size(), 2u);  // the form and its menu bar; no timer
    const TLayoutControl& menu = Control(layout, "Menu");
    ASSERT_EQ(menu.Texts.size(), 3u);
    EXPECT_EQ(menu.Texts[0].ItemPath, "FileItem.Caption");
    // "&File" draws 4 characters (24 pixels) with 6 on each side, on the bar's 19 rows, so the
    // next bar item starts at 36 and its text starts at 36 + 6.
    EXPECT_EQ(menu.Texts[0].Space, (TLayoutRect{6, 0, 24, 19}));
    EXPECT_EQ(menu.Texts[1].ItemPath, "OpenItem.Caption");
    EXPECT_EQ(menu.Texts[2].ItemPath, "EditItem.Caption");
    EXPECT_EQ(menu.Texts[2].Space.Left, 36 + 6);
    EXPECT_EQ(layout.Controls[0].Texts.at(0).ItemPath, "Form1.Caption");
    EXPECT_FALSE(layout.Controls[0].Texts.at(0).Accelerators);  // a title bar draws "&" as it is
    EXPECT_TRUE(menu.Texts[0].Accelerators);
}

// Drop-down menus one item under the other, in the menu font, as wide as the widest caption and
// shortcut; separators low, sub-menus beside the item that opens them.
TEST(FormLayout, LaysOutTheDropDownMenus) {
    // ShortCut 16463 is 0x4000 | 0x4F, which the shortcut test shows as Ctrl with 'O'.
    Forms forms;
    const TModuleHelper& module = forms.Add(
        "Form1.dfm",
        Form("object Menu: TMainMenu\n object FileItem: TMenuItem\n Caption = '&File'\n"
             " object OpenItem: TMenuItem\n Caption = '&Open'\n ShortCut = 16463\n end\n"
             " object Sep: TMenuItem\n Caption = '-'\n end\n"
             " object RecentItem: TMenuItem\n Caption = '&Recent'\n"
             "  object FirstItem: TMenuItem\n Caption = 'a.txt'\n end\n end\n"
             " object HiddenItem: TMenuItem\n Caption = 'Hidden'\n Visible = False\n end\n"
             " object ExitItem: TMenuItem\n Caption = 'E&xit'\n Enabled = False\n Checked = True\n end\n end\n end\n",
             "  Font.Name = 'Arial'\n  Font.Height = -22\n  Menu = Menu\n"));
    FontScaledMeasurer measurer;
    const TFormLayout layout = BuildFormLayout(module, forms, measurer, {});
    const TLayoutControl& menu = Control(layout, "Menu");
    // Only the menu is laid out in the menu font; the form's Arial -22 has no effect on it.
    EXPECT_EQ(menu.Font.Name, "Tahoma");  // the menu font, not the form's
    EXPECT_EQ(menu.Font.Height, -11);
    // Two drop-downs: File, and Recent opened from it.
    ASSERT_EQ(menu.Menus.size(), 2u);
    const TLayoutMenu& file = menu.Menus[0];
    // Parent -1 marks a drop-down opened from the bar; Opener and Items[].Text are indexes into
    // menu.Texts.
    EXPECT_EQ(file.Parent, -1);
    EXPECT_EQ(menu.Texts[static_cast<size_t>(file.Opener)].ItemPath, "FileItem.Caption");
    // Items 18 high (the bar's 19 less one), the separator 9, in a frame of 3; the texts 36 wide
    // ("Recent"), the shortcut ("Ctrl+O") 36, the columns of check marks and arrows 18 each.
    EXPECT_EQ(file.Bounds, (TLayoutRect{0, 19, 3 + 18 + 36 + 12 + 36 + 18 + 3, 3 + 18 + 9 + 18 + 18 + 3}));
    // The shortcut column ends after the frame, the check column, the text, a gap of 12 and the
    // shortcut, giving 105.
    EXPECT_EQ(file.ShortCutRight, 3 + 18 + 36 + 12 + 36);
    // Four items remain: Open, the separator, Recent and Exit.
    ASSERT_EQ(file.Items.size(), 4u);  // the hidden item is left out
    EXPECT_EQ(menu.Texts[static_cast<size_t>(file.Items[0].Text)].ItemPath, "OpenItem.Caption");
    // The text starts after the frame and the check column (3 + 18 = 21) and below the bar and the
    // frame (19 + 3 = 22).
    EXPECT_EQ(menu.Texts[static_cast<size_t>(file.Items[0].Text)].Space, (TLayoutRect{21, 22, 36, 18}));
    EXPECT_EQ(menu.Texts[static_cast<size_t>(file.Items[0].Text)].Fit, TTextFit::tfGrows);
    EXPECT_EQ(file.Items[0].ShortCut, u"Ctrl+O");
    // Items fill the drop-down inside its frame: 126 - 2 * 3 = 120.
    EXPECT_EQ(file.Items[0].Bounds, (TLayoutRect{3, 22, 120, 18}));
    EXPECT_TRUE(file.Items[1].Separator);
    // A separator has no text, so its index is -1. It starts right under Open at 22 + 18 = 40.
    EXPECT_EQ(file.Items[1].Text, -1);
    EXPECT_EQ(file.Items[1].Bounds, (TLayoutRect{3, 40, 120, 9}));
    EXPECT_EQ(file.Items[2].SubMenu, 1);
    EXPECT_TRUE(file.Items[3].Checked);
    EXPECT_FALSE(file.Items[3].Enabled);
    const TLayoutMenu& recent = menu.Menus[1];
    EXPECT_EQ(recent.Parent, 0);
    EXPECT_EQ(recent.Opener, file.Items[2].Text);
    // The sub-menu overlaps its parent's right frame by 3, and its first item lines up with the
    // item that opens it.
    EXPECT_EQ(recent.Bounds.Left, file.Bounds.Right() - 3);
    EXPECT_EQ(recent.Bounds.Top, file.Items[2].Bounds.Top - 3);
    ASSERT_EQ(recent.Items.size(), 1u);
    EXPECT_EQ(menu.Texts[static_cast<size_t>(recent.Items[0].Text)].ItemPath, "FirstItem.Caption");
}

// A check box counts as checked from Checked = True or State = cbChecked, but not from cbGrayed. A
// radio group without ItemIndex gets -1.
TEST(FormLayout, KnowsWhatIsChecked) {
    Forms forms;
    const TModuleHelper& module = forms.Add(
        "Form1.dfm", Form("object A: TCheckBox\n Checked = True\n end\n"
                          "object B: TCheckBox\n State = cbChecked\n end\n"
                          "object C: TCheckBox\n State = cbGrayed\n end\n"
                          "object D: TRadioButton\n Checked = True\n end\n"
                          "object E: TRadioGroup\n ItemIndex = 1\n Items.Strings = (\n 'a'\n 'b')\n end\n"
                          "object F: TRadioGroup\n Items.Strings = (\n 'a')\n end\n"));
    FontScaledMeasurer measurer;
    const TFormLayout layout = BuildFormLayout(module, forms, measurer, {});
    EXPECT_TRUE(Control(layout, "A").Checked);
    EXPECT_TRUE(Control(layout, "B").Checked);
    EXPECT_FALSE(Control(layout, "C").Checked);
    EXPECT_TRUE(Control(layout, "D").Checked);
    EXPECT_EQ(Control(layout, "E").ItemIndex, 1);
    EXPECT_EQ(Control(layout, "F").ItemIndex, -1);
}

// The low byte is the key; 0x2000 adds Shift, 0x4000 Ctrl and 0x8000 Alt, written in the order
// Shift, Ctrl, Alt. Zero gives empty text, and so does a key without a name, even with Ctrl held.
TEST(FormLayout, WritesShortCutsAsDelphiDoes) {
    const std::pair<int, std::u16string> cases[] = {
        {16463, u"Ctrl+O"},         {0x70, u"F1"},      {0x87, u"F24"},   {0x2000 | 0x2E, u"Shift+Del"},
        {0xC000 | 'S', u"Ctrl+Alt+S"}, {0x6000 | 'Z', u"Shift+Ctrl+Z"}, {0x0D, u"Enter"}, {0x8000 | 0x08, u"Alt+BkSp"},
        {0x4000 | 0x21, u"Ctrl+PgUp"}, {0x65, u"5"},     {0, u""},         {0x4000 | 0xFF, u""},
    };
    for (const auto& [shortCut, text] : cases) EXPECT_EQ(ShortCutText(shortCut), text) << shortCut;
}

// The factor is 96 / 120 = 4 / 5. The client area goes from 500 by 375 to 400 by 300. The button's
// edges are scaled one by one: left 11 becomes 8.8 and then 9, and right 105 becomes 84, giving
// width 75; top 11 becomes 9 and bottom 42 becomes 33.6 and then 34, giving height 25.
TEST(FormLayout, ScalesFormsOfOtherPixelsPerInch) {
    // Designed with large fonts (120): shown at 96, edges and fonts scale by 4/5.
    Forms forms;
    const TModuleHelper& module = forms.Add(
        "Form1.dfm",
        "object Form1: TForm1\n  ClientWidth = 500\n  ClientHeight = 375\n  Font.Charset = DEFAULT_CHARSET\n"
        "  Font.Height = -13\n  Font.Name = 'Tahoma'\n  Font.Style = [fsBold]\n  PixelsPerInch = 120\n"
        "  object B: TButton\n Left = 11\n Top = 11\n Width = 94\n Height = 31\n Caption = 'x'\n end\n"
        "  object L: TLabel\n Left = 10\n Top = 50\n Width = 30\n Height = 16\n Font.Height = -16\n"
        " Font.Name = 'Arial'\n ParentFont = False\n Caption = 'ab'\n end\nend\n");
    FontScaledMeasurer measurer;
    const TFormLayout layout = BuildFormLayout(module, forms, measurer, {});
    EXPECT_EQ(layout.PixelsPerInch, 120);
    EXPECT_EQ(layout.Controls[0].Bounds, (TLayoutRect{0, 0, 400, 300}));
    EXPECT_EQ(layout.Controls[0].Font.Height, -11);  // 10 pt at 96: 8 pt, 11 px
    EXPECT_TRUE(layout.Controls[0].Font.Bold);
    EXPECT_EQ(layout.Controls[0].Font.Name, "Tahoma");
    // Left 11 -> 9, right edge 105 -> 84.
    EXPECT_EQ(Control(layout, "B").Bounds, (TLayoutRect{9, 9, 75, 25}));
    EXPECT_EQ(Control(layout, "B").Font, layout.Controls[0].Font);  // ParentFont
    // The label has its own font: -16 becomes -13, and it is not bold. Auto-sized "ab" at -13 is
    // 14 wide and 15 high, placed at 10 * 4 / 5 = 8 and 50 * 4 / 5 = 40.
    const TLayoutControl& label = Control(layout, "L");
    EXPECT_EQ(label.Font.Name, "Arial");
    EXPECT_EQ(label.Font.Height, -13);  // 12 pt -> 10 pt
    EXPECT_FALSE(label.Font.Bold);
    EXPECT_EQ(label.Bounds, (TLayoutRect{8, 40, 12 * 13 / 11, 13 * 13 / 11}));

    // The same form not scaled (Scaled = False) keeps its sizes.
    Forms unscaled;
    // With Scaled = False the edges stay as written even though PixelsPerInch differs.
    const TModuleHelper& same = unscaled.Add(
        "Form1.dfm", "object Form1: TForm1\n ClientWidth = 500\n ClientHeight = 375\n Scaled = False\n"
                     " PixelsPerInch = 120\n object B: TButton\n Left = 11\n Top = 11\n Width = 94\n Height = 31\n end\nend\n");
    const TFormLayout kept = BuildFormLayout(same, unscaled, measurer, {});
    EXPECT_EQ(Control(kept, "B").Bounds, (TLayoutRect{11, 11, 94, 31}));
}

// The top panel spans the width at its own height of 41. The status bar has no Align yet sits at
// the bottom, at 300 - 19 = 281. The page control fills the rest, 300 - 41 - 19 = 240. The sheet
// is inset 4 at the sides and bottom and 24 at the top: 392 by 212.
TEST(FormLayout, AlignsControlsAndPlacesTabSheets) {
    Forms forms;
    const TModuleHelper& module = forms.Add(
        "Form1.dfm",
        Form("object Top: TPanel\n Left = 5\n Top = 5\n Width = 10\n Height = 41\n Align = alTop\n end\n"
             "object Status: TStatusBar\n Left = 0\n Top = 0\n Width = 10\n Height = 19\n SimplePanel = True\n"
             " SimpleText = 'Ready'\n end\n"
             "object Pages: TPageControl\n Left = 0\n Top = 0\n Width = 10\n Height = 10\n Align = alClient\n"
             " TabWidth = 60\n object Sheet: TTabSheet\n Caption = 'General'\n"
             "  object Inner: TButton\n Left = 4\n Top = 4\n Width = 75\n Height = 25\n end\n end\n end\n"));
    FontScaledMeasurer measurer;
    const TFormLayout layout = BuildFormLayout(module, forms, measurer, {});
    EXPECT_EQ(Control(layout, "Top").Bounds, (TLayoutRect{0, 0, 400, 41}));
    EXPECT_EQ(Control(layout, "Status").Bounds, (TLayoutRect{0, 281, 400, 19}));  // aligned to the bottom
    EXPECT_EQ(Control(layout, "Status").Texts.at(0).ItemPath, "Status.SimpleText");
    EXPECT_EQ(Control(layout, "Pages").Bounds, (TLayoutRect{0, 41, 400, 240}));
    const TLayoutControl& sheet = Control(layout, "Sheet");
    EXPECT_EQ(sheet.Bounds, (TLayoutRect{4, 24, 392, 212}));
    EXPECT_EQ(sheet.Texts.at(0).Fit, TTextFit::tfPartlyHidden);
    // The tab is fixed at TabWidth 60, and its caption gets 60 - 12 = 48. The 7 characters of
    // "General" measure 42 and fit in that, yet the text is still judged partly hidden.
    EXPECT_EQ(sheet.Texts.at(0).Space.Width, 48);
    const TLayoutControl& inner = Control(layout, "Inner");
    EXPECT_EQ(&layout.Controls[inner.Parent], &sheet);
}

TEST(FormLayout, MergesAncestorsAndFrames) {
    Forms forms;
    const TModuleHelper& base =
        forms.Add("Base.dfm", Form("object OkButton: TButton\n Left = 8\n Top = 8\n Width = 75\n Height = 25\n"
                                   " Caption = 'OK'\n end\n"
                                   "object Note: TLabel\n Left = 8\n Top = 40\n Width = 20\n Height = 13\n"
                                   " Caption = 'Base note'\n end\n",
                                   "  Caption = 'Base'\n"));
    const TModuleHelper& frame = forms.Add(
        "Frame1.dfm", "object Frame1: TFrame1\n Left = 0\n Top = 0\n Width = 200\n Height = 60\n"
                      " object Title: TLabel\n Left = 4\n Top = 4\n Width = 30\n Height = 13\n Caption = 'Frame title'\n end\n"
                      " object Go: TButton\n Left = 4\n Top = 24\n Width = 75\n Height = 25\n Caption = 'Go'\n end\nend\n");
    // Add returns a mutable module here so its ancestor's file name can be set below, before the
    // layout looks it up through Ancestor().
    TModuleHelper& derived = forms.Add(
        "Derived.dfm",
        "inherited Form2: TForm2\n Caption = 'Derived'\n PixelsPerInch = 96\n"
        " inherited OkButton: TButton\n Width = 90\n end\n"
        " inline FrameA: TFrame1\n Left = 10\n Top = 100\n inherited Go: TButton\n Caption = 'Go A'\n end\n end\n"
        " inline FrameB: TFrame1\n Left = 10\n Top = 170\n end\nend\n");
    derived.AncestorFileName = "Base.dfm";
    FontScaledMeasurer measurer;
    const TFormLayout layout = BuildFormLayout(derived, forms, measurer, {});

    // The derived form sets no ClientWidth, so the ancestor's 400 is used, while its caption item
    // is the derived module's own.
    EXPECT_EQ(layout.Controls[0].Bounds.Width, 400);  // the ancestor's client size
    EXPECT_EQ(layout.Controls[0].Texts.at(0).Module, &derived);
    const TLayoutControl& ok = Control(layout, "OkButton");
    // Values merge property by property: the bounds take the derived Width, and the caption stays
    // the base module's item, which is where a translation of it belongs.
    EXPECT_EQ(ok.Bounds, (TLayoutRect{8, 8, 90, 25}));  // the width the derived form gives
    EXPECT_EQ(ok.Texts.at(0).Module, &base);             // the caption the ancestor's
    EXPECT_EQ(ok.Texts.at(0).ItemPath, "OkButton.Caption");
    EXPECT_EQ(Control(layout, "Note").Texts.at(0).Module, &base);

    const TLayoutControl& frameA = Control(layout, "FrameA");
    EXPECT_EQ(frameA.Kind, TControlKind::lkFrame);
    // An inline frame takes its position from the form and its size of 200 by 60 from the frame's
    // own module.
    EXPECT_EQ(frameA.Bounds, (TLayoutRect{10, 100, 200, 60}));
    std::map<std::string, std::pair<const TModuleHelper*, std::string>> goTexts;
    // Both frames contain a "Go", so Control() would find only the first; the texts are gathered
    // by the name of each Go's parent.
    for (size_t i = 0; i < layout.Controls.size(); ++i) {
        const TLayoutControl& control = layout.Controls[i];
        if (control.Name != "Go") continue;
        goTexts[layout.Controls[control.Parent].Name] = {control.Texts.at(0).Module, control.Texts.at(0).ItemPath};
    }
    ASSERT_EQ(goTexts.size(), 2u);
    EXPECT_EQ(goTexts["FrameA"].first, &derived);
    // An overridden item lives in the derived module under a path that starts with the frame's
    // name. The other frame keeps the frame module's plain path.
    EXPECT_EQ(goTexts["FrameA"].second, "FrameA.Go.Caption");
    EXPECT_EQ(goTexts["FrameB"].first, &frame);
    EXPECT_EQ(goTexts["FrameB"].second, "Go.Caption");
}

TEST(FormLayout, UsesTranslationsAndTheLanguagesCodePage) {
    Forms forms;
    TModuleHelper& module = forms.Add(
        "Form1.dfm", Form("object L: TLabel\n Left = 0\n Top = 0\n Width = 20\n Height = 13\n Caption = 'Save'\n end\n"
                          "object R: TLabel\n Left = 0\n Top = 20\n Width = 20\n Height = 13\n Font.Charset = RUSSIAN_CHARSET\n"
                          " Caption = 'x'\n end\n"));
    // The translated caption and width are set directly on the items, so the layout can pick them
    // up.
    TCHValue* caption = module.Root->FindValue("L.Caption");
    caption->SetTranslation("&Speichern");
    caption->SetState(1);
    module.Root->FindValue("L.Width")->SetTranslation("70");
    module.Root->FindValue("L.Width")->SetState(1);
    FontScaledMeasurer measurer;
    TLayoutOptions options;
    options.CodePage = 1250;
    const TFormLayout translated = BuildFormLayout(module, forms, measurer, options);
    // The label auto-sizes, so its width follows the 9 drawn characters of "&Speichern" (54), not
    // the translated Width of 70.
    EXPECT_EQ(Control(translated, "L").Bounds.Width, 9 * 6);
    // With true, ShownText gives the text as stored, with its accelerator mark.
    EXPECT_EQ(ShownText(Control(translated, "L").Texts[0], Control(translated, "L"), true), u"&Speichern");
    // The option's code page goes to fonts of the default charset, while RUSSIAN_CHARSET gives its
    // own 1251.
    EXPECT_EQ(Control(translated, "L").Font.CodePage, 1250u);
    EXPECT_EQ(Control(translated, "R").Font.CodePage, 1251u);
    // Translated = false lays out the original values: "Save" is 4 * 6 = 24.
    options.Translated = false;
    const TFormLayout original = BuildFormLayout(module, forms, measurer, options);
    EXPECT_EQ(Control(original, "L").Bounds.Width, 4 * 6);
}

TEST(FormLayout, MeasuresWithTheFontsOfWindows) {
    // Auto-sized labels measured with the real fonts: 8 pt MS Sans Serif and Tahoma.
    Forms forms;
    const TModuleHelper& module = forms.Add(
        "Form1.dfm",
        Form("object A: TLabel\n Left = 0\n Top = 0\n Width = 5\n Height = 5\n Caption = '&\xDC" "bernehmen'\n end\n"
             "object B: TLabel\n Left = 0\n Top = 20\n Width = 5\n Height = 5\n Font.Charset = DEFAULT_CHARSET\n"
             " Font.Height = -11\n Font.Name = 'Tahoma'\n Font.Style = []\n ParentFont = False\n"
             " Caption = '\xDC" "bernehmen'\n end\n"));
    // The real measurer, with the fonts that the DrawnText tests look up.
    FreeTypeTextMeasurer measurer;
    const TFormLayout layout = BuildFormLayout(module, forms, measurer, {});
    // The widths and heights the Windows GDI of Wine gives (tools/textextent).
    EXPECT_EQ(Control(layout, "A").Bounds, (TLayoutRect{0, 0, 61, 13}));
    EXPECT_EQ(Control(layout, "B").Bounds, (TLayoutRect{0, 20, 68, 13}));
}

// The class must match the whole declared name, compared case-insensitively. Spaces around "=" and
// the parentheses are allowed, and a unit prefix is dropped from the ancestor. A declaration that
// is not a class gives "".
TEST(FormLayout, FindsTheAncestorThatTheUnitDeclares) {
    EXPECT_EQ(DeclaredAncestorClass("type\r\n  TForm2 = class(TForm1)\r\n", "TForm2"), "TForm1");
    EXPECT_EQ(DeclaredAncestorClass("TForm2=class ( Base.TBaseForm )", "tform2"), "TBaseForm");
    EXPECT_EQ(DeclaredAncestorClass("TMyForm2 = class(TForm1)", "TForm2"), "");
    EXPECT_EQ(DeclaredAncestorClass("TForm2 = record end", "TForm2"), "");
}

}  // namespace
}  // namespace localizer

namespace localizer {
namespace {

// The demo project: its order dialog inherits the base dialog, as its settings file says.
TEST(ProjectLayoutSources, LaysOutTheDemosInheritedDialogWithItsAncestor) {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    // The demo is copied into a temporary directory, and the project is opened from the copy.
    std::filesystem::copy(LOCALIZER_SOURCE_DIR "/examples/DemoApp", dir.Path(), std::filesystem::copy_options::recursive);
    TProjectData project;
    project.Open(dir.File("DemoApp.dpr"), true);
    // The layout sources come from the opened project instead of the test's Forms.
    const TProjectLayoutSources sources(project);
    const TModuleHelper* order = project.FindModule("OrderDlg.dfm");
    const TModuleHelper* base = project.FindModule("BaseDlg.dfm");
    ASSERT_TRUE(order && base);
    EXPECT_EQ(sources.Ancestor(*order), base);
    EXPECT_EQ(sources.Ancestor(*base), nullptr);
    // Class names are found regardless of case.
    EXPECT_EQ(sources.FormOfClass("tbasedialog"), base);

    FontScaledMeasurer measurer;
    const TFormLayout layout = BuildFormLayout(*order, sources, measurer, {});
    // The order dialog is 416 wide, a width taken from the demo's form files.
    EXPECT_EQ(layout.Controls[0].Bounds.Width, 416);
    const TLayoutControl& ok = Control(layout, "OkButton");
    EXPECT_EQ(ok.Kind, TControlKind::lkButton);
    EXPECT_GT(ok.Bounds.Width, 0);
    ASSERT_EQ(ok.Texts.size(), 1u);
    // As with the merged ancestors above, the inherited button's caption is the base dialog's
    // item. A control the order dialog adds itself has its text in the order module.
    EXPECT_EQ(ok.Texts[0].Module, base);  // the caption is the base dialog's item
    EXPECT_EQ(ok.Texts[0].ItemPath, "OkButton.Caption");
    EXPECT_EQ(Control(layout, "ExpressCheck").Texts.at(0).Module, order);
}

}  // namespace
}  // namespace localizer

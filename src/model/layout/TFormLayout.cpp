/*
 * Turns a merged form into a list of placed controls and the texts they show, each text with the
 * space it has, as the program would lay them out on a screen of options_.ScreenPixelsPerInch.
 * Builder reads property values through the merged tree and scales positions and fonts when the
 * form was stored at other pixels per inch. For each parent it adds the children, aligns them as
 * AlignControls does, and only then places their texts, because text spaces depend on the final
 * bounds. Menus, status panels and list columns are sized with the ITextMeasurer. ShortCutText and
 * ShownText give the strings that a shortcut and a text show.
 */
#include "model/layout/TFormLayout.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "env/AnsiCase.h"
#include "env/CodePage.h"
#include "env/StrToInt.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TComponentHelper.h"
#include "model/layout/ControlClasses.h"
#include "model/layout/DrawnText.h"
#include "model/layout/FontCharset.h"
#include "model/layout/MergedComponent.h"

namespace localizer {
namespace {

using enum TControlKind;
namespace M = ControlMetrics;

// Windows MulDiv: the product divided, rounded half away from zero.
int MulDiv(int number, int numerator, int denominator) {
    // Windows gives -1 for a zero divisor. The product is taken in 64 bits so it cannot overflow
    // before dividing, and rounding adds half the divisor to the magnitude: MulDiv(8, 96, 72) is
    // (768 + 36) / 72 = 11.
    if (denominator == 0) return -1;
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = std::llabs(denominator) / 2;
    // The sign is applied after dividing the magnitudes, so MulDiv(-15, 1, 2) gives -8, not -7.
    const bool negative = (product < 0) != (denominator < 0);
    const long long quotient = (std::llabs(product) + half) / std::llabs(denominator);
    return static_cast<int>(negative ? -quotient : quotient);
}

struct CharsetName {
    const char* Name;
    int Value;
};

// Font.Charset may be stored as one of these names instead of a number; FontOf matches them
// case-insensitively.
const CharsetName kCharsets[] = {
    {"ANSI_CHARSET", 0},        {"DEFAULT_CHARSET", 1},     {"SYMBOL_CHARSET", 2},       {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},  {"HANGEUL_CHARSET", 129},   {"JOHAB_CHARSET", 130},      {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},   {"TURKISH_CHARSET", 162},    {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},    {"ARABIC_CHARSET", 178},    {"BALTIC_CHARSET", 186},     {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},      {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
};

// Used once per layout: Build fills layout_ and moves it out.
class Builder {
public:
    Builder(ITextMeasurer& measurer, const TLayoutOptions& options) : measurer_(measurer), options_(options) {}

    // Scaling is on only when the form is Scaled (the default) and was stored at other pixels per
    // inch than the screen. A form stored at 96 on a 120 screen gets multiplier_ 120 and divisor_
    // 96, and every later Scale call maps 96ths onto 120ths.
    TFormLayout Build(const TMergedComponent& root) {
        layout_.PixelsPerInch = Int(root, "PixelsPerInch", options_.ScreenPixelsPerInch);
        const bool scaled = Bool(root, "Scaled", true);
        if (scaled && layout_.PixelsPerInch > 0 && layout_.PixelsPerInch != options_.ScreenPixelsPerInch) {
            multiplier_ = options_.ScreenPixelsPerInch;
            divisor_ = layout_.PixelsPerInch;
        }
        AddRoot(root);
        return std::move(layout_);
    }

private:
    // Property values.
    std::optional<std::string> Text(const TMergedComponent& c, std::string_view name) const {
        // Every property read goes through here, so options_.Translated decides whether the layout
        // is built from the original texts or the translated ones.
        return c.Text(name, options_.Translated);
    }
    int Int(const TMergedComponent& c, std::string_view name, int fallback) const {
        int value = fallback;
        if (auto text = Text(c, name)) TryStrToInt(*text, value);
        return value;
    }
    bool Bool(const TMergedComponent& c, std::string_view name, bool fallback) const {
        auto text = Text(c, name);
        // Only the text True, in any case, reads as true; any other stored text reads as false,
        // and only an absent property gives fallback.
        return text ? SameText(*text, "True") : fallback;
    }
    std::string Symbol(const TMergedComponent& c, std::string_view name) const { return Text(c, name).value_or(""); }
    // Tests membership in a set text such as [fsBold,fsItalic], ignoring case. A hit counts only
    // when it has [ or , before it and ] or , after it, so fsBold does not match inside a longer
    // member name.
    static bool SetHas(const std::string& set, std::string_view member) {
        const std::string upper = UpperCaseAscii(set), wanted = UpperCaseAscii(member);
        size_t at = 0;
        while ((at = upper.find(wanted, at)) != std::string::npos) {
            const bool starts = at == 0 || upper[at - 1] == '[' || upper[at - 1] == ',';
            const size_t end = at + wanted.size();
            if (starts && (end == upper.size() || upper[end] == ']' || upper[end] == ',')) return true;
            // After a partial match the search resumes past it, so a later whole member can still
            // be found.
            at = end;
        }
        return false;
    }

    // Equal multiplier and divisor mean no scaling, and the value is returned as it is.
    int Scale(int value) const { return multiplier_ == divisor_ ? value : MulDiv(value, multiplier_, divisor_); }
    // Delphi's ChangeScale: the edges are scaled, not the extent.
    TLayoutRect ScaleRect(TLayoutRect r) const {
        // With 120 over 96, a rect at Left 10 with Width 75 gets left 13 and right edge MulDiv(85,
        // 120, 96) = 106, so its width is 93, where scaling the width alone would give 94. Edges
        // shared by neighbours scale to the same value.
        const int left = Scale(r.Left), top = Scale(r.Top);
        return {left, top, Scale(r.Left + r.Width) - left, Scale(r.Top + r.Height) - top};
    }
    int ScreenPpi() const { return options_.ScreenPixelsPerInch; }

    // The font of a control: its own (ParentFont False or Font properties given) or its parent's.
    TLayoutFont FontOf(const TMergedComponent& c, const TLayoutFont* parent, bool isRoot) {
        // The root always has its own font. So does any control that stores a property named
        // Font.something, whatever its ParentFont says.
        bool own = isRoot || !Bool(c, "ParentFont", true);
        for (const TMergedProperty& property : c.Properties)
            if (property.Name.size() > 5 && SameText(std::string_view(property.Name).substr(0, 5), "Font.")) own = true;
        if (!own && parent) return *parent;
        TLayoutFont font;
        // The default height is 8 points at the form's pixels per inch, or at the screen's when
        // that is not positive: MulDiv(8, 96, 72) = 11, so Height -11, a negative height being a
        // character height by the GDI convention.
        font.Height = -MulDiv(8, layout_.PixelsPerInch > 0 ? layout_.PixelsPerInch : ScreenPpi(), 72);
        if (auto name = Text(c, "Font.Name")) font.Name = *name;
        if (auto size = Text(c, "Font.Size")) {
            int points = 0;
            // Font.Size converts at the screen's pixels per inch, and a Font.Height read next
            // overrides it.
            if (TryStrToInt(*size, points)) font.Height = -MulDiv(points, ScreenPpi(), 72);
        }
        font.Height = Int(c, "Font.Height", font.Height);
        const std::string style = Symbol(c, "Font.Style");
        font.Bold = SetHas(style, "fsBold");
        font.Italic = SetHas(style, "fsItalic");
        font.Underline = SetHas(style, "fsUnderline");
        font.StrikeOut = SetHas(style, "fsStrikeOut");
        if (auto charset = Text(c, "Font.Charset")) {
            // A numeric charset is used as it is; a name found in kCharsets gives its value, and
            // an unknown name leaves kDefaultCharset.
            int value = kDefaultCharset;
            if (!TryStrToInt(*charset, value))
                for (const CharsetName& known : kCharsets)
                    if (SameText(known.Name, *charset)) value = known.Value;
            font.Charset = value;
        }
        // When scaling, the point size is scaled, not the height. With a 120 screen and a form of
        // 96, Height -16 is size MulDiv(16, 72, 120) = 10, which scales to MulDiv(10, 120, 96) =
        // 13 points, giving Height -MulDiv(13, 120, 72) = -22.
        if (multiplier_ != divisor_) {
            // Font.Size := MulDiv(Font.Size, M, D), Size and Height at the screen's pixels per inch.
            const int size = -MulDiv(font.Height, 72, ScreenPpi());
            font.Height = -MulDiv(MulDiv(size, multiplier_, divisor_), ScreenPpi(), 72);
        }
        // The code page comes from the charset, given options_.CodePage as well; Decoded and
        // ShownText decode the stored texts with it.
        font.CodePage = FontCharsetCodePage(font.Charset, options_.CodePage);
        return font;
    }

    // Decodes a stored value in the font's code page, the original or the translation as options_
    // asks.
    std::u16string Decoded(const TLayoutFont& font, const TCHValue& value) const {
        return AnsiToWide(font.CodePage, options_.Translated ? value.EffectiveValue() : value.Original());
    }

    // A text of the control from a property (a single text, or the elements of a string list).
    TLayoutText& AddText(TLayoutControl& control, const TMergedProperty& property, TTextRole role, TTextFit fit,
                         TLayoutRect space, int index = -1, const TCHValue* value = nullptr,
                         const std::string& path = {}) {
        TLayoutText text;
        text.Module = property.Module;
        // A list element or collection item passes its own path and value; otherwise the
        // property's own are used.
        text.ItemPath = path.empty() ? property.ItemPath : path;
        text.Value = value ? value : property.Value;
        text.Role = role;
        text.Index = index;
        text.Space = space;
        text.Fit = fit;
        control.Texts.push_back(std::move(text));
        // The returned reference points into control.Texts and is valid only until the next text
        // is added there.
        return control.Texts.back();
    }

    void AddCaption(TLayoutControl& control, const TMergedComponent& c, const char* property, TTextRole role,
                    TTextFit fit, TLayoutRect space) {
        if (const TMergedProperty* found = c.Find(property)) AddText(control, *found, role, fit, space);
    }

    // The elements of a string list ("Items.Strings"), each in a space of its own.
    template <typename SpaceOf>
    void AddList(TLayoutControl& control, const TMergedComponent& c, const char* property, TTextRole role,
                 TTextFit fit, bool accelerators, SpaceOf spaceOf) {
        const TMergedProperty* list = c.Find(property);
        // Only a list value is read. Non-leaf elements are skipped but still use up an index, so
        // Index and the [i] path match the element's position in the list.
        if (!list || list->Value->PropType != ptList) return;
        const auto& elements = list->Value->Elements;
        for (size_t i = 0; i < elements.size(); ++i) {
            if (!elements[i]->IsLeaf()) continue;
            TLayoutText& text = AddText(control, *list, role, fit, spaceOf(static_cast<int>(i), elements.size()),
                                        static_cast<int>(i), elements[i].get(),
                                        list->ItemPath + "[" + std::to_string(i) + "]");
            text.Accelerators = accelerators;
        }
    }

    // The collection items' properties ("Columns[i].Caption").
    template <typename Each>
    void ForEachItem(const TMergedComponent& c, const char* property, Each each) {
        // Each item is handed its index, the collection property, the item's component and the
        // path [i] under the collection, so callers build paths such as Columns[0].Caption.
        const TMergedProperty* collection = c.Find(property);
        if (!collection || collection->Value->PropType != ptCollection) return;
        const auto& items = collection->Value->CollectionItems;
        for (size_t i = 0; i < items.size(); ++i)
            each(static_cast<int>(i), *collection, *items[i], collection->ItemPath + "[" + std::to_string(i) + "]");
    }

    int ItemInt(const TComponentHelper& item, std::string_view name, int fallback) const {
        const TCHPropertyItem* property = item.FindProperty(name);
        int value = fallback;
        // Collection items are not part of the merged tree, so their properties are read from the
        // item's own component.
        if (property) TryStrToInt(options_.Translated ? property->EffectiveValue() : property->Original(), value);
        return value;
    }

    // Adds the form itself at index 0 with its font, client size and title caption, then its
    // children.
    void AddRoot(const TMergedComponent& root) {
        TLayoutControl form;
        form.Name = root.Name;
        form.ClassName = root.ClassName;
        // The root counts as a form when it stores PixelsPerInch or has no Width; a root with
        // Width but no PixelsPerInch is taken for a frame.
        form.Kind = root.Find("PixelsPerInch") || !root.Find("Width") ? lkForm : lkFrame;
        form.Font = FontOf(root, nullptr, true);
        TLayoutRect bounds{Int(root, "Left", 0), Int(root, "Top", 0), Int(root, "Width", 0), Int(root, "Height", 0)};
        // Without ClientWidth and ClientHeight, a form's client size is its outer size less 8 and
        // 27; a frame's Width and Height serve as its client size.
        bounds.Width = Int(root, "ClientWidth", form.Kind == lkForm ? bounds.Width - 8 : bounds.Width);
        bounds.Height = Int(root, "ClientHeight", form.Kind == lkForm ? bounds.Height - 27 : bounds.Height);
        // Only the root's size scales; its Left and Top stay as stored.
        if (multiplier_ != divisor_) bounds = {bounds.Left, bounds.Top, Scale(bounds.Width), Scale(bounds.Height)};
        form.Bounds = bounds;
        if (form.Kind == lkForm) {
            // The caption space begins at kTitleIcon, with top -1, above the client area. It spans
            // the outer width (client width plus 8) less the icon and the title buttons.
            AddCaption(form, root, "Caption", TTextRole::trCaption, TTextFit::tfPartlyHidden,
                       {M::kTitleIcon, -1, bounds.Width + 8 - M::kTitleIcon - M::kTitleButtons, 0});
            // A title bar draws "&" as it is.
            for (TLayoutText& text : form.Texts) text.Accelerators = false;
        }
        layout_.Controls.push_back(std::move(form));
        // The root has index 0; AddControl and the menu bar read layout_.Controls[0] as the form.
        AddChildren(root, 0);
    }

    void AddChildren(const TMergedComponent& parent, int parentIndex) {
        // All siblings are added before any is aligned, and aligned before their texts are placed
        // or their children added, because text spaces and child client rects come from the
        // aligned bounds.
        std::vector<int> added;
        for (const auto& child : parent.Children)
            if (int index = AddControl(*child, parentIndex); index >= 0) added.push_back(index);
        AlignChildren(parentIndex, added);
        for (size_t i = 0; i < added.size(); ++i) {
            // Texts whose space depends on the aligned bounds.
            PlaceTexts(added[i], *childOf_[added[i]]);
            // Only controls that AddControl kept are descended into, so the children of a skipped
            // component never appear.
            AddChildren(*childOf_[added[i]], added[i]);
        }
    }

    // Adds the control (without its children); -1 for components that show nothing.
    int AddControl(const TMergedComponent& c, int parentIndex) {
        const TControlClass* known = FindControlClass(c.ClassName);
        TControlKind kind = known ? known->Kind : lkOther;
        // An inline frame is laid out as a frame whatever its class.
        if (c.Inline) kind = lkFrame;
        // A component of a class not known here shows on the form when it has a size.
        if (!known && !c.Inline && !c.Find("Width") && !c.Find("Height")) return -1;
        TLayoutControl control;
        control.Name = c.Name;
        control.ClassName = c.ClassName;
        control.Kind = kind;
        control.Parent = parentIndex;
        control.Font = FontOf(c, &layout_.Controls[parentIndex].Font, false);
        control.Visible = Bool(c, "Visible", true);
        // A Checked of True or a State of cbChecked both read as checked.
        control.Checked = Bool(c, "Checked", false) || SameText(Symbol(c, "State"), "cbChecked");
        control.ItemIndex = Int(c, "ItemIndex", -1);
        control.AutoSize = Bool(c, "AutoSize", known && known->AutoSize);
        control.WordWrap = Bool(c, "WordWrap", false);
        const std::string alignment = Symbol(c, "Alignment");
        const bool checkDefault = kind == lkCheckBox || kind == lkRadioButton;
        // Without an Alignment property, check boxes and radio buttons default to taRightJustify
        // and panels to taCenter; everything else is left-justified.
        control.Alignment = SameText(alignment, "taRightJustify") || (alignment.empty() && checkDefault)
                                ? TTextAlignment::taRightJustify
                            : SameText(alignment, "taCenter") || (alignment.empty() && kind == lkPanel)
                                ? TTextAlignment::taCenter
                                : TTextAlignment::taLeftJustify;
        const std::string align = Symbol(c, "Align");
        // Without Align, a status bar docks at the bottom and a tool bar at the top; any Align
        // text not listed gives alNone.
        control.Align = SameText(align, "alTop")      ? TAlign::alTop
                        : SameText(align, "alBottom") ? TAlign::alBottom
                        : SameText(align, "alLeft")   ? TAlign::alLeft
                        : SameText(align, "alRight")  ? TAlign::alRight
                        : SameText(align, "alClient") ? TAlign::alClient
                        : (align.empty() && kind == lkStatusBar) ? TAlign::alBottom
                        : (align.empty() && kind == lkToolBar)   ? TAlign::alTop
                                                                 : TAlign::alNone;
        const std::string anchors = Symbol(c, "Anchors");
        control.AnchorRight = SetHas(anchors, "akRight");
        control.AnchorBottom = SetHas(anchors, "akBottom");
        // Status bars and tool bars without a stored Height get 19 and 29 pixels, other controls
        // 0.
        const int defaultHeight = kind == lkStatusBar ? 19 : kind == lkToolBar ? 29 : 0;
        control.Bounds = ScaleRect(
            {Int(c, "Left", 0), Int(c, "Top", 0), Int(c, "Width", 0), Int(c, "Height", defaultHeight)});
        // The main menu ignores its stored font and bounds. It uses options_.MenuFont and lies at
        // a negative top, just above the client area, as wide as the form's client width and one
        // line plus 6 high.
        if (kind == lkMainMenu) {
            control.Font = options_.MenuFont;
            control.Font.CodePage = FontCharsetCodePage(control.Font.Charset, options_.CodePage);
            // The menu bar lies above the client area.
            const TLayoutRect& form = layout_.Controls[0].Bounds;
            control.Bounds = {0, -(measurer_.LineHeight(control.Font) + 6), form.Width,
                              measurer_.LineHeight(control.Font) + 6};
        }
        layout_.Controls.push_back(std::move(control));
        const int index = static_cast<int>(layout_.Controls.size()) - 1;
        // childOf_ links the layout index back to its merged component for AddChildren, PlaceTexts
        // and tab sheets later; the root, index 0, has no entry.
        childOf_[index] = &c;
        return index;
    }

    // Delphi's AlignControls: top, bottom, left, right, then client, each in its order.
    void AlignChildren(int parentIndex, const std::vector<int>& children) {
        const TLayoutControl& parent = layout_.Controls[parentIndex];
        // rest starts as the parent's client rect and shrinks as each aligned control takes its
        // strip.
        TLayoutRect rest = ClientRect(parent);
        auto place = [&](TAlign align, auto before) {
            std::vector<int> aligned;
            for (int index : children)
                if (layout_.Controls[index].Align == align && layout_.Controls[index].Visible) aligned.push_back(index);
            // Within one alignment, controls are placed in order of their stored position, and
            // stable_sort keeps file order for ties. alBottom and alRight sort the outermost edge
            // first, so the lowest or rightmost control goes against the edge.
            std::stable_sort(aligned.begin(), aligned.end(), [&](int a, int b) {
                return before(layout_.Controls[a].Bounds, layout_.Controls[b].Bounds);
            });
            for (int index : aligned) {
                TLayoutRect& b = layout_.Controls[index].Bounds;
                switch (align) {
                    case TAlign::alTop: b = {rest.Left, rest.Top, rest.Width, b.Height}; rest.Top += b.Height; rest.Height -= b.Height; break;
                    // A bottom strip takes the lower end of rest and only reduces its height, so
                    // rest's top stays where it is.
                    case TAlign::alBottom: b = {rest.Left, rest.Bottom() - b.Height, rest.Width, b.Height}; rest.Height -= b.Height; break;
                    case TAlign::alLeft: b = {rest.Left, rest.Top, b.Width, rest.Height}; rest.Left += b.Width; rest.Width -= b.Width; break;
                    case TAlign::alRight: b = {rest.Right() - b.Width, rest.Top, b.Width, rest.Height}; rest.Width -= b.Width; break;
                    // Every client-aligned control gets the whole remaining rect; they do not
                    // share it among themselves.
                    case TAlign::alClient: b = rest; break;
                    case TAlign::alNone: break;
                }
            }
        };
        // Tab sheets fill the display area of their page control.
        for (int index : children)
            if (layout_.Controls[index].Kind == lkTabSheet) layout_.Controls[index].Bounds = rest;
        // Tab sheets were given the whole client rect above, before any strip is taken. Because
        // top and bottom strips are placed first, they span the full width, and side strips get
        // only the height left between them.
        place(TAlign::alTop, [](const TLayoutRect& a, const TLayoutRect& b) { return a.Top < b.Top; });
        place(TAlign::alBottom, [](const TLayoutRect& a, const TLayoutRect& b) { return a.Bottom() > b.Bottom(); });
        place(TAlign::alLeft, [](const TLayoutRect& a, const TLayoutRect& b) { return a.Left < b.Left; });
        place(TAlign::alRight, [](const TLayoutRect& a, const TLayoutRect& b) { return a.Right() > b.Right(); });
        // This comparator never orders two controls, so client-aligned controls keep their file
        // order.
        place(TAlign::alClient, [](const TLayoutRect&, const TLayoutRect&) { return false; });
    }

    // The area inside a control that its aligned children and tab sheets fill, relative to the
    // control.
    TLayoutRect ClientRect(const TLayoutControl& c) const {
        switch (c.Kind) {
            case lkGroupBox: {
                // A group box's client area starts below a caption one line high and keeps 2
                // pixels of border on the other sides.
                const int top = measurer_.LineHeight(c.Font);
                return {2, top, c.Bounds.Width - 4, c.Bounds.Height - top - 2};
            }
            case lkPageControl: {
                // A page control's tab row is one line plus 7 high; its sheets fill what lies
                // inside kPageInset below that row.
                const int tabRow = measurer_.LineHeight(c.Font) + 7;
                return {M::kPageInset, tabRow + M::kPageInset, c.Bounds.Width - 2 * M::kPageInset,
                        c.Bounds.Height - tabRow - 2 * M::kPageInset};
            }
            default: return {0, 0, c.Bounds.Width, c.Bounds.Height};
        }
    }

    // Adds the texts a control shows. Each gets the space it has within the control's aligned
    // bounds and the way an over-long text behaves: clipped, partly hidden, scrolling or growing.
    void PlaceTexts(int index, const TMergedComponent& c) {
        TLayoutControl& control = layout_.Controls[index];
        TLayoutRect& b = control.Bounds;
        const int lineHeight = measurer_.LineHeight(control.Font);
        switch (control.Kind) {
            case lkLabel:
            case lkStaticText: PlaceLabel(control, c); break;
            case lkButton:
                // A button's caption space leaves kButtonInset on each side, and text beyond it is
                // clipped.
                AddCaption(control, c, "Caption", TTextRole::trCaption, TTextFit::tfClipped,
                           {M::kButtonInset, 0, b.Width - 2 * M::kButtonInset, b.Height});
                break;
            case lkBitButton:
            case lkSpeedButton: {
                int glyph = GlyphWidth(c);
                // A bit button without a glyph bitmap but with a stored Kind other than bkCustom
                // still gets a glyph kStandardGlyph wide.
                if (glyph == 0 && control.Kind == lkBitButton && !Symbol(c, "Kind").empty() &&
                    !SameText(Symbol(c, "Kind"), "bkCustom"))
                    glyph = M::kStandardGlyph;
                // Spacing (4 unless stored) separates the glyph and the caption only when there is
                // a glyph. The caption gets the width left after both insets, the glyph and the
                // spacing.
                const int spacing = glyph > 0 ? Int(c, "Spacing", 4) : 0;
                const int used = 2 * M::kGlyphButtonInset + glyph + spacing;
                AddCaption(control, c, "Caption", TTextRole::trCaption, TTextFit::tfClipped,
                           {M::kGlyphButtonInset + glyph + spacing, 0, b.Width - used, b.Height});
                break;
            }
            case lkCheckBox:
            case lkRadioButton: {
                const int box = M::kCheckGlyph + M::kCheckGap;
                // With taLeftJustify the box is on the right and the text starts at 0; otherwise
                // the text starts after the box and gap. Either way the width leaves out the box
                // and the focus margin.
                const bool boxRight = control.Alignment == TTextAlignment::taLeftJustify;
                AddCaption(control, c, "Caption", TTextRole::trCaption, TTextFit::tfPartlyHidden,
                           {boxRight ? 0 : box, 0, b.Width - box - M::kCheckFocus, b.Height});
                break;
            }
            case lkGroupBox:
                AddCaption(control, c, "Caption", TTextRole::trCaption, TTextFit::tfPartlyHidden,
                           {M::kGroupCaptionInset, 0, b.Width - M::kGroupCaptionInset, lineHeight});
                break;
            case lkRadioGroup: PlaceRadioGroup(control, c, lineHeight); break;
            case lkPanel: {
                // BevelOuter counts unless stored as bvNone, so a panel with no bevel properties
                // has one bevel; BevelInner counts only when stored and not bvNone. With
                // BevelWidth 1 and no border, such a panel insets its caption by 1 on each side.
                const int bevels = (Symbol(c, "BevelOuter") == "bvNone" ? 0 : 1) +
                                   (Symbol(c, "BevelInner").empty() || Symbol(c, "BevelInner") == "bvNone" ? 0 : 1);
                const int inset = bevels * Int(c, "BevelWidth", 1) + Int(c, "BorderWidth", 0);
                AddCaption(control, c, "Caption", TTextRole::trCaption, TTextFit::tfPartlyHidden,
                           {inset, inset, b.Width - 2 * inset, b.Height - 2 * inset});
                break;
            }
            case lkEdit:
                // An edit shows its Text without accelerator handling, and the text scrolls rather
                // than being cut off.
                if (const TMergedProperty* text = c.Find("Text"))
                    AddText(control, *text, TTextRole::trText, TTextFit::tfScrolls,
                            {M::kEditInset, 0, b.Width - 2 * M::kEditInset, b.Height})
                        .Accelerators = false;
                break;
            case lkMemo:
                // Memo lines stack one line apart below a top margin of 2; each is a text of its
                // own, whether or not it lies within the memo's height.
                AddList(control, c, "Lines.Strings", TTextRole::trItem, TTextFit::tfScrolls, false, [&](int i, size_t) {
                    return TLayoutRect{M::kEditInset, 2 + i * lineHeight, b.Width - 2 * M::kEditInset, lineHeight};
                });
                break;
            case lkComboBox: {
                // In csDropDownList style an over-long text counts as partly hidden; in other
                // styles it counts as scrolling.
                const bool list = SameText(Symbol(c, "Style"), "csDropDownList");
                if (const TMergedProperty* text = c.Find("Text"))
                    AddText(control, *text, TTextRole::trText, list ? TTextFit::tfPartlyHidden : TTextFit::tfScrolls,
                            {M::kEditInset, 0, b.Width - M::kComboButton - 2 * M::kEditInset, b.Height})
                        .Accelerators = false;
                AddList(control, c, "Items.Strings", TTextRole::trItem, TTextFit::tfPartlyHidden, false,
                        [&](int i, size_t) {
                            // The items are placed as the open drop-down list, starting just below
                            // the control's own height.
                            return TLayoutRect{M::kListInset, b.Height + i * lineHeight, b.Width - 2 * M::kListInset,
                                               lineHeight};
                        });
                break;
            }
            case lkListBox: {
                AddList(control, c, "Items.Strings", TTextRole::trItem, TTextFit::tfPartlyHidden, false,
                        [&](int i, size_t count) {
                            // ItemHeight defaults to the line height. When the items overflow the
                            // inner height, a scroll bar narrows every item: 10 items of 13 pixels
                            // need 130, more than the 96 inside a 100-high box, so kScrollBar is
                            // taken off.
                            const int itemHeight = Int(c, "ItemHeight", lineHeight);
                            const bool scrolls = static_cast<int>(count) * itemHeight > b.Height - 4;
                            return TLayoutRect{M::kListInset, 2 + i * itemHeight,
                                               b.Width - 2 * M::kListInset - (scrolls ? M::kScrollBar : 0),
                                               itemHeight};
                        });
                break;
            }
            case lkTabSheet: {
                // The tab of the sheet, in the page control's tab row: as wide as its text unless
                // the page control fixes TabWidth.
                const TMergedComponent* pages = childOf_.count(control.Parent) ? childOf_[control.Parent] : nullptr;
                const int tabWidth = pages ? Int(*pages, "TabWidth", 0) : 0;
                AddCaption(control, c, "Caption", TTextRole::trTab,
                           tabWidth > 0 ? TTextFit::tfPartlyHidden : TTextFit::tfGrows,
                           {M::kTabInset, -(lineHeight + 7), tabWidth > 0 ? tabWidth - 2 * M::kTabInset : 0, lineHeight});
                break;
            }
            case lkTabControl: {
                const int tabWidth = Int(c, "TabWidth", 0);
                AddList(control, c, "Tabs.Strings", TTextRole::trTab,
                        tabWidth > 0 ? TTextFit::tfPartlyHidden : TTextFit::tfGrows, true, [&](int i, size_t) {
                            // With a fixed TabWidth, tab i starts at i times that width; without
                            // one, every tab starts at kTabInset with width 0, and its text grows.
                            return TLayoutRect{M::kTabInset + i * tabWidth, 2,
                                               tabWidth > 0 ? tabWidth - 2 * M::kTabInset : 0, lineHeight};
                        });
                break;
            }
            case lkMainMenu: PlaceMenu(control, c); break;
            case lkStatusBar: PlaceStatusBar(control, c); break;
            case lkListView:
                // List view columns default to 50 pixels and keep kHeaderInset on both sides; grid
                // columns below default to 64 with an inset on the left only.
                PlaceColumns(control, c, "Columns", "Caption", 50, M::kHeaderInset, M::kHeaderInset);
                break;
            case lkDBGrid:
                PlaceColumns(control, c, "Columns", "Title.Caption", 64, M::kGridCellInset, 0);
                break;
            case lkToolButton:
                // A tool button's caption has no fixed width and grows with its text.
                AddCaption(control, c, "Caption", TTextRole::trCaption, TTextFit::tfGrows, {0, 0, 0, lineHeight});
                break;
            case lkOther:
                // A control of a class not in the table shows its Caption, if any, within its
                // whole bounds.
                AddCaption(control, c, "Caption", TTextRole::trCaption, TTextFit::tfGrows, {0, 0, b.Width, b.Height});
                break;
            default: break;
        }
    }

    void PlaceLabel(TLayoutControl& control, const TMergedComponent& c) {
        const TMergedProperty* caption = c.Find("Caption");
        TLayoutRect& b = control.Bounds;
        const bool accelerators = Bool(c, "ShowAccelChar", true);
        // AutoSize runs here, after alignment, so the measured size replaces the aligned one,
        // except in the directions that Align fixes.
        if (control.AutoSize && caption) {
            // TCustomLabel.AdjustBounds: the text decides the size; a right-aligned label keeps
            // its right edge.
            std::u16string text = Decoded(control.Font, *caption->Value);
            // With ShowAccelChar on, the & marks are removed before measuring.
            if (accelerators) text = WithoutAcceleratorMarks(text);
            // Wrap width 0 is passed when WordWrap is off, and the width is then that of the
            // widest line; a wrapping label keeps its width and only its height follows the text.
            const auto lines = DrawnLines(measurer_, control.Font, text, control.WordWrap ? b.Width : 0);
            const int width = control.WordWrap ? b.Width : WidestLine(measurer_, control.Font, lines);
            const int height = static_cast<int>(lines.size()) * measurer_.LineHeight(control.Font);
            // A right-justified label that is not aligned keeps its right edge: Left 100 and Width
            // 80 with text 50 wide give Left 130 and Width 50.
            if (control.Alignment == TTextAlignment::taRightJustify && control.Align == TAlign::alNone)
                b.Left += b.Width - width;
            if (control.Align != TAlign::alTop && control.Align != TAlign::alBottom && control.Align != TAlign::alClient)
                b.Width = width;
            if (control.Align != TAlign::alLeft && control.Align != TAlign::alRight && control.Align != TAlign::alClient)
                b.Height = height;
        }
        if (!caption) return;
        // An autosized, non-wrapping label grows with its text; any other label clips its text to
        // its bounds.
        const TTextFit fit = control.AutoSize && !control.WordWrap ? TTextFit::tfGrows : TTextFit::tfClipped;
        TLayoutText& text = AddText(control, *caption, TTextRole::trCaption, fit, {0, 0, b.Width, b.Height});
        text.WordWrap = control.WordWrap;
        text.Accelerators = accelerators;
    }

    void PlaceRadioGroup(TLayoutControl& control, const TMergedComponent& c, int lineHeight) {
        const TLayoutRect& b = control.Bounds;
        AddCaption(control, c, "Caption", TTextRole::trCaption, TTextFit::tfPartlyHidden,
                   {M::kGroupCaptionInset, 0, b.Width - M::kGroupCaptionInset, lineHeight});
        // TCustomRadioGroup.ArrangeButtons.
        const int columns = std::max(1, Int(c, "Columns", 1));
        AddList(control, c, "Items.Strings", TTextRole::trItem, TTextFit::tfPartlyHidden, true, [&](int i, size_t count) {
            // Items fill column by column, and perColumn rounds up. With 5 items, 2 columns, Width
            // 170, Height 100 and lines of 13: perColumn is 3, buttons are 80 wide and 82 / 3 = 27
            // high, and the top margin is 13 + 1 + (82 % 3) / 2 = 14. So item 4's button sits in
            // column 1 at left 88 and top 27 + 14 = 41, with its text after the box.
            const int perColumn = std::max(1, (static_cast<int>(count) + columns - 1) / columns);
            const int buttonWidth = (b.Width - 10) / columns;
            const int rest = b.Height - lineHeight - 5;
            const int buttonHeight = rest / perColumn;
            const int topMargin = lineHeight + 1 + (rest % perColumn) / 2;
            const int left = (i / perColumn) * buttonWidth + 8;
            const int box = M::kCheckGlyph + M::kCheckGap;
            return TLayoutRect{left + box, (i % perColumn) * buttonHeight + topMargin,
                               buttonWidth - box - M::kCheckFocus, buttonHeight};
        });
    }

    void PlaceMenu(TLayoutControl& control, const TMergedComponent& c) {
        // Bar items are placed left to right from x 0; hidden items and items without a caption
        // take no room.
        int x = 0;
        for (const auto& item : c.Children) {
            if (!Bool(*item, "Visible", true)) continue;
            const TMergedProperty* caption = item->Find("Caption");
            if (!caption) continue;
            std::u16string text = WithoutAcceleratorMarks(Decoded(control.Font, *caption->Value));
            // Each bar item is as wide as its text without & marks plus kMenuBarItemInset on both
            // sides, and its text space is the width between the insets.
            const int width = measurer_.TextWidth(control.Font, text) + 2 * M::kMenuBarItemInset;
            AddText(control, *caption, TTextRole::trMenuItem, TTextFit::tfGrows,
                    {x + M::kMenuBarItemInset, 0, width - 2 * M::kMenuBarItemInset, control.Bounds.Height});
            if (!item->Children.empty())
                AddMenu(control, *item, -1, static_cast<int>(control.Texts.size()) - 1, x, control.Bounds.Height);
            x += width;
        }
    }

    // A drop-down menu at left, top: its items one under the other, as wide as the widest text
    // and shortcut need (menus grow); its sub-menus open beside their items.
    void AddMenu(TLayoutControl& control, const TMergedComponent& menu, int parent, int opener, int left, int top) {
        // The menu is pushed before its items are measured, so it takes its index before any of
        // its sub-menus.
        const int index = static_cast<int>(control.Menus.size());
        control.Menus.push_back({parent, opener, {left, top, 0, 0}, 0, {}});
        const int lineHeight = measurer_.LineHeight(control.Font);
        // Items are at least one line high, or the bar's height less 1 when that is more.
        const int itemHeight = std::max(lineHeight, control.Bounds.Height - 1);
        std::vector<const TMergedComponent*> opening;  // per item: the sub-menu it opens
        int y = top + M::kMenuFrame, textWidth = 0, shortCutWidth = 0;
        for (const auto& item : menu.Children) {
            if (!Bool(*item, "Visible", true)) continue;
            TLayoutMenuItem shown;
            const TMergedProperty* caption = item->Find("Caption");
            // A separator is recognised by its original caption -, even when the layout is built
            // from translations.
            shown.Separator = caption && caption->Value->Original() == "-";
            shown.Checked = Bool(*item, "Checked", false);
            shown.Enabled = Bool(*item, "Enabled", true);
            shown.Default = Bool(*item, "Default", false);
            shown.ShortCut = ShortCutText(Int(*item, "ShortCut", 0));
            const int height = shown.Separator ? M::kMenuSeparator : itemHeight;
            shown.Bounds = {left + M::kMenuFrame, y, 0, height};
            y += height;
            if (caption && !shown.Separator) {
                TLayoutFont font = control.Font;
                // A Default item's text is measured with the bold font, so the menu's width makes
                // room for it.
                font.Bold = shown.Default;
                const std::u16string text = WithoutAcceleratorMarks(Decoded(font, *caption->Value));
                textWidth = std::max(textWidth, measurer_.TextWidth(font, text));
                shown.Text = static_cast<int>(control.Texts.size());
                AddText(control, *caption, TTextRole::trMenuItem, TTextFit::tfGrows,
                        {left + M::kMenuFrame + M::kMenuTextLeft, shown.Bounds.Top, 0, height});
            }
            if (!shown.ShortCut.empty())
                shortCutWidth = std::max(shortCutWidth, measurer_.TextWidth(control.Font, shown.ShortCut));
            // opening gets one entry per visible item, in step with Items, so index i below finds
            // both the item and the sub-menu it opens; separators open none.
            opening.push_back(item->Children.empty() || shown.Separator ? nullptr : item.get());
            control.Menus[static_cast<size_t>(index)].Items.push_back(std::move(shown));
        }
        // The inner width is the left text margin, the widest text, the gap and widest shortcut
        // when any item has one, and the right text margin; the frame adds kMenuFrame on each
        // side.
        const int inner = M::kMenuTextLeft + textWidth + (shortCutWidth > 0 ? M::kMenuShortCutGap + shortCutWidth : 0) +
                          M::kMenuTextRight;
        TLayoutMenu& placed = control.Menus[static_cast<size_t>(index)];
        placed.Bounds.Width = inner + 2 * M::kMenuFrame;
        placed.Bounds.Height = y + M::kMenuFrame - top;
        // ShortCutRight is the right end of the shortcut column: the inner right edge less
        // kMenuTextRight.
        placed.ShortCutRight = left + M::kMenuFrame + inner - M::kMenuTextRight;
        for (TLayoutMenuItem& item : placed.Items) {
            item.Bounds.Width = inner;
            if (item.Text >= 0) control.Texts[static_cast<size_t>(item.Text)].Space.Width = textWidth;
        }
        for (size_t i = 0; i < opening.size(); ++i) {
            if (!opening[i]) continue;
            // The item and frame are copied because the recursive AddMenu pushes onto
            // control.Menus, which may move its elements. For the same reason, SubMenu is written
            // back by index afterwards.
            const TLayoutMenuItem item = control.Menus[static_cast<size_t>(index)].Items[i];
            const TLayoutRect frame = control.Menus[static_cast<size_t>(index)].Bounds;
            const int sub = static_cast<int>(control.Menus.size());
            // The sub-menu's left is the menu's right edge less kMenuFrame. Its top is the opening
            // item's top less kMenuFrame, so its first item is level with the item that opens it.
            AddMenu(control, *opening[i], index, item.Text, frame.Right() - M::kMenuFrame, item.Bounds.Top - M::kMenuFrame);
            control.Menus[static_cast<size_t>(index)].Items[i].SubMenu = sub;
        }
    }

    // A simple status bar shows SimpleText alone; otherwise each item of Panels shows its Text in
    // a strip of its own.
    void PlaceStatusBar(TLayoutControl& control, const TMergedComponent& c) {
        const TLayoutRect& b = control.Bounds;
        // The size grip, present when SizeGrip is on (the default), narrows only the last panel or
        // the simple text.
        const int grip = Bool(c, "SizeGrip", true) ? M::kSizeGrip : 0;
        if (Bool(c, "SimplePanel", false)) {
            AddCaption(control, c, "SimpleText", TTextRole::trPanel, TTextFit::tfPartlyHidden,
                       {M::kStatusPanelInset, 0, b.Width - 2 * M::kStatusPanelInset - grip, b.Height});
            // Status texts are drawn without accelerator handling.
            for (TLayoutText& text : control.Texts) text.Accelerators = false;
            return;
        }
        const TMergedProperty* panels = c.Find("Panels");
        // The count is needed to find the last panel, since ForEachItem does not pass it.
        const size_t count = panels && panels->Value->PropType == ptCollection ? panels->Value->CollectionItems.size() : 0;
        int x = 0;
        ForEachItem(c, "Panels", [&](int i, const TMergedProperty& collection, const TComponentHelper& item,
                                     const std::string& path) {
            // Panel widths default to 50 and scale with the form; the last panel is widened to
            // reach the bar's right edge but never narrowed.
            int width = Scale(ItemInt(item, "Width", 50));
            // The last panel reaches the right edge.
            if (static_cast<size_t>(i) + 1 == count) width = std::max(width, b.Width - x);
            const int gripHere = static_cast<size_t>(i) + 1 == count ? grip : 0;
            if (const TCHPropertyItem* text = item.FindProperty("Text")) {
                TLayoutText& shown = AddText(control, collection, TTextRole::trPanel, TTextFit::tfPartlyHidden,
                                             {x + M::kStatusPanelInset, 0,
                                              width - 2 * M::kStatusPanelInset - gripHere, b.Height},
                                             i, text, path + ".Text");
                shown.Accelerators = false;
            }
            x += width;
        });
    }

    // The column captions of a list view or grid, each over its column's width, counted from the
    // control's left.
    void PlaceColumns(TLayoutControl& control, const TMergedComponent& c, const char* property, const char* title,
                      int defaultWidth, int leftInset, int rightInset) {
        const TLayoutRect& b = control.Bounds;
        int x = 0;
        ForEachItem(c, property, [&](int i, const TMergedProperty& collection, const TComponentHelper& item,
                                     const std::string& path) {
            // A stored width below 0 asks for a column sized to its texts. Its caption grows from
            // width 0, and the column adds nothing to x, so the next column starts where this one
            // did.
            const int stored = ItemInt(item, "Width", defaultWidth);
            // Widths below 0 ask the list view to size the column to its texts.
            const bool grows = stored < 0;
            const int width = grows ? 0 : Scale(stored);
            if (const TCHPropertyItem* caption = item.FindProperty(title)) {
                TLayoutText& shown =
                    AddText(control, collection, TTextRole::trColumn,
                            grows ? TTextFit::tfGrows : TTextFit::tfPartlyHidden,
                            {x + leftInset, 0, grows ? 0 : width - leftInset - rightInset, b.Height}, i, caption,
                            path + "." + title);
                shown.Accelerators = false;
            }
            x += width;
        });
    }

    // The width of one glyph of a bit or speed button: the bitmap's width divided among its
    // NumGlyphs images (as many as fit side by side when not given).
    int GlyphWidth(const TMergedComponent& c) const {
        const TMergedProperty* glyph = c.Find("Glyph.Data");
        if (!glyph) return 0;
        // Glyph.Data is a hex string; at reads the four bytes from the given byte offset as a
        // little-endian number, and gives 0 when the data is too short.
        const std::string& hex = glyph->Value->Original();
        // Size (4 bytes), BITMAPFILEHEADER (14), then BITMAPINFOHEADER: size, width, height.
        auto at = [&](size_t byte) -> long {
            if (hex.size() < (byte + 4) * 2) return 0;
            long value = 0;
            for (int k = 3; k >= 0; --k) value = value * 256 + std::strtol(hex.substr((byte + k) * 2, 2).c_str(), nullptr, 16);
            return value;
        };
        // The width is at byte 22 and the height at byte 26; a negative height, as a top-down
        // bitmap stores it, counts by its magnitude. Bitmaps of zero or negative size, or over
        // 4096 wide, count as having no glyph.
        const long width = at(4 + 14 + 4), height = std::labs(at(4 + 14 + 8));
        if (width <= 0 || height <= 0 || width > 4096) return 0;
        int count = Int(c, "NumGlyphs", 0);
        // Without NumGlyphs, the count is how many square images fit side by side, at least 1: a
        // 64 by 16 bitmap gives 4 glyphs of 16 pixels each, before scaling.
        if (count <= 0) count = static_cast<int>(std::max(1L, width / height));
        return Scale(static_cast<int>(width / count));
    }

    ITextMeasurer& measurer_;
    const TLayoutOptions& options_;
    TFormLayout layout_;
    // multiplier_ and divisor_ stay 1 when no scaling applies; Build sets them to the screen's and
    // the form's pixels per inch.
    int multiplier_ = 1;
    int divisor_ = 1;
    // Maps each layout index that AddControl added to the merged component it came from; the root
    // has no entry.
    std::unordered_map<int, const TMergedComponent*> childOf_;
};

}  // namespace

TFormLayout BuildFormLayout(const TModuleHelper& module, const ILayoutSources& sources, ITextMeasurer& measurer,
                            const TLayoutOptions& options) {
    // The merged tree is freed on return; the layout's texts point at the modules' values and
    // modules, not into the tree.
    const std::unique_ptr<TMergedComponent> root = MergeForm(module, sources);
    return Builder(measurer, options).Build(*root);
}

// The low byte of shortCut is the virtual key, and bits 0x2000, 0x4000 and 0x8000 add Shift+,
// Ctrl+ and Alt+ in that order: 0x4053 gives Ctrl+S and 0x2071 gives Shift+F2. A key with no name
// gives an empty text, even with modifiers.
std::u16string ShortCutText(int shortCut) {
    // The key names of Delphi's Menus unit.
    static const char16_t* const kFromSpace[] = {u"Space", u"PgUp", u"PgDn", u"End", u"Home",
                                                 u"Left",  u"Up",   u"Right", u"Down"};
    static const std::pair<int, const char16_t*> kOthers[] = {
        {0x08, u"BkSp"}, {0x09, u"Tab"}, {0x0D, u"Enter"}, {0x1B, u"Esc"}, {0x2D, u"Ins"}, {0x2E, u"Del"},
        {0xBA, u";"}, {0xBB, u"="}, {0xBC, u","}, {0xBD, u"-"}, {0xBE, u"."}, {0xBF, u"/"}, {0xC0, u"`"},
        {0xDB, u"["}, {0xDC, u"\\"}, {0xDD, u"]"}, {0xDE, u"'"}};
    const int key = shortCut & 0xFF;
    std::u16string name;
    // Keys 0x20 to 0x28 index kFromSpace; letters and digits show as themselves, keypad digits
    // 0x60 to 0x69 as plain digits, and 0x70 to 0x87 as F1 to F24.
    if (key >= 0x20 && key <= 0x28) name = kFromSpace[key - 0x20];
    else if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) name = char16_t(key);
    else if (key >= 0x60 && key <= 0x69) name = char16_t('0' + key - 0x60);
    else if (key >= 0x70 && key <= 0x87) {
        const std::string number = std::to_string(key - 0x6F);
        name = u"F" + std::u16string(number.begin(), number.end());
    } else
        for (const auto& [code, text] : kOthers)
            if (code == key) name = text;
    if (name.empty()) return {};
    std::u16string text;
    if (shortCut & 0x2000) text += u"Shift+";
    if (shortCut & 0x4000) text += u"Ctrl+";
    if (shortCut & 0x8000) text += u"Alt+";
    return text + name;
}

// Decodes the text's value with its control's code page, as the original or the translation as
// asked.
std::u16string ShownText(const TLayoutText& text, const TLayoutControl& control, bool translated) {
    return AnsiToWide(control.Font.CodePage, translated ? text.Value->EffectiveValue() : text.Value->Original());
}

}  // namespace localizer

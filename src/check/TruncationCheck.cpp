/*
 * Lays out every loaded form with its translations in the language's code page, and lets one
 * Checker examine each text of each control. TranslationOverflow decides whether a text overflows.
 * The Checker then words the finding by height or by width, using the name of the place the text
 * is shown in. The reported_ set is shared across all forms and keyed by module and item path, so
 * an item that appears again in another form's layout is reported only once. Clipped texts become
 * errors, and all other overflows become warnings.
 */
#include "check/TruncationCheck.h"

#include <optional>
#include <set>
#include <utility>

#include "check/CheckText.h"
#include "check/TCheckReport.h"
#include "check/TextItems.h"
#include "env/Format.h"
#include "env/Utf8Text.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/layout/TFormLayout.h"
#include "model/layout/TProjectLayoutSources.h"
#include "model/layout/TextFit.h"
#include "model/project/TProjectData.h"

namespace localizer {
namespace {

using enum TControlKind;

// What the report calls the part of the control the text is shown in.
const char* PlaceName(const TLayoutControl& control, const TLayoutText& text) {
    // The text's role is checked first, so a tab, column, status panel or menu item is named by
    // its role whatever the control is. Only other roles fall through to the control's kind.
    switch (text.Role) {
        case TTextRole::trTab: return "tab";
        case TTextRole::trColumn: return "column";
        case TTextRole::trPanel: return "status panel";
        case TTextRole::trMenuItem: return "menu";
        default: break;
    }
    switch (control.Kind) {
        case lkForm: return "title bar";
        case lkLabel:
        case lkStaticText: return "label";
        case lkButton:
        case lkBitButton:
        case lkSpeedButton: return "button";
        case lkCheckBox: return "check box";
        case lkRadioButton: return "radio button";
        case lkGroupBox: return "group box";
        // A radio group's items are shown as radio buttons, while its own caption belongs to the
        // group box.
        case lkRadioGroup: return text.Role == TTextRole::trItem ? "radio button" : "group box";
        case lkPanel: return "panel";
        case lkComboBox: return "combo box";
        case lkListBox: return "list box";
        default: return "control";
    }
}

class Checker {
public:
    Checker(ITextMeasurer& measurer, TCheckReport& report) : measurer_(measurer), report_(report) {}

    void Check(const TFormLayout& layout) {
        for (const TLayoutControl& control : layout.Controls)
            for (const TLayoutText& text : control.Texts) CheckText(control, text);
    }

private:
    void CheckText(const TLayoutControl& control, const TLayoutText& text) {
        // The key pairs the module pointer with the item path: the same path in two modules counts
        // as two items, while one item met again in another layout is skipped.
        if (reported_.count({text.Module, text.ItemPath})) return;
        const std::optional<TTextOverflow> overflow = TranslationOverflow(measurer_, control, text);
        if (!overflow) return;
        const std::string place = PlaceName(control, text);
        // TooHigh chooses the wording. Wrapped text compares lines and height with Space.Height;
        // otherwise the width is compared with Space.Width, as in "needs 120 px, the button has
        // 75".
        std::string message =
            overflow->TooHigh
                ? Format("%s needs %d lines (%d px high), the %s has %d",
                         {Quoted(control, text), overflow->Lines, overflow->NeededHeight, place, text.Space.Height})
                : Format("%s needs %d px, the %s has %d",
                         {Quoted(control, text), overflow->NeededWidth, place, text.Space.Width});
        // An item is marked only once an overflow is found, so a text that fits is measured again
        // if it is met in another layout.
        reported_.insert({text.Module, text.ItemPath});
        // The finding is filed under the file of the module that holds the item, not under the
        // form being laid out.
        const std::string file = DisplayProjectFile(text.Module->FileName);
        if (text.Fit == TTextFit::tfClipped) report_.AddError(file, text.ItemPath, kTruncationCheck, std::move(message));
        else report_.AddWarning(file, text.ItemPath, kTruncationCheck, std::move(message));
    }

    std::string Quoted(const TLayoutControl& control, const TLayoutText& text) const {
        // The text as the control shows it, converted from wide characters to UTF-8 and quoted.
        return InQuotes(WideToUtf8(ShownText(text, control, true)));
    }

    ITextMeasurer& measurer_;
    TCheckReport& report_;
    std::set<std::pair<const TModuleHelper*, std::string>> reported_;
};

}  // namespace

void CheckTruncation(TProjectData& project, const TTextCodePages& codePages, ITextMeasurer& measurer,
                     TCheckReport& report) {
    // The layout sources are built once for the project and shared by the layout of every form.
    const TProjectLayoutSources sources(project);
    TLayoutOptions options;
    options.Translated = true;
    options.CodePage = codePages.Translation;
    Checker checker(measurer, report);
    // One Checker serves all forms, so duplicates are suppressed across the whole project.
    for (const TModuleListEntry& entry : project.Modules())
        if (entry.Module && entry.Module->Root)
            checker.Check(BuildFormLayout(*entry.Module, sources, measurer, options));
}

}  // namespace localizer

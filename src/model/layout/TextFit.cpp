/*
 * Decides whether a translated text overflows the space its control gives it. It measures the text
 * as shown, without accelerator marks and in the control's font. A wrapped text is checked first
 * for width and then for height; a single-line text is checked for width only.
 */
#include "model/layout/TextFit.h"

#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TComponentHelper.h"
#include "model/layout/DrawnText.h"

namespace localizer {

std::optional<TTextOverflow> TranslationOverflow(ITextMeasurer& measurer, const TLayoutControl& control,
                                                 const TLayoutText& text) {
    // Texts that grow or scroll never count as cut off, and only values in the translated or
    // unclear state are judged.
    if (text.Fit == TTextFit::tfGrows || text.Fit == TTextFit::tfScrolls) return std::nullopt;
    if (text.Value->State != tsTranslated && text.Value->State != tsUnclear) return std::nullopt;
    if (control.Bounds.Width <= 0 || text.Space.Width <= 0) return std::nullopt;
    std::u16string shown = ShownText(text, control, true);
    if (text.Accelerators) shown = WithoutAcceleratorMarks(shown);
    const TLayoutFont& font = control.Font;
    TTextOverflow overflow;
    if (text.WordWrap) {
        // When a single word is wider than the space, the wrapped lines still exceed the width and
        // the result reports it with TooHigh false.
        const auto lines = DrawnLines(measurer, font, shown, text.Space.Width);
        overflow.NeededWidth = WidestLine(measurer, font, lines);
        overflow.Lines = static_cast<int>(lines.size());
        // For example, 3 wrapped lines with a line height of 13 need 39 pixels, which overflows a
        // 26-pixel space.
        overflow.NeededHeight = overflow.Lines * measurer.LineHeight(font);
        if (overflow.NeededWidth > text.Space.Width) return overflow;
        overflow.TooHigh = overflow.NeededHeight > text.Space.Height;
        if (overflow.TooHigh) return overflow;
        return std::nullopt;
    }
    // Measured without a wrap width, the widest line is compared with the space's width only.
    overflow.NeededWidth = WidestLine(measurer, font, DrawnLines(measurer, font, shown, 0));
    if (overflow.NeededWidth > text.Space.Width) return overflow;
    return std::nullopt;
}

}  // namespace localizer

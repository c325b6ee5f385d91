#pragma once
// Text as DrawText draws it: accelerator marks taken out, lines broken at line ends and, when
// asked, between words to fit a width.
#include <string>
#include <string_view>
#include <vector>

#include "model/layout/ITextMeasurer.h"

namespace localizer {

// The text without its accelerator marks: an "&" is not drawn, "&&" is one "&", a last "&" stays.
std::u16string WithoutAcceleratorMarks(std::u16string_view text);

// A drawn line and the character DrawText underlines in it: the first one marked by an "&" in
// the line, -1 for none.
struct TDrawnLine {
    std::u16string Text;
    int Underlined = -1;
    bool operator==(const TDrawnLine&) const = default;
};

// The lines of the text: broken at CR LF, CR or LF; with a width above 0 also before a word that
// would pass it (DT_WORDBREAK: a single word wider than the width stays on its own line).
std::vector<std::u16string> DrawnLines(ITextMeasurer& measurer, const TLayoutFont& font, std::u16string_view text,
                                       int wrapWidth);
// The same lines of a text that may carry accelerator marks, with the underlined character of
// each (accelerators false: the marks are text).
std::vector<TDrawnLine> DrawnLinesMarked(ITextMeasurer& measurer, const TLayoutFont& font, std::u16string_view text,
                                         int wrapWidth, bool accelerators);

// The width of the widest line.
int WidestLine(ITextMeasurer& measurer, const TLayoutFont& font, const std::vector<std::u16string>& lines);

}  // namespace localizer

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

// The lines of the text: broken at CR LF, CR or LF; with a width above 0 also before a word that
// would pass it (DT_WORDBREAK: a single word wider than the width stays on its own line).
std::vector<std::u16string> DrawnLines(ITextMeasurer& measurer, const TLayoutFont& font, std::u16string_view text,
                                       int wrapWidth);

// The width of the widest line.
int WidestLine(ITextMeasurer& measurer, const TLayoutFont& font, const std::vector<std::u16string>& lines);

}  // namespace localizer

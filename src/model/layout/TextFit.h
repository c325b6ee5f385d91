#pragma once
// Whether a shown translation fits the space its control gives it: the one rule of the truncation
// check and the form preview.
#include <optional>

#include "model/layout/ITextMeasurer.h"
#include "model/layout/TFormLayout.h"

namespace localizer {

struct TTextOverflow {
    int NeededWidth = 0;   // the widest drawn line
    int Lines = 1;         // lines drawn (word-wrapped texts)
    int NeededHeight = 0;  // their height
    bool TooHigh = false;  // the lines fit the width but not the height
};

// How much the translated text needs beyond its space; nothing when it fits, when the control
// grows or scrolls, when the item is not translated (nor unclear) or the control has no size.
std::optional<TTextOverflow> TranslationOverflow(ITextMeasurer& measurer, const TLayoutControl& control,
                                                 const TLayoutText& text);

}  // namespace localizer

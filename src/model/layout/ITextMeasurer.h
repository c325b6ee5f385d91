#pragma once
// Measures text as the Windows GDI draws it (GetTextExtentPoint32W): the layout model and the
// truncation check ask through this, so the engine needs no window system.
#include <string_view>

#include "model/layout/TLayoutFont.h"

namespace localizer {

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // The advance width in pixels of one line of text, drawn as it is (no accelerators).
    virtual int TextWidth(const TLayoutFont& font, std::u16string_view text) = 0;
    // The height of a line (tmHeight).
    virtual int LineHeight(const TLayoutFont& font) = 0;
};

}  // namespace localizer

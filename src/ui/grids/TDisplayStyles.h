#pragma once
// How the item grids draw text: style 0 for headers and fixed columns, 1 standard, 2 highlighted
// property, 3 translated, 4 unclear, 5 protected; the font size of every style but 0.
#include <array>

#include <QColor>
#include <QFont>

#include "memory/DisplaySettings.h"

namespace localizer {

struct TGridTextStyle {
    QColor Color;
    TFontStyles Styles;
};

struct TDisplayStyles {
    std::array<TGridTextStyle, 6> Styles;
    int FontSize = 8;

    // From the settings table's values; system colours become the palette's.
    static TDisplayStyles From(const TDisplaySettings& settings);
    // The font of a style, based on the given one.
    QFont Font(int style, const QFont& base) const;
    // The font of the other text columns (names, originals): style 0 in the display font size.
    QFont TextFont(const QFont& base) const;
};

// A stored colour (Windows COLORREF 0x00BBGGRR, or a system colour 0x80000000 + index).
QColor ColorFromStored(int32_t color);

}  // namespace localizer

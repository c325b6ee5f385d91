/*
 * Turns the stored display settings into the colours and fonts of grid text. Style 0 is fixed
 * black with no emphasis. Styles 1 to 5 take the five settings entries in order. Font and TextFont
 * derive a QFont from a base font, applying emphasis and the display font size.
 */
#include "ui/grids/TDisplayStyles.h"

#include <QApplication>
#include <QPalette>

namespace localizer {

QColor ColorFromStored(int32_t color) {
    const auto value = static_cast<uint32_t>(color);
    // A stored value with the high bit set is a system colour. Every such value, whatever its
    // index, maps to the palette's window-text colour.
    if (value & 0x80000000u) return QApplication::palette().color(QPalette::WindowText);
    // The low byte is red, then green, then blue: 0x000080FF gives red 255, green 128, blue 0.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF), static_cast<int>(value >> 16 & 0xFF));
}

TDisplayStyles TDisplayStyles::From(const TDisplaySettings& settings) {
    TDisplayStyles styles;
    styles.Styles[0] = {Qt::black, {}};
    const TDisplayStyle* stored[] = {&settings.StandardText, &settings.HiLiText, &settings.TranslatedText,
                                     &settings.UnclearTranslationText, &settings.DoNotTranslateText};
    for (size_t i = 0; i < std::size(stored); ++i)
        styles.Styles[i + 1] = {ColorFromStored(stored[i]->Color), stored[i]->Styles};
    styles.FontSize = settings.FontSize;
    return styles;
}

QFont TDisplayStyles::Font(int style, const QFont& base) const {
    QFont font = base;
    const TFontStyles& emphasis = Styles.at(static_cast<size_t>(style)).Styles;
    font.setBold(emphasis.Bold);
    font.setItalic(emphasis.Italic);
    font.setUnderline(emphasis.Underline);
    // Style 0 keeps the base size, and a FontSize of 0 or less leaves every style at the base
    // size.
    if (style != 0 && FontSize > 0) font.setPointSize(FontSize);
    return font;
}

QFont TDisplayStyles::TextFont(const QFont& base) const {
    QFont font = Font(0, base);
    // The emphasis of style 0 is used, with the display size applied that Font withholds from
    // style 0.
    if (FontSize > 0) font.setPointSize(FontSize);
    return font;
}

}  // namespace localizer

#pragma once
// A font as a Delphi control holds it, in screen pixels.
#include <string>

namespace localizer {

// Windows character sets of LOGFONT.lfCharSet.
constexpr int kAnsiCharset = 0;
constexpr int kDefaultCharset = 1;
constexpr int kSymbolCharset = 2;
constexpr int kOemCharset = 255;

struct TLayoutFont {
    std::string Name = "MS Sans Serif";
    // As Font.Height: below 0 the character height (em) in pixels, above 0 the cell height.
    int Height = -11;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int Charset = kDefaultCharset;
    // The ANSI code page the text is shown in: the character set's, for DEFAULT_CHARSET the
    // language's (FontCharsetCodePage). Picks the code-page variant of bitmap faces.
    unsigned CodePage = 1252;

    bool operator==(const TLayoutFont&) const = default;
};

}  // namespace localizer

#pragma once
// Text measurement with FreeType and fonts metric-compatible with those of Windows: Wine's
// MS Sans Serif and Tahoma, the Liberation fonts for Arial, Times New Roman and Courier New.
// Advances are hinted as the GDI hints them; a face without a bold member is emboldened by one
// pixel per character, as the GDI does; characters a face lacks come from the faces linked to it.
#include <memory>
#include <string>
#include <vector>

#include "env/Exception.h"
#include "model/layout/ITextMeasurer.h"

namespace localizer {

LOCALIZER_DECLARE_ERROR(EFontError, Exception);

inline constexpr const char* SNoFontFile =
    "No font file for %s found in %s (install the packages fonts-wine and fonts-liberation)";
inline constexpr const char* SBadFontFile = "The font file %s cannot be read (FreeType error %d)";

// One line of text as the screen shows it, without smoothing (as the GDI draws small text): each
// pixel covered (255) or not (0), rows from the top of the line.
struct TTextImage {
    int Left = 0;      // the first column, relative to the pen's start (below 0 for overhangs)
    int Width = 0;     // columns of Pixels
    int Height = 0;    // the line height
    int Ascent = 0;    // the baseline, from the top
    int Advance = 0;   // where the pen ends: the measured width
    int MarkLeft = 0;  // the accelerator's underline, from the pen's start; MarkWidth 0 without one
    int MarkWidth = 0;
    std::vector<unsigned char> Pixels;  // Width * Height
};

class FreeTypeTextMeasurer : public ITextMeasurer {
public:
    // The directories searched for font files; the default ones when empty ($LOCALIZER_FONT_DIRS,
    // colon-separated, else the Debian font directories).
    explicit FreeTypeTextMeasurer(std::vector<std::string> fontDirectories = {});
    ~FreeTypeTextMeasurer() override;
    FreeTypeTextMeasurer(const FreeTypeTextMeasurer&) = delete;
    FreeTypeTextMeasurer& operator=(const FreeTypeTextMeasurer&) = delete;

    int TextWidth(const TLayoutFont& font, std::u16string_view text) override;
    int LineHeight(const TLayoutFont& font) override;

    // The line drawn with the faces, sizes and advances it is measured with; the font's underline
    // and strike-out, and the underline of the character at underlined (-1: none), one pixel
    // below the baseline as DrawText draws it: as wide as its advance less one pixel.
    TTextImage DrawnLine(const TLayoutFont& font, std::u16string_view text, int underlined = -1);
    // The ascent of the font's primary face (the baseline in a line).
    int Ascent(const TLayoutFont& font);

    // The font file that draws the face (regular or bold member); raises EFontError without one.
    std::string FontFile(const std::string& faceName, bool bold);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace localizer

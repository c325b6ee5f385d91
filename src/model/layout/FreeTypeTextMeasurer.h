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

    // The font file that draws the face (regular or bold member); raises EFontError without one.
    std::string FontFile(const std::string& faceName, bool bold);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace localizer

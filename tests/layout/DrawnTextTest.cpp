// Text as DrawText draws it: accelerator marks and line breaks; and the error without fonts.
#include <gtest/gtest.h>

#include "model/layout/DrawnText.h"
#include "model/layout/FreeTypeTextMeasurer.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

// Every character 6 pixels wide.
class SixPixelMeasurer : public ITextMeasurer {
public:
    int TextWidth(const TLayoutFont&, std::u16string_view text) override { return static_cast<int>(text.size()) * 6; }
    int LineHeight(const TLayoutFont&) override { return 13; }
};

TEST(DrawnText, TakesOutAcceleratorMarks) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"&Open", u"Open"},       {u"Save &As...", u"Save As..."}, {u"Tom && Jerry", u"Tom & Jerry"},
        {u"&&&Keys", u"&Keys"},    {u"Done&", u"Done&"},            {u"&", u"&"},
        {u"a&&", u"a&"},           {u"", u""},                      {u"&\u00DCbernehmen", u"\u00DCbernehmen"},
    };
    for (const auto& [text, drawn] : cases) EXPECT_EQ(WithoutAcceleratorMarks(text), drawn);
}

TEST(DrawnText, BreaksLinesAtLineEndsAndBetweenWords) {
    SixPixelMeasurer measurer;
    const TLayoutFont font;
    struct Case {
        std::u16string Text;
        int Width;
        std::vector<std::u16string> Lines;
    };
    const Case cases[] = {
        {u"one two three", 0, {u"one two three"}},
        {u"one\r\ntwo\rthree\nfour", 0, {u"one", u"two", u"three", u"four"}},
        {u"one two three", 42, {u"one two", u"three"}},
        {u"one two three", 41, {u"one", u"two", u"three"}},
        {u"extraordinary word", 30, {u"extraordinary", u"word"}},  // a long word keeps its line
        {u"a  b", 6, {u"a", u"b"}},                                 // blanks at a break are not drawn
        {u"one two\r\nthree four", 48, {u"one two", u"three", u"four"}},
        {u"", 50, {u""}},
    };
    for (const Case& c : cases) EXPECT_EQ(DrawnLines(measurer, font, c.Text, c.Width), c.Lines) << c.Width;
    EXPECT_EQ(WidestLine(measurer, font, {u"ab", u"abcd", u""}), 24);
}

TEST(FreeTypeTextMeasurer, SaysWhichFontsAreMissing) {
    testing::TempDir empty;
    FreeTypeTextMeasurer measurer({empty.Path().string()});
    try {
        measurer.TextWidth(TLayoutFont{}, u"x");
        FAIL() << "no error";
    } catch (const EFontError& error) {
        EXPECT_EQ(std::string(error.what()), "No font file for MS Sans Serif found in " + empty.Path().string() +
                                                 " (install the packages fonts-wine and fonts-liberation)");
    }
}

TEST(FreeTypeTextMeasurer, MapsTheFacesOfWindowsToFreeFonts) {
    FreeTypeTextMeasurer measurer;
    const std::pair<const char*, const char*> cases[] = {
        {"Arial", "LiberationSans-Regular.ttf"},
        {"times new roman", "LiberationSerif-Regular.ttf"},
        {"Courier New", "LiberationMono-Regular.ttf"},
        {"Tahoma", "tahoma.ttf"},
        {"MS Sans Serif", "ms_sans_serif.ttf"},
        {"Some Unknown Face", "LiberationSans-Regular.ttf"},
    };
    for (const auto& [face, file] : cases) EXPECT_TRUE(measurer.FontFile(face, false).ends_with(file)) << face;
    EXPECT_TRUE(measurer.FontFile("Tahoma", true).ends_with("tahomabd.ttf"));
    EXPECT_TRUE(measurer.FontFile("Arial", true).ends_with("LiberationSans-Bold.ttf"));
    // MS Sans Serif has no bold member: the regular one is emboldened, one pixel per character.
    TLayoutFont bold;
    bold.Bold = true;
    EXPECT_EQ(measurer.TextWidth(bold, u"Hello World"), measurer.TextWidth(TLayoutFont{}, u"Hello World") + 11);
    // Arial, Times New Roman and Courier New are of other widths than MS Sans Serif.
    TLayoutFont courier;
    courier.Name = "Courier New";
    EXPECT_EQ(measurer.TextWidth(courier, u"iiii"), measurer.TextWidth(courier, u"WWWW"));
}

}  // namespace
}  // namespace localizer

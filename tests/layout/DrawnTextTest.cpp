// Text as DrawText draws it: accelerator marks and line breaks; and the error without fonts.
#include <gtest/gtest.h>

#include <fstream>

#include "env/Utf8Text.h"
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

TEST(DrawnText, UnderlinesTheFirstMarkedCharacterOfEachLine) {
    SixPixelMeasurer measurer;
    const TLayoutFont font;
    struct Case {
        std::u16string Text;
        int Width;
        bool Accelerators;
        std::vector<TDrawnLine> Lines;
    };
    const Case cases[] = {
        {u"&Open", 0, true, {{u"Open", 0}}},
        {u"Save &As...", 0, true, {{u"Save As...", 5}}},
        {u"Tom && Jerry", 0, true, {{u"Tom & Jerry", -1}}},
        {u"&&&Keys", 0, true, {{u"&Keys", 1}}},
        {u"&a&b", 0, true, {{u"ab", 0}}},                      // only the first mark of a line
        {u"Done&", 0, true, {{u"Done&", -1}}},
        {u"0& x", 0, true, {{u"0 x", 1}}},                     // a marked blank is underlined too
        {u"&Open", 0, false, {{u"&Open", -1}}},                 // no accelerators: the marks are text
        {u"&one\r\ntw&o", 0, true, {{u"one", 0}, {u"two", 2}}},
        {u"one &two three", 42, true, {{u"one two", 4}, {u"three", -1}}},  // measured without the mark
        {u"one two &three", 42, true, {{u"one two", -1}, {u"three", 0}}},
        {u"𝐀&x", 0, true, {{u"𝐀x", 2}}},      // a surrogate pair is one character
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawnLinesMarked(measurer, font, c.Text, c.Width, c.Accelerators), c.Lines)
            << WideToUtf8(c.Text);
}

// The preview draws each line with the glyphs, sizes and advances the check measures: over the
// table of texts the pen ends at the measured width and the ink stays within it (a pixel of
// overhang at most), in the bitmap face, TrueType faces, bold and italic.
TEST(FreeTypeTextMeasurer, DrawsWithinTheMeasuredWidths) {
    if (!std::ifstream("/usr/share/wine/fonts/sserife.fon") || !std::ifstream("/usr/share/wine/fonts/tahoma.ttf"))
        GTEST_SKIP() << "fonts-wine is not installed";
    std::ifstream in(LOCALIZER_TEST_DATA "/MeasuredTexts.txt");
    std::vector<std::u16string> texts;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) texts.push_back(Utf8ToWide(line));
    ASSERT_GE(texts.size(), 200u);
    TLayoutFont bold{"Tahoma", -11};
    bold.Bold = true;
    TLayoutFont italic{"Arial", -13};
    italic.Italic = true;
    TLayoutFont sansBold{"MS Sans Serif", -11};
    sansBold.Bold = true;
    const TLayoutFont fonts[] = {{"MS Sans Serif", -11}, {"MS Sans Serif", -13}, {"Tahoma", -11}, bold, italic, sansBold};
    FreeTypeTextMeasurer measurer;
    for (const TLayoutFont& font : fonts) {
        int inked = 0;
        for (const std::u16string& text : texts) {
            const TDrawnLine line = DrawnLinesMarked(measurer, font, text, 0, true).front();
            const TTextImage image = measurer.DrawnLine(font, line.Text, line.Underlined);
            const int width = measurer.TextWidth(font, line.Text);
            ASSERT_EQ(image.Advance, width) << font.Name << ": " << WideToUtf8(text);
            ASSERT_EQ(image.Height, measurer.LineHeight(font));
            int left = image.Width, right = -1;
            for (int y = 0; y < image.Height; ++y)
                for (int x = 0; x < image.Width; ++x)
                    if (image.Pixels[static_cast<size_t>(y) * image.Width + x]) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            if (right < 0) continue;
            ++inked;
            EXPECT_GE(image.Left + left, -1) << font.Name << ": " << WideToUtf8(text);
            EXPECT_LE(image.Left + right + 1, width + 1) << font.Name << ": " << WideToUtf8(text);
            if (line.Underlined >= 0) {
                // The accelerator's mark: one pixel below the baseline, under its character.
                const int row = image.Ascent + 1;
                for (int x = image.MarkLeft; x < image.MarkLeft + image.MarkWidth; ++x)
                    EXPECT_TRUE(image.Pixels[static_cast<size_t>(row) * image.Width + (x - image.Left)]);
                EXPECT_EQ(image.MarkLeft,
                          measurer.TextWidth(font, std::u16string_view(line.Text).substr(0, line.Underlined)));
            }
        }
        EXPECT_GE(inked, 200) << font.Name;
    }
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

// Our text widths and drawn pixels against the Windows GDI of Wine: tools/textextent, built with
// mingw-w64 and run under wine64, measures a table of German, French, Russian and English texts
// (with accelerators) with GetTextExtentPoint32W and DrawTextW and draws them with DrawTextW.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "env/Utf8Text.h"
#include "model/layout/DrawnText.h"
#include "model/layout/FreeTypeTextMeasurer.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::RunCommand;
using testing::ShellQuote;

std::string FindProgram(std::initializer_list<const char*> candidates) {
    for (const char* candidate : candidates) {
        if (fs::path(candidate).is_absolute()) {
            if (fs::exists(candidate)) return candidate;
        } else if (RunCommand(std::string("command -v ") + candidate) == 0) {
            return candidate;
        }
    }
    return {};
}

std::vector<std::string> Texts() {
    std::ifstream in(LOCALIZER_TEST_DATA "/MeasuredTexts.txt");
    std::vector<std::string> texts;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) texts.push_back(line);
    return texts;
}

struct PeerWidths {
    int Extent;  // GetTextExtentPoint32W of the text as it is
    int Drawn;   // DrawTextW with accelerators
    int Height;  // tmHeight
};

// The pixels of a drawn line: where they begin and end from the pen's start, how many, and an
// FNV-1a hash of their places, row by row (as tools/textextent counts them).
struct Ink {
    long Left = 0;
    long Right = 0;
    long Count = 0;
    unsigned long Hash = 2166136261u;
};

Ink InkOf(const TTextImage& image) {
    Ink ink;
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            if (!image.Pixels[static_cast<size_t>(y) * image.Width + x]) continue;
            const long at = image.Left + x;
            if (ink.Count == 0 || at < ink.Left) ink.Left = at;
            if (ink.Count == 0 || at + 1 > ink.Right) ink.Right = at + 1;
            ++ink.Count;
            ink.Hash = ((ink.Hash ^ static_cast<unsigned long>(at & 0xFFFF)) * 16777619u) & 0xFFFFFFFFu;
            ink.Hash = ((ink.Hash ^ static_cast<unsigned long>(y)) * 16777619u) & 0xFFFFFFFFu;
        }
    return ink;
}

struct Agreement {
    int Rows = 0;
    int Within = 0;
    int Exact = 0;
    void Add(int ours, int theirs) {
        ++Rows;
        Within += std::abs(ours - theirs) <= 1;
        Exact += ours == theirs;
    }
    double Share() const { return Rows ? 100.0 * Within / Rows : 0; }
};

// A language of the table: its texts are measured by Wine running in its locale, where the
// font mapper takes the bitmap fonts of its code page, as a Windows of that language does.
struct TableLanguage {
    const char* Locale;
    unsigned CodePage;
    bool Cyrillic;
};

bool HasCyrillic(const std::u16string& text) {
    for (char16_t c : text)
        if (c >= 0x0400 && c < 0x0500) return true;
    return false;
}

// Wine's Windows fonts in the prefix's font folder: wine64 alone cannot run the 32-bit part of
// the prefix set-up that puts them there.
void InstallFonts(const fs::path& prefix) {
    const fs::path fonts = prefix / "drive_c/windows/Fonts";
    fs::create_directories(fonts);
    for (const auto& entry : fs::directory_iterator("/usr/share/wine/fonts")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("ss") || name == "ms_sans_serif.ttf" || name.starts_with("tahoma"))
            fs::copy_file(entry.path(), fonts / name, fs::copy_options::overwrite_existing);
    }
}

TEST(MeasurementPeer, WidthsAgreeWithTheWindowsGdiOfWine) {
    const std::string compiler = FindProgram({"x86_64-w64-mingw32-gcc"});
    const std::string wine = FindProgram({"wine64", "/usr/lib/wine/wine64", "wine"});
    if (compiler.empty() || wine.empty() || !fs::exists("/usr/share/wine/fonts/tahoma.ttf"))
        GTEST_SKIP() << "mingw-w64 (x86_64-w64-mingw32-gcc), wine64 or fonts-wine is not installed "
                        "(scripts/install-deps installs them)";
    testing::TempDir dir;
    const std::string exe = dir.File("textextent.exe");
    ASSERT_EQ(RunCommand(compiler + " -O2 -o " + ShellQuote(exe) + " " +
                         ShellQuote(LOCALIZER_SOURCE_DIR "/tools/textextent/textextent.c") + " -lgdi32 -luser32"),
              0);
    // A prefix of its own in the build tree: made once, it makes later runs quick.
    const fs::path prefix = LOCALIZER_BINARY_DIR "/tests/layout/wine-prefix";
    InstallFonts(prefix);

    std::vector<std::u16string> texts;
    for (const std::string& text : Texts()) texts.push_back(Utf8ToWide(text));
    ASSERT_GE(texts.size(), 200u);
    const std::vector<TLayoutFont> fonts = {{"MS Sans Serif", -11}, {"Tahoma", -11}};
    const TableLanguage languages[] = {{"de_DE.UTF-8", 1252, false}, {"ru_RU.UTF-8", 1251, true}};

    FreeTypeTextMeasurer measurer;
    for (const TLayoutFont& base : fonts) {
        Agreement extent, drawn, inkRight;
        int samePixels = 0;
        for (const TableLanguage& language : languages) {
            std::vector<const std::u16string*> rows;
            for (const std::u16string& text : texts)
                if (HasCyrillic(text) == language.Cyrillic) rows.push_back(&text);
            {
                std::ofstream table(dir.File("table.txt"), std::ios::binary);
                for (const std::u16string* text : rows)
                    table << base.Name << '\t' << base.Height << "\t0\t0\t1\t" << WideToUtf8(*text) << '\n';
            }
            std::string output;
            const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX=" + ShellQuote(prefix.string()) +
                                        " WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' LANG=" + language.Locale +
                                        " LC_ALL=" + language.Locale + " " + wine + " " + ShellQuote(exe) + " " +
                                        ShellQuote(dir.File("table.txt")) + " 2>/dev/null";
            ASSERT_EQ(RunCommand(command, &output), 0);
            std::istringstream lines(output);
            TLayoutFont font = base;
            font.CodePage = language.CodePage;
            for (const std::u16string* text : rows) {
                std::string line;
                ASSERT_TRUE(static_cast<bool>(std::getline(lines, line))) << "wine gave fewer lines than texts";
                PeerWidths theirs{};
                Ink theirInk;
                std::string face;
                std::istringstream fields(line);
                fields >> theirs.Extent >> theirs.Drawn >> theirs.Height >> theirInk.Left >> theirInk.Right >>
                    theirInk.Count >> theirInk.Hash;
                std::getline(fields >> std::ws, face);
                if (face.ends_with('\r')) face.pop_back();
                ASSERT_EQ(face, base.Name) << "Wine drew with another face; are its fonts in " << prefix;
                const int ours = measurer.TextWidth(font, *text);
                const int oursDrawn = measurer.TextWidth(font, WithoutAcceleratorMarks(*text));
                extent.Add(ours, theirs.Extent);
                drawn.Add(oursDrawn, theirs.Drawn);
                // The pixels the preview draws: the same line, accelerator underlined.
                const TDrawnLine drawnLine = DrawnLinesMarked(measurer, font, *text, 0, true).front();
                const TTextImage image = measurer.DrawnLine(font, drawnLine.Text, drawnLine.Underlined);
                EXPECT_EQ(image.Advance, oursDrawn) << WideToUtf8(*text);
                const Ink ourInk = InkOf(image);
                inkRight.Add(static_cast<int>(ourInk.Right), static_cast<int>(theirInk.Right));
                samePixels += ourInk.Count == theirInk.Count && ourInk.Hash == theirInk.Hash;
                if (std::abs(oursDrawn - theirs.Drawn) > 1)
                    std::cout << "  " << base.Name << ": " << WideToUtf8(*text) << ": " << oursDrawn << " against "
                              << theirs.Drawn << '\n';
                EXPECT_EQ(measurer.LineHeight(font), theirs.Height) << base.Name;
            }
        }
        std::cout << base.Name << " " << -base.Height << " px: GetTextExtentPoint32W " << extent.Within << "/"
                  << extent.Rows << " within 1 px (" << extent.Exact << " exact), DrawTextW " << drawn.Within << "/"
                  << drawn.Rows << " within 1 px (" << drawn.Exact << " exact)\n";
        std::cout << base.Name << " drawn: the ink ends within 1 px of DrawTextW's in " << inkRight.Within << "/"
                  << inkRight.Rows << " (" << inkRight.Exact << " exact), the same pixels in " << samePixels << "\n";
        EXPECT_GE(extent.Share(), 95.0) << base.Name;
        EXPECT_GE(drawn.Share(), 95.0) << base.Name;
        // The bitmap face is drawn pixel for pixel as Wine draws it. Wine draws its Tahoma (a face
        // without hinting instructions) at unhinted advances but measures it at hinted ones, so its
        // drawing disagrees with its own extents; there the measured widths above are the reference.
        if (base.Name == "MS Sans Serif") {
            EXPECT_GE(inkRight.Share(), 95.0) << base.Name;
            EXPECT_GE(100.0 * samePixels / inkRight.Rows, 95.0) << base.Name;
        }
    }
}

}  // namespace
}  // namespace localizer

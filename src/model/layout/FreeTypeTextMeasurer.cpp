#include "model/layout/FreeTypeTextMeasurer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "env/AnsiCase.h"
#include "env/CodePage.h"
#include "env/Format.h"

namespace localizer {
// Named rather than anonymous: the measurer's Impl holds these types, and a unity build includes
// this file into another.
namespace freetype_faces {

// The files of a face: regular, bold (empty when the face has no bold member).
struct FaceFiles {
    const char* Name;
    const char* Regular;
    const char* Bold;
    const char* Italic;
    const char* BoldItalic;
};

const FaceFiles kFaces[] = {
    {"MS Sans Serif", "ms_sans_serif.ttf", "", "", ""},
    {"MS Shell Dlg", "ms_sans_serif.ttf", "", "", ""},
    {"Microsoft Sans Serif", "ms_sans_serif.ttf", "", "", ""},
    {"Tahoma", "tahoma.ttf", "tahomabd.ttf", "", ""},
    {"MS Shell Dlg 2", "tahoma.ttf", "tahomabd.ttf", "", ""},
    {"Arial", "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
     "LiberationSans-BoldItalic.ttf"},
    {"Times New Roman", "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
     "LiberationSerif-BoldItalic.ttf"},
    {"Courier New", "LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
     "LiberationMono-BoldItalic.ttf"},
    {"Courier", "courier.ttf", "", "", ""},
    {"System", "system.ttf", "", "", ""},
    {"Small Fonts", "small_fonts.ttf", "", "", ""},
    {"Symbol", "symbol.ttf", "", "", ""},
    {"Wingdings", "wingding.ttf", "", "", ""},
    {"Marlett", "marlett.ttf", "", "", ""},
};

// A bitmap size of a face: its em and the file per ANSI code page (the first one for the others).
struct BitmapStrike {
    const char* Name;
    int Em;
    int Cell;
    std::initializer_list<std::pair<unsigned, const char*>> Files;
};

// MS Sans Serif is a bitmap face: 8 and 10 points from the Windows bitmap font files of each
// code page, the larger sizes from the strikes of Wine's TrueType file.
const BitmapStrike kBitmapStrikes[] = {
    {"MS Sans Serif", 11, 13,
     {{1252, "sserife.fon"}, {1250, "sserifee.fon"}, {1251, "sserifer.fon"}, {1253, "sserifeg.fon"},
      {1254, "sserifet.fon"}, {1255, "ssee1255.fon"}, {1256, "ssee1256.fon"}, {1257, "ssee1257.fon"},
      {874, "ssee874.fon"}}},
    {"MS Sans Serif", 13, 16,
     {{1252, "sseriff.fon"}, {1250, "sseriffe.fon"}, {1251, "sseriffr.fon"}, {1253, "sseriffg.fon"},
      {1254, "sserifft.fon"}, {1255, "ssef1255.fon"}, {1256, "ssef1256.fon"}, {1257, "ssef1257.fon"},
      {874, "ssef874.fon"}}},
    {"MS Sans Serif", 16, 20, {{0, "ms_sans_serif.ttf"}}},
};

// The face a name the table does not know is drawn with, as the font mapper picks a
// proportional sans serif face.
constexpr const char* kDefaultFace = "Arial";
// Where characters come from that a face lacks, in this order.
const char* const kLinkedFaces[] = {"Tahoma", "Arial"};
constexpr const char* kLastResortFile = "DejaVuSans.ttf";

const char* const kDefaultDirectories[] = {
    "/usr/share/wine/fonts",
    "/usr/share/fonts/truetype/liberation",
    "/usr/share/fonts/truetype/liberation2",
    "/usr/share/fonts/truetype/dejavu",
};

const FaceFiles* FindFace(std::string_view name) {
    for (const FaceFiles& face : kFaces)
        if (SameText(face.Name, name)) return &face;
    return nullptr;
}

std::vector<std::string> DefaultDirectories() {
    std::vector<std::string> directories;
    if (const char* list = std::getenv("LOCALIZER_FONT_DIRS"); list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            if (!entry.empty()) directories.emplace_back(entry);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
        return directories;
    }
    for (const char* directory : kDefaultDirectories) directories.emplace_back(directory);
    return directories;
}

// One font file at one pixel size, with the advances it has given so far.
struct SizedFace {
    FT_Face Face = nullptr;
    bool FakeBold = false;
    // Above 0: the face maps bytes of this code page (a bitmap font file), not Unicode.
    unsigned ByteCodePage = 0;
    std::unordered_map<char32_t, int> Advances;  // -1: the face lacks the character
    int Ascent = 0;
    int Descent = 0;

    // A glyph's pixels: Left and Top (rows above the baseline) as FreeType places them.
    struct Bitmap {
        int Left = 0;
        int Top = 0;
        int Width = 0;
        int Rows = 0;
        std::vector<unsigned char> Pixels;  // 0 or 255
    };
    std::unordered_map<FT_UInt, Bitmap> Bitmaps;

    ~SizedFace() {
        if (Face) FT_Done_Face(Face);
    }

    // The hinted advance in pixels, -1 when the face lacks the character.
    int Advance(char32_t c) {
        auto found = Advances.find(c);
        if (found != Advances.end()) return found->second;
        int advance = -1;
        if (const FT_UInt glyph = GlyphIndex(c); glyph != 0) advance = GlyphAdvance(glyph);
        Advances.emplace(c, advance);
        return advance;
    }

    FT_UInt GlyphIndex(char32_t c) {
        if (ByteCodePage == 0) return FT_Get_Char_Index(Face, c);
        if (c > 0xFFFF) return 0;
        const char16_t wide = static_cast<char16_t>(c);
        const std::optional<std::string> bytes = WideToAnsiExact(ByteCodePage, std::u16string_view(&wide, 1));
        if (!bytes || bytes->size() != 1) return 0;
        return FT_Get_Char_Index(Face, static_cast<unsigned char>((*bytes)[0]));
    }

    // The glyph rendered as the GDI renders small text: hinted for black and white, not smoothed;
    // emboldened as the GDI does by drawing it a second time one pixel to the right.
    const Bitmap& GlyphBitmap(FT_UInt glyph) {
        auto found = Bitmaps.find(glyph);
        if (found != Bitmaps.end()) return found->second;
        Bitmap bitmap;
        const FT_Int32 flags = FT_IS_SCALABLE(Face) ? FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT;
        if (FT_Load_Glyph(Face, glyph, flags) == 0 &&
            (Face->glyph->format == FT_GLYPH_FORMAT_BITMAP || FT_Render_Glyph(Face->glyph, FT_RENDER_MODE_MONO) == 0)) {
            const FT_Bitmap& source = Face->glyph->bitmap;
            const int width = static_cast<int>(source.width);
            bitmap.Left = Face->glyph->bitmap_left;
            bitmap.Top = Face->glyph->bitmap_top;
            bitmap.Rows = static_cast<int>(source.rows);
            bitmap.Width = width + (FakeBold && width > 0 ? 1 : 0);
            bitmap.Pixels.assign(static_cast<size_t>(bitmap.Width) * bitmap.Rows, 0);
            for (int y = 0; y < bitmap.Rows; ++y) {
                const unsigned char* row = source.buffer + static_cast<std::ptrdiff_t>(y) * source.pitch;
                for (int x = 0; x < width; ++x) {
                    const bool set = source.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] & (0x80 >> (x & 7))) != 0
                                                                             : row[x] >= 128;
                    if (!set) continue;
                    unsigned char* out = &bitmap.Pixels[static_cast<size_t>(y) * bitmap.Width + x];
                    out[0] = 255;
                    if (FakeBold) out[1] = 255;
                }
            }
        }
        return Bitmaps.emplace(glyph, std::move(bitmap)).first->second;
    }

    int GlyphAdvance(FT_UInt glyph) {
        // Scalable faces are drawn from their outlines, not from bitmaps they embed.
        const FT_Int32 flags = FT_IS_SCALABLE(Face) ? FT_LOAD_NO_BITMAP : FT_LOAD_DEFAULT;
        if (FT_Load_Glyph(Face, glyph, flags) != 0) return 0;
        const int advance = static_cast<int>((Face->glyph->advance.x + 32) >> 6);
        return advance + (FakeBold && advance > 0 ? 1 : 0);
    }
};

// The pixels per em of a Font.Height: below 0 the em itself, above 0 the cell (ascent and descent
// of the OS/2 table), as the GDI reads lfHeight.
int PixelsPerEm(FT_Face face, int height) {
    if (height < 0) return -height;
    if (height == 0) height = 12;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const int cell = os2 ? os2->usWinAscent + os2->usWinDescent : face->ascender - face->descender;
    if (cell <= 0) return height;
    return std::max(1, static_cast<int>(std::lround(double(height) * face->units_per_EM / cell)));
}

}  // namespace freetype_faces
using namespace freetype_faces;

struct FreeTypeTextMeasurer::Impl {
    FT_Library Library = nullptr;
    std::vector<std::string> Directories;
    std::unordered_map<std::string, std::string> Files;  // file name -> path ("" when not found)
    std::unordered_map<std::string, std::unique_ptr<SizedFace>> Faces;  // path|ppem|bold
    // The faces that draw a font, first its own, then the linked ones.
    std::unordered_map<std::string, std::vector<SizedFace*>> Chains;

    std::string DirectoryList() const {
        std::string list;
        for (const std::string& directory : Directories) list += (list.empty() ? "" : ", ") + directory;
        return list;
    }

    std::string Find(const std::string& fileName) {
        auto found = Files.find(fileName);
        if (found != Files.end()) return found->second;
        std::string path;
        for (const std::string& directory : Directories) {
            const std::filesystem::path candidate = std::filesystem::path(directory) / fileName;
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error)) {
                path = candidate.string();
                break;
            }
        }
        Files.emplace(fileName, path);
        return path;
    }

    // The file of the face and style, and whether bold has to be made.
    std::pair<std::string, bool> FileOf(const std::string& faceName, bool bold, bool italic) {
        const FaceFiles* face = FindFace(faceName);
        if (!face) face = FindFace(kDefaultFace);
        const char* wanted = bold ? (italic ? face->BoldItalic : face->Bold) : (italic ? face->Italic : face->Regular);
        if (*wanted) {
            if (std::string path = Find(wanted); !path.empty()) return {path, false};
        }
        if (bold && *face->Bold) {
            if (std::string path = Find(face->Bold); !path.empty()) return {path, false};
        }
        std::string path = Find(face->Regular);
        if (path.empty()) throw EFontError(Format(SNoFontFile, {face->Name, DirectoryList()}));
        return {path, bold};
    }

    SizedFace* Open(const std::string& key, const std::string& path) {
        auto sized = std::make_unique<SizedFace>();
        if (const FT_Error error = FT_New_Face(Library, path.c_str(), 0, &sized->Face); error != 0) {
            sized->Face = nullptr;
            throw EFontError(Format(SBadFontFile, {path, error}));
        }
        return Faces.emplace(key, std::move(sized)).first->second.get();
    }

    // A scalable face at the em or cell height of a Font.Height.
    SizedFace* Scaled(const std::string& path, int height, bool fakeBold) {
        const std::string key = path + "|" + std::to_string(height) + "|" + (fakeBold ? "b" : "");
        if (auto found = Faces.find(key); found != Faces.end()) return found->second.get();
        SizedFace* sized = Open(key, path);
        const int ppem = PixelsPerEm(sized->Face, height);
        if (const FT_Error error = FT_Set_Pixel_Sizes(sized->Face, 0, ppem); error != 0)
            throw EFontError(Format(SBadFontFile, {path, error}));
        sized->FakeBold = fakeBold;
        const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(sized->Face, FT_SFNT_OS2));
        const double scale = double(ppem) / sized->Face->units_per_EM;
        const int ascent = os2 ? os2->usWinAscent : sized->Face->ascender;
        const int descent = os2 ? os2->usWinDescent : -sized->Face->descender;
        sized->Ascent = static_cast<int>(std::lround(ascent * scale));
        sized->Descent = static_cast<int>(std::lround(descent * scale));
        return sized;
    }

    // The strike of a bitmap face, null when its file is missing.
    SizedFace* Strike(const BitmapStrike& strike, unsigned codePage, bool fakeBold) {
        const char* file = strike.Files.begin()->second;
        unsigned byteCodePage = strike.Files.begin()->first;
        for (const auto& [filePage, name] : strike.Files)
            if (filePage == codePage) {
                file = name;
                byteCodePage = filePage;
            }
        const std::string path = Find(file);
        if (path.empty()) return nullptr;
        const std::string key = path + "|strike" + std::to_string(strike.Cell) + "|" + (fakeBold ? "b" : "");
        if (auto found = Faces.find(key); found != Faces.end()) return found->second.get();
        SizedFace* sized = Open(key, path);
        FT_Face face = sized->Face;
        int index = 0;
        for (int i = 0; i < face->num_fixed_sizes; ++i)
            if (face->available_sizes[i].height == strike.Cell) index = i;
        if (const FT_Error error = FT_Select_Size(face, index); error != 0)
            throw EFontError(Format(SBadFontFile, {path, error}));
        sized->FakeBold = fakeBold;
        // A bitmap font file maps the bytes of its code page; a TrueType file Unicode.
        if (!face->charmap && face->num_charmaps > 0) {
            FT_Set_Charmap(face, face->charmaps[0]);
            sized->ByteCodePage = byteCodePage ? byteCodePage : 1252;
        }
        sized->Ascent = static_cast<int>((face->size->metrics.ascender + 32) >> 6);
        sized->Descent = strike.Cell - sized->Ascent;
        return sized;
    }

    // The bitmap size a Font.Height picks: the largest not above it, else the smallest.
    static const BitmapStrike* PickStrike(const std::string& faceName, int height) {
        const BitmapStrike* picked = nullptr;
        for (const BitmapStrike& strike : kBitmapStrikes) {
            if (!SameText(strike.Name, faceName)) continue;
            const int size = height < 0 ? strike.Em : strike.Cell;
            const int wanted = height < 0 ? -height : height;
            if (!picked || size <= wanted) picked = &strike;
        }
        return picked;
    }

    const std::vector<SizedFace*>& Chain(const TLayoutFont& font) {
        const std::string key = UpperCaseAscii(font.Name) + "|" + std::to_string(font.Height) + "|" +
                                (font.Bold ? "b" : "") + (font.Italic ? "i" : "") + std::to_string(font.CodePage);
        auto found = Chains.find(key);
        if (found != Chains.end()) return found->second;
        std::vector<SizedFace*> chain;
        std::string path;
        if (const BitmapStrike* strike = PickStrike(font.Name, font.Height)) {
            if (SizedFace* sized = Strike(*strike, font.CodePage, font.Bold)) chain.push_back(sized);
        }
        if (chain.empty()) {
            bool fakeBold = false;
            std::tie(path, fakeBold) = FileOf(font.Name, font.Bold, font.Italic);
            chain.push_back(Scaled(path, font.Height, fakeBold));
        }
        // Linked faces are drawn at the primary face's em.
        const int linkedHeight = -std::max<int>(1, chain.front()->Face->size->metrics.y_ppem);
        for (const char* linked : kLinkedFaces) {
            const std::string linkedPath = Find(FindFace(linked)->Regular);
            if (linkedPath.empty() || linkedPath == path) continue;
            chain.push_back(Scaled(linkedPath, linkedHeight, font.Bold));
        }
        if (const std::string last = Find(kLastResortFile); !last.empty())
            chain.push_back(Scaled(last, linkedHeight, font.Bold));
        return Chains.emplace(key, std::move(chain)).first->second;
    }
};

FreeTypeTextMeasurer::FreeTypeTextMeasurer(std::vector<std::string> fontDirectories) : impl_(std::make_unique<Impl>()) {
    impl_->Directories = fontDirectories.empty() ? DefaultDirectories() : std::move(fontDirectories);
    if (const FT_Error error = FT_Init_FreeType(&impl_->Library); error != 0)
        throw EFontError(Format(SBadFontFile, {"FreeType", error}));
    // The hinting of the Windows rasteriser, which hints advances too.
    FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(impl_->Library, "truetype", "interpreter-version", &interpreter);
}

FreeTypeTextMeasurer::~FreeTypeTextMeasurer() {
    impl_->Chains.clear();
    impl_->Faces.clear();
    if (impl_->Library) FT_Done_FreeType(impl_->Library);
}

std::string FreeTypeTextMeasurer::FontFile(const std::string& faceName, bool bold) {
    return impl_->FileOf(faceName, bold, false).first;
}

namespace {

// Each character of the text with the face that draws it and its glyph and advance: the face
// with the character first in the chain, else the primary face's missing glyph.
template <typename Each>
void ForEachGlyph(const std::vector<SizedFace*>& chain, std::u16string_view text, Each each) {
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        SizedFace* drawing = nullptr;
        int advance = -1;
        for (SizedFace* face : chain)
            if ((advance = face->Advance(c)) >= 0) {
                drawing = face;
                break;
            }
        if (!drawing) each(*chain.front(), FT_UInt(0), chain.front()->GlyphAdvance(0));
        else each(*drawing, drawing->GlyphIndex(c), advance);
    }
}

}  // namespace

int FreeTypeTextMeasurer::TextWidth(const TLayoutFont& font, std::u16string_view text) {
    int width = 0;
    ForEachGlyph(impl_->Chain(font), text, [&](SizedFace&, FT_UInt, int advance) { width += advance; });
    return width;
}

TTextImage FreeTypeTextMeasurer::DrawnLine(const TLayoutFont& font, std::u16string_view text, int underlined) {
    const std::vector<SizedFace*>& chain = impl_->Chain(font);
    TTextImage image;
    image.Ascent = chain.front()->Ascent;
    image.Height = chain.front()->Ascent + chain.front()->Descent;
    struct Placed {
        const SizedFace::Bitmap* Bitmap;
        int X;
    };
    std::vector<Placed> placed;
    int pen = 0, left = 0, right = 0;
    ForEachGlyph(chain, text, [&](SizedFace& face, FT_UInt glyph, int advance) {
        const SizedFace::Bitmap& bitmap = face.GlyphBitmap(glyph);
        if (bitmap.Width > 0 && bitmap.Rows > 0) {
            placed.push_back({&bitmap, pen});
            left = std::min(left, pen + bitmap.Left);
            right = std::max(right, pen + bitmap.Left + bitmap.Width);
        }
        pen += advance;
    });
    image.Advance = pen;
    if (underlined >= 0 && static_cast<size_t>(underlined) < text.size()) {
        image.MarkLeft = TextWidth(font, text.substr(0, static_cast<size_t>(underlined)));
        image.MarkWidth = std::max(1, TextWidth(font, text.substr(0, static_cast<size_t>(underlined) + 1)) - 1 -
                                          image.MarkLeft);
        right = std::max(right, image.MarkLeft + image.MarkWidth);
    }
    image.Left = left;
    image.Width = std::max(right, pen) - left;
    image.Pixels.assign(static_cast<size_t>(image.Width) * image.Height, 0);
    for (const Placed& glyph : placed) {
        const SizedFace::Bitmap& bitmap = *glyph.Bitmap;
        for (int y = 0; y < bitmap.Rows; ++y) {
            const int row = image.Ascent - bitmap.Top + y;
            if (row < 0 || row >= image.Height) continue;
            for (int x = 0; x < bitmap.Width; ++x)
                if (bitmap.Pixels[static_cast<size_t>(y) * bitmap.Width + x])
                    image.Pixels[static_cast<size_t>(row) * image.Width + (glyph.X + bitmap.Left + x - left)] = 255;
        }
    }
    const auto line = [&](int row, int from, int width) {
        if (row < 0 || row >= image.Height) return;
        for (int x = from; x < from + width; ++x) image.Pixels[static_cast<size_t>(row) * image.Width + (x - left)] = 255;
    };
    const int below = std::min(image.Ascent + 1, image.Height - 1);
    if (font.Underline) line(below, 0, pen);
    if (font.StrikeOut) line(image.Ascent * 2 / 3, 0, pen);
    if (image.MarkWidth > 0) line(below, image.MarkLeft, image.MarkWidth);
    return image;
}

int FreeTypeTextMeasurer::Ascent(const TLayoutFont& font) { return impl_->Chain(font).front()->Ascent; }

int FreeTypeTextMeasurer::LineHeight(const TLayoutFont& font) {
    const SizedFace* face = impl_->Chain(font).front();
    return face->Ascent + face->Descent;
}

}  // namespace localizer

/*
 * Compares five features of each translated item's original and translation, each asked through a
 * table of function pairs: one function for UTF-16 text and one for ASCII bytes. The Features
 * template gives both variants from one definition. CheckItem decodes the texts only when either
 * is non-ASCII, then warns once for each feature that exactly one side has.
 */
#include "check/ConsistencyCheck.h"

#include <algorithm>
#include <string_view>

#include "check/CheckText.h"
#include "check/TCheckReport.h"
#include "check/TextItems.h"
#include "env/AnsiCase.h"
#include "env/CodePage.h"
#include "env/Format.h"

namespace localizer {
namespace {

template <class Char>
bool IsBlank(Char c) { return c == ' ' || c == '\t'; }

template <class Char>
std::basic_string_view<Char> WithoutTrailingBlanks(std::basic_string_view<Char> text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

template <class Char>
bool EndsWith(std::basic_string_view<Char> text, std::string_view ascii) {
    // Compares the tail character by character; for example, "Open..." ends with "..." but
    // "Open.." does not.
    return text.size() >= ascii.size() && std::equal(ascii.begin(), ascii.end(), text.end() - ascii.size());
}

// A character outside ASCII, which ASCII bytes never end with.
template <class Char>
bool EndsWithWide(std::basic_string_view<Char> text, char16_t wide) {
    // if constexpr drops the wide comparison for byte text, so a char is never compared with a
    // value above 0xFF.
    if constexpr (sizeof(Char) == 1) return false;
    else return !text.empty() && text.back() == wide;
}

// Each feature is asked of UTF-16 text, or of ASCII bytes, which are their own UTF-16 units.
template <class Char>
struct Features {
    using Text = std::basic_string_view<Char>;
    static bool BeginsWithBlank(Text t) { return !t.empty() && IsBlank(t.front()); }
    static bool EndsWithBlank(Text t) { return !t.empty() && IsBlank(t.back()); }
    static bool HasLineBreak(Text t) {
        return std::any_of(t.begin(), t.end(), [](Char c) { return c == '\r' || c == '\n'; });
    }
    // Trailing blanks are ignored, so "Save... " still ends with an ellipsis. The single character
    // U+2026 counts as well.
    static bool EndsWithEllipsis(Text t) {
        t = WithoutTrailingBlanks(t);
        return EndsWith(t, "...") || EndsWithWide(t, u'\u2026');
    }
    // Both the ASCII colon and the fullwidth colon U+FF1A count.
    static bool EndsWithColon(Text t) {
        t = WithoutTrailingBlanks(t);
        return EndsWith(t, ":") || EndsWithWide(t, u'\uFF1A');
    }
};

// One row of the table: the phrase for the message, the test for decoded text, the test for ASCII
// bytes, and the finding kind to report.
struct Feature {
    const char* Description;
    bool (*Has)(std::u16string_view text);
    bool (*AsciiHas)(std::string_view text);
    TFindingText Text;
};

using Wide = Features<char16_t>;
using Ascii = Features<char>;
// The order of the rows is the order of an item's warnings. Blank and line-break rows share
// ftBlanksDiffer; punctuation rows share ftPunctuationDiffers.
const Feature kFeatures[] = {
    {"begins with a blank", Wide::BeginsWithBlank, Ascii::BeginsWithBlank, TFindingText::ftBlanksDiffer},
    {"ends with a blank", Wide::EndsWithBlank, Ascii::EndsWithBlank, TFindingText::ftBlanksDiffer},
    {"has a line break", Wide::HasLineBreak, Ascii::HasLineBreak, TFindingText::ftBlanksDiffer},
    {"ends with an ellipsis", Wide::EndsWithEllipsis, Ascii::EndsWithEllipsis, TFindingText::ftPunctuationDiffers},
    {"ends with a colon", Wide::EndsWithColon, Ascii::EndsWithColon, TFindingText::ftPunctuationDiffers},
};

void CheckItem(const std::string& file, const TTextItem& item, const TTextCodePages& codePages, TCheckReport& report) {
    // ASCII reads the same in every ANSI code page: most texts need no conversion.
    const bool ascii = IsAscii(item.Original) && IsAscii(item.Translation);
    std::u16string original, translation;
    if (!ascii) {
        // Each side is decoded in its own code page, since the original and the translation may
        // use different pages.
        original = AnsiToWide(codePages.Original, item.Original);
        translation = AnsiToWide(codePages.Translation, item.Translation);
    }
    for (const Feature& feature : kFeatures) {
        const bool inOriginal = ascii ? feature.AsciiHas(item.Original) : feature.Has(original);
        const bool inTranslation = ascii ? feature.AsciiHas(item.Translation) : feature.Has(translation);
        // Only a difference is reported. For example, original "Name:" and translation "Nom" give
        // "The original ends with a colon, the translation does not".
        if (inOriginal == inTranslation) continue;
        report.AddWarning(file, item.Path, kConsistencyCheck,
                          Format("The %s %s, the %s does not", {inOriginal ? "original" : "translation",
                                                                 feature.Description,
                                                                 inOriginal ? "translation" : "original"}),
                          feature.Text);
    }
}

}  // namespace

void CheckConsistency(const TTextModule& module, const TTextCodePages& codePages, TCheckReport& report) {
    const std::string& file = module.DisplayName;
    for (const TTextItem& item : module.Items)
        if (HasTranslation(item)) CheckItem(file, item, codePages, report);
}

}  // namespace localizer

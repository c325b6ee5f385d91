/*
 * Checks each item that has a translation against the language's ANSI code page. CheckItem picks
 * one of three paths. A translation holding multi-byte UTF-8 whose original holds none takes the
 * UTF-8 path. Pure ASCII gets only the question-mark test. Any other bytes must survive a round
 * trip through UTF-16 before the question-mark test. The UTF-8 path reports either the characters
 * the page cannot hold or how the bytes read in the page.
 */
#include "check/CodePageCheck.h"

#include "check/CheckText.h"
#include "check/TCheckReport.h"
#include "check/TextItems.h"
#include "env/AnsiCase.h"
#include "env/CodePage.h"
#include "env/Format.h"
#include "env/Utf8Text.h"

namespace localizer {
namespace {

// The characters of the wide text that the code page cannot hold, as UTF-8.
std::string UnheldCharacters(unsigned codePage, std::u16string_view text) {
    std::string unheld;
    for (size_t i = 0; i < text.size(); ++i) {
        // A high surrogate followed by another unit is taken as a pair, so a character outside the
        // BMP is tested and reported whole. Adding length minus one before the loop's increment
        // moves past it.
        const size_t length = (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size()) ? 2 : 1;
        const std::u16string_view character = text.substr(i, length);
        // Each unheld occurrence is appended, so a repeated character appears repeatedly in the
        // list.
        if (!WideToAnsiExact(codePage, character)) unheld += WideToUtf8(character);
        i += length - 1;
    }
    return unheld;
}

void CheckUtf8Translation(const std::string& file, const TTextItem& item, unsigned codePage, TCheckReport& report) {
    const std::u16string wide = Utf8ToWide(item.Translation);
    const std::string unheld = UnheldCharacters(codePage, wide);
    if (!unheld.empty()) {
        report.AddError(file, item.Path, kCodePageCheck,
                        Format("Code page %d cannot hold the translation %s (UTF-8 text): %s",
                               {codePage, InQuotes(WideToUtf8(wide)), InQuotes(unheld)}),
                        TFindingText::ftNotCodePageText, {std::to_string(codePage)});
    } else {
        // Even when every character fits, the item is an error, because the bytes are UTF-8. The
        // message shows how those bytes read in the code page.
        report.AddError(file, item.Path, kCodePageCheck,
                        Format("The translation is UTF-8 text, not text of code page %d: it shows as %s",
                               {codePage, InQuotes(Utf8Of(codePage, item.Translation))}),
                        TFindingText::ftNotCodePageText, {std::to_string(codePage)});
    }
}

void WarnOfQuestionMarks(const std::string& file, const TTextItem& item, unsigned codePage, TCheckReport& report);

void CheckItem(const std::string& file, const TTextItem& item, unsigned codePage, TCheckReport& report) {
    // Only a translation that is UTF-8 where its original is not takes this path. When both are
    // UTF-8, the item falls through to the round trip.
    if (IsMultiByteUtf8(item.Translation) && !IsMultiByteUtf8(item.Original)) {
        CheckUtf8Translation(file, item, codePage, report);
        return;
    }
    // ASCII bytes read the same in the ANSI pages, so no round trip is needed.
    if (IsAscii(item.Translation)) {
        WarnOfQuestionMarks(file, item, codePage, report);
        return;
    }
    // Decoding and re-encoding must give back the same bytes. A failed encode or any change, such
    // as a broken double-byte character, marks bytes that are no text of the page.
    const std::optional<std::string> again = WideToAnsiExact(codePage, AnsiToWide(codePage, item.Translation));
    if (!again || *again != item.Translation) {
        report.AddError(file, item.Path, kCodePageCheck,
                        Format("The translation %s holds bytes that are no text of code page %d",
                               {InQuotes(Utf8Of(codePage, item.Translation)), codePage}),
                        TFindingText::ftNotCodePageText, {std::to_string(codePage)});
        return;
    }
    WarnOfQuestionMarks(file, item, codePage, report);
}

void WarnOfQuestionMarks(const std::string& file, const TTextItem& item, unsigned codePage, TCheckReport& report) {
    // Any "?" counts when the original has none; positions and counts are not compared.
    if (item.Translation.find('?') != std::string::npos && item.Original.find('?') == std::string::npos)
        report.AddWarning(file, item.Path, kCodePageCheck,
                          Format("The translation %s has a \"?\" where the original has none (lost in a conversion?)",
                                 {InQuotes(Utf8Of(codePage, item.Translation))}),
                          TFindingText::ftQuestionMark, {InQuotes(Utf8Of(codePage, item.Translation))});
}

}  // namespace

void CheckCodePage(const TTextModule& module, unsigned codePage, TCheckReport& report) {
    if (codePage == 65001) return;
    const std::string& file = module.DisplayName;
    for (const TTextItem& item : module.Items)
        if (HasTranslation(item)) CheckItem(file, item, codePage, report);
}

}  // namespace localizer

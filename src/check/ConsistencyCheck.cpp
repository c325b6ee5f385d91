#include "check/ConsistencyCheck.h"

#include <string_view>

#include "check/CheckText.h"
#include "check/TCheckReport.h"
#include "check/TextItems.h"
#include "env/CodePage.h"
#include "env/Format.h"

namespace localizer {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view WithoutTrailingBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

struct Feature {
    const char* Description;
    bool (*Has)(std::u16string_view text);
    TFindingText Text;
};

const Feature kFeatures[] = {
    {"begins with a blank", [](std::u16string_view t) { return !t.empty() && IsBlank(t.front()); },
     TFindingText::ftBlanksDiffer},
    {"ends with a blank", [](std::u16string_view t) { return !t.empty() && IsBlank(t.back()); },
     TFindingText::ftBlanksDiffer},
    {"has a line break", [](std::u16string_view t) { return t.find_first_of(u"\r\n") != std::u16string_view::npos; },
     TFindingText::ftBlanksDiffer},
    {"ends with an ellipsis",
     [](std::u16string_view t) {
         t = WithoutTrailingBlanks(t);
         return t.ends_with(u"...") || t.ends_with(u"\u2026");
     },
     TFindingText::ftPunctuationDiffers},
    {"ends with a colon",
     [](std::u16string_view t) {
         t = WithoutTrailingBlanks(t);
         return t.ends_with(u":") || t.ends_with(u"\uFF1A");
     },
     TFindingText::ftPunctuationDiffers},
};

void CheckItem(const std::string& file, const TTextItem& item, const TTextCodePages& codePages, TCheckReport& report) {
    const std::u16string original = AnsiToWide(codePages.Original, item.Original);
    const std::u16string translation = AnsiToWide(codePages.Translation, item.Translation);
    for (const Feature& feature : kFeatures) {
        const bool inOriginal = feature.Has(original);
        if (inOriginal == feature.Has(translation)) continue;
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

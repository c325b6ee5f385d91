/*
 * Compares the format arguments of each translated text with those of its original and reports
 * each difference as an error. CheckPlaceholders picks the candidate items. A
 * PlaceholderComparison then parses both texts, reports an unparsable translation or a conflict of
 * kinds inside it, and matches arguments by index in both directions. Each finding carries the
 * module's display name, the item path and the values quoted in its message.
 */
#include "check/PlaceholderCheck.h"

#include "check/CheckText.h"
#include "check/FormatArguments.h"
#include "check/TCheckReport.h"
#include "check/TextItems.h"
#include "env/Format.h"

namespace localizer {
namespace {

bool IsFormatCandidate(const TTextItem& item) {
    const bool originalHasPercent = item.Original.find('%') != std::string::npos;
    // Resource strings are checked when either text has a "%", so a translation that adds "%d" to
    // a plain original shows up as an extra argument. Form texts are checked only when the
    // original has a "%".
    if (item.ResourceString) return originalHasPercent || item.Translation.find('%') != std::string::npos;
    return originalHasPercent;
}

class PlaceholderComparison {
public:
    PlaceholderComparison(const std::string& module, const TTextItem& item, TCheckReport& report)
        : module_(module), item_(item), report_(report) {}

    void Run() {
        const std::optional<TFormatArguments> original = FormatArgumentsOf(item_.Original);
        // An original that is no valid format string, such as "100 %", leaves nothing to compare,
        // so the item is skipped.
        if (!original) return;
        const std::optional<TFormatArguments> translation = FormatArgumentsOf(item_.Translation);
        if (!translation) {
            // Without a "%" in the original the text may never meet Format: then it is plain text.
            if (item_.Original.find('%') != std::string::npos)
                Error("The translation is not a valid format string, the original is", TFindingText::ftNotFormatString);
            return;
        }
        // A conflict is reported, but the comparison goes on using the first kind recorded for
        // that index.
        if (translation->Conflict)
            Error(Format("The translation uses an argument with two types (%s)", {*translation->Conflict}),
                  TFindingText::ftArgumentTwoTypes, {*translation->Conflict});
        CompareArguments(original->Arguments, translation->Arguments);
    }

private:
    void CompareArguments(const std::map<int, TFormatArgUse>& original, const std::map<int, TFormatArgUse>& translated) {
        // The maps are ordered by index, so findings come in ascending argument order: missing or
        // retyped arguments first, then extras.
        for (const auto& [index, use] : original) {
            auto found = translated.find(index);
            if (found == translated.end()) {
                Error(Format("Argument %d (%s) of the original is missing in the translation", {index, use.Directive}),
                      TFindingText::ftArgumentMissing, {std::to_string(index), use.Directive});
            } else if (found->second.Kind != use.Kind) {
                Error(Format("Argument %d is %s in the original (%s) but %s in the translation (%s)",
                             {index, FormatArgKindName(use.Kind), use.Directive, FormatArgKindName(found->second.Kind),
                              found->second.Directive}),
                      TFindingText::ftArgumentTypeDiffers, {std::to_string(index), use.Directive, found->second.Directive});
            }
        }
        // The reverse pass finds arguments only the translation uses: "%s" translated as "%s %s"
        // adds argument 1.
        for (const auto& [index, use] : translated)
            if (!original.contains(index))
                Error(Format("The translation uses argument %d (%s), which the original does not have",
                             {index, use.Directive}),
                      TFindingText::ftArgumentExtra, {std::to_string(index), use.Directive});
    }

    void Error(std::string message, TFindingText text, std::vector<std::string> arguments = {}) {
        report_.AddError(module_, item_.Path, kPlaceholderCheck, std::move(message), text, std::move(arguments));
    }

    // These are references; the comparison lives only inside one loop step of CheckPlaceholders,
    // while the module, item and report outlive it.
    const std::string& module_;
    const TTextItem& item_;
    TCheckReport& report_;
};

}  // namespace

void CheckPlaceholders(const TTextModule& module, TCheckReport& report) {
    const std::string& file = module.DisplayName;
    for (const TTextItem& item : module.Items)
        if (HasTranslation(item) && IsFormatCandidate(item)) PlaceholderComparison(file, item, report).Run();
}

}  // namespace localizer

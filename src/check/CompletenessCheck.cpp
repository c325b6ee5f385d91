/*
 * Counts, per module, the unclear items and the untranslated items that need translation. The
 * counts are then reported in a second function, which first needs the grand total of untranslated
 * items to decide between errors and warnings.
 */
#include "check/CompletenessCheck.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cctype>

#include "check/CheckText.h"
#include "check/TCheckReport.h"
#include "check/TextItems.h"
#include "env/CodePage.h"
#include "env/Format.h"
#include "model/forms/FormModelTypes.h"

namespace localizer {
namespace {

bool HoldsLetter(unsigned codePage, const std::string& text) {
    // ASCII text is tested byte by byte with isalpha. Other text is decoded in the code page and
    // each UTF-16 unit is asked with ICU's u_isalpha.
    if (IsAscii(text))
        return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    const std::u16string wide = AnsiToWide(codePage, text);
    return std::any_of(wide.begin(), wide.end(), [](char16_t c) { return u_isalpha(c); });
}

bool NeedsTranslation(const TTextItem& item, unsigned codePage, const TPropertyFilter& isHidden) {
    if (!HoldsLetter(codePage, item.Original)) return false;
    // A resource string always counts. A form item counts unless a filter is given and that filter
    // hides its path.
    return item.ResourceString || !isHidden || !isHidden(item.Path);
}

std::string CountsText(const TModuleCompleteness& counts) {
    return Format("%d untranslated and %d unclear items", {counts.Untranslated, counts.Unclear});
}

}  // namespace

std::vector<TModuleCompleteness> CountIncomplete(const std::vector<TTextModule>& modules, unsigned originalCodePage,
                                                 const TPropertyFilter& isHidden) {
    std::vector<TModuleCompleteness> counts;
    for (const TTextModule& module : modules) {
        TModuleCompleteness count{module.DisplayName, 0, 0};
        for (const TTextItem& item : module.Items) {
            // Every unclear item counts, with or without letters; only untranslated ones go
            // through NeedsTranslation.
            if (item.State == tsUnclear) ++count.Unclear;
            if (item.State == tsUntranslated && NeedsTranslation(item, originalCodePage, isHidden)) ++count.Untranslated;
        }
        counts.push_back(count);
    }
    return counts;
}

void ReportCompleteness(const std::vector<TModuleCompleteness>& counts, std::optional<size_t> maxUntranslated,
                        TCheckReport& report) {
    size_t total = 0;
    for (const TModuleCompleteness& count : counts) total += count.Untranslated;
    // Without a limit, tooMany stays false. With a limit of 10 and modules with 4 and 7
    // untranslated items, the total of 11 makes both modules errors, while a module with only
    // unclear items still gets a warning.
    const bool tooMany = maxUntranslated && total > *maxUntranslated;
    for (const TModuleCompleteness& count : counts) {
        const std::string& file = count.DisplayName;
        // A module with nothing untranslated and nothing unclear gets no finding.
        if (tooMany && count.Untranslated > 0) {
            report.AddError(file, {}, kCompletenessCheck,
                            Format("%s; %d untranslated items in all, more than the %d allowed",
                                   {CountsText(count), total, *maxUntranslated}));
        } else if (count.Untranslated > 0 || count.Unclear > 0) {
            report.AddWarning(file, {}, kCompletenessCheck, CountsText(count));
        }
    }
}

}  // namespace localizer

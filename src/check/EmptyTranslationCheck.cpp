/*
 * Warns for each item that has a translation which is empty while its original is not. An item
 * with both sides empty, or with no translation, gives no finding.
 */
#include "check/EmptyTranslationCheck.h"

#include "check/TCheckReport.h"
#include "check/TextItems.h"
#include "check/CheckFinding.h"

namespace localizer {

void CheckEmptyTranslations(const TTextModule& module, TCheckReport& report) {
    for (const TTextItem& item : module.Items)
        if (HasTranslation(item) && item.Translation.empty() && !item.Original.empty())
            report.AddWarning(module.DisplayName, item.Path, kEmptyTranslationCheck,
                              "The translation is empty, but the original is not", TFindingText::ftEmptyTranslation);
}

}  // namespace localizer

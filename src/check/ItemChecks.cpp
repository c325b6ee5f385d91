/*
 * Runs the single-item checks in a fixed order, so findings enter the shared report in that order.
 * For a form it checks accelerators, then numeric values, under the given display name. For a text
 * module it checks placeholders, the code page, consistency, identifiers and then empty
 * translations.
 */
#include "check/ItemChecks.h"

#include "check/AcceleratorCheck.h"
#include "check/CodePageCheck.h"
#include "check/ConsistencyCheck.h"
#include "check/EmptyTranslationCheck.h"
#include "check/IdentifierCheck.h"
#include "check/NumericCheck.h"
#include "check/PlaceholderCheck.h"
#include "check/TextItems.h"

namespace localizer {

void CheckFormItems(TModuleHelper& module, const std::string& displayName, const TTextCodePages& codePages,
                    TCheckReport& report) {
    CheckAccelerators(module, displayName, codePages, report);
    CheckNumericValues(module, displayName, codePages, report);
}

void CheckTextItems(const TTextModule& module, const TTextCodePages& codePages, TCheckReport& report) {
    CheckPlaceholders(module, report);
    CheckCodePage(module, codePages.Translation, report);
    CheckConsistency(module, codePages, report);
    CheckIdentifiers(module, codePages, report);
    CheckEmptyTranslations(module, report);
}

}  // namespace localizer

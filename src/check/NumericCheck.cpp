/*
 * Reports an error for each integer or float property of a form whose effective value is no valid
 * number of its kind. The message quotes the value as the library would ship it, converted to
 * UTF-8.
 */
#include "check/NumericCheck.h"

#include "check/CheckText.h"
#include "check/TCheckReport.h"
#include "check/TextItems.h"
#include "env/Format.h"
#include "model/forms/NumericValue.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"

namespace localizer {

void CheckNumericValues(TModuleHelper& module, const std::string& displayName, const TTextCodePages& codePages,
                        TCheckReport& report) {
    // A module without a root component has nothing to check.
    if (!module.Root) return;
    for (const std::string& path : InvalidNumericItems(*module.Root)) {
        const TCHValue& value = *module.Root->FindValue(path);
        // Translated and unclear values ship the translation and are decoded with the
        // translation's code page; every other state uses the original's code page.
        const bool translated = value.State == tsTranslated || value.State == tsUnclear;
        const std::string shipped = Utf8Of(translated ? codePages.Translation : codePages.Original, value.EffectiveValue());
        report.AddError(displayName, path, kNumericCheck,
                        Format("%s is no number of the property's kind: the library cannot be built", {InQuotes(shipped)}),
                        TFindingText::ftNotNumeric, {InQuotes(shipped)});
    }
}

}  // namespace localizer

/*
 * Reports an error for each translated form text whose path is a property the program looks up by
 * name and whose translation differs from the original. The message and its arguments quote both
 * texts, each converted to UTF-8 from its own code page.
 */
#include "check/IdentifierCheck.h"

#include "check/CheckText.h"
#include "check/TCheckReport.h"
#include "check/TextItems.h"
#include "env/Format.h"
#include "memory/IdentifierProperties.h"

namespace localizer {

// The library ships the translation's bytes, so the bytes are compared.
void CheckIdentifiers(const TTextModule& module, const TTextCodePages& codePages, TCheckReport& report) {
    for (const TTextItem& item : module.Items) {
        // Resource strings, untranslated items and translations byte-equal to the original are
        // skipped, so only a changed name is reported.
        if (item.ResourceString || !HasTranslation(item) || item.Translation == item.Original) continue;
        if (!IsIdentifierProperty(item.Path)) continue;
        std::vector<std::string> arguments = {InQuotes(Utf8Of(codePages.Original, item.Original)),
                                              InQuotes(Utf8Of(codePages.Translation, item.Translation))};
        std::string message =
            Format("The name %s is translated as %s: the program looks it up as it is", {arguments[0], arguments[1]});
        report.AddError(module.DisplayName, item.Path, kIdentifierCheck, std::move(message),
                        TFindingText::ftIdentifierTranslated, std::move(arguments));
    }
}

}  // namespace localizer

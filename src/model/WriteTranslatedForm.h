#pragma once
// Writes a form's component tree with every item's effective value as a binary form in resource
// format.
#include <string>

#include "model/TComponentHelper.h"

namespace localizer {

// The target may contain path macros. The form text is converted in memory; the binary form is
// written to the ".TMP" file beside the target and renamed over it, so the target is either the
// complete new form or left as it was (also after a conversion error). The ".TMP" file never
// remains. Raises "Unknown property type", conversion and stream errors.
void WriteTranslatedForm(const TComponentHelper& root, const std::string& targetFileName);

// The translated form's bytes (resource header and binary form) without touching any file.
std::string TranslatedFormBytes(const TComponentHelper& root);

}  // namespace localizer

#pragma once
// Writes a form's component tree with every item's effective value as a binary form in resource
// format.
#include <string>

#include "model/forms/TComponentHelper.h"

namespace localizer {

// The target may contain path macros. The form text is converted in memory and the target replaced
// as a whole (WriteFileAtomically): the target is either the complete new form or left as it was
// (also after a conversion error), and no temporary file remains. Raises "Unknown property type",
// conversion errors, EFileRefused for a target that is a symbolic link or read-only, and
// EFCreateError.
void WriteTranslatedForm(const TComponentHelper& root, const std::string& targetFileName);

// The translated form's bytes (resource header and binary form) without touching any file.
std::string TranslatedFormBytes(const TComponentHelper& root);

}  // namespace localizer

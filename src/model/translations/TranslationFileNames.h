#pragma once
// The names of a language's translation files, in the language's directory beside the file they
// translate: a form module's pair file (".TRD") and record file (".t5f"), the project's resource
// strings (".TRS", ".t5s") and its version keys (the settings file "<project>.TRD").
#include <string>

#include "env/LangId.h"

namespace localizer {

class TProjectData;

enum class TTranslatedFile { tfForm, tfResourceStrings, tfVersion };

struct TTranslationFileNames {
    std::string Pairs;
    std::string Records;  // empty for the version keys
};

// The files of the form module at modulePath (path macros expanded here), or of the project for
// the resource strings and the version keys (modulePath unused).
TTranslationFileNames TranslationFileNames(const TProjectData& project, LangID id, TTranslatedFile what,
                                           const std::string& modulePath = {});

}  // namespace localizer

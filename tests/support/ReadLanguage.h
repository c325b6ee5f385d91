#pragma once
// Reads every translation of a language into the project, as a program reading it does, without
// holding the language.
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"

namespace localizer::testing {

inline void ReadLanguage(TProjectData& project, LangID language) {
    TLanguageSession(project).Open(language, TLanguageAccess::laRead, TModuleLoading::mlAll);
}

}  // namespace localizer::testing

#pragma once
// Translation files for a generated project, written through the model: nine of every ten string
// items of each form and nine of every ten resource strings get a translation (the language's
// abbreviation before the original), saved as the language's .TRD/.t5f per form and .TRS/.t5s.
#include <string>
#include <vector>

#include "env/LangId.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"

namespace localizer::bench {

inline bool IsStringItem(const TCHValue& value) { return value.PropType == ptString || value.PropType == ptWString; }

inline void TranslateForm(TComponentHelper& root, const std::string& prefix) {
    std::vector<std::string> paths;
    root.ItemPaths(paths);
    int counted = 0;
    for (const std::string& path : paths) {
        TCHValue* value = root.FindValue(path);
        if (value && IsStringItem(*value) && ++counted % 10 != 0) value->SetTranslation(prefix + value->Original());
    }
}

inline void TranslateResourceStrings(TResourceStringsHelper& strings, const std::string& prefix) {
    for (size_t i = 0; i < strings.Count(); ++i)
        if (i % 10 != 9) strings.Item(i).SetTranslation(prefix + strings.Item(i).Original());
}

// Writes the translation files of one language of the project.
inline void WriteTranslationFiles(const std::string& projectFile, LangID id, const std::string& prefix) {
    TProjectData project;
    project.Open(projectFile, true);
    TLanguageSession session(project);
    session.Open(id, TLanguageAccess::laEdit, TModuleLoading::mlAll);
    for (TModuleListEntry& entry : project.Modules()) TranslateForm(*entry.Module->Root, prefix);
    TranslateResourceStrings(project.ResourceStrings, prefix);
    session.Save();
}

}  // namespace localizer::bench

/*
 * Loads one language's translations into the project. Form translations come from each module's
 * ".TRD" file, resource strings from the project's ".TRS" file, and custom resource and version
 * translations follow.
 */
#include <unordered_map>

#include "env/AnsiCase.h"
#include "model/FormModelTypes.h"
#include "model/TModuleHelper.h"
#include "model/TProjectData.h"

namespace localizer {

void TProjectData::LoadLanguage(LangID id) {
    // Each module's root is the one of the first list entry with the same path.
    std::unordered_map<std::string, TComponentHelper*> rootByPath;
    // emplace keeps the first entry for each path compared in upper case, so later entries with
    // that path share its root.
    for (const TModuleListEntry& entry : modules_) rootByPath.emplace(AnsiUpperCase(entry.Path), entry.Module->Root.get());
    for (const TModuleListEntry& entry : modules_) {
        TComponentHelper* root = rootByPath[AnsiUpperCase(entry.Path)];
        // Entries whose root is null load nothing.
        if (root) LoadModuleTranslations(*root, ChangeFileExt(LanguageFileName(entry.Path, id), ".TRD"));
    }
    LoadResourceStringTranslations(ResourceStrings, ChangeFileExt(LanguageFileName(fileName_, id), ".TRS"), id);
    LoadCustomResourceTranslations(CustomResources, id);
    LoadVersionTranslations(VersionInfo, id);
}

}  // namespace localizer

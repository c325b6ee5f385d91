#include "model/forms/FormModelTypes.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"

namespace localizer {

void TProjectData::LoadLanguage(LangID id) {
    // AddModule keeps module paths unique, so each entry's own root is the one its path names.
    for (const TModuleListEntry& entry : modules_)
        if (TComponentHelper* root = entry.Module->Root.get())
            LoadModuleTranslations(*root, ChangeFileExt(LanguageFileName(entry.Path, id), ".TRD"));
    LoadResourceStringTranslations(ResourceStrings, ChangeFileExt(LanguageFileName(fileName_, id), ".TRS"), id);
    LoadCustomResourceTranslations(CustomResources, id);
    LoadVersionTranslations(VersionInfo, id);
}

}  // namespace localizer

// The protected items kept in the project's settings file (under global exclusion), for every
// language alike.
#include <vector>

#include "env/FileNames.h"
#include "env/TIniFile.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"

namespace localizer {
namespace {

// Each form gets a section named by this prefix plus the form's file name without its directory.
// Forms are therefore keyed by file name alone.
constexpr const char* kExcludedModulesPrefix = "Excluded.Modules.";
constexpr const char* kExcludedResStrings = "Excluded.ResStrings";

std::string ExclusionSection(const std::string& formFileName) { return kExcludedModulesPrefix + ExtractFileName(formFileName); }

}  // namespace

// Marks as protected every item path listed in the form's exclusion section. Nothing happens
// without a settings file or a module.
void TProjectData::ApplyModuleExclusions(TComponentHelper& root) const {
    if (!settingsFile_ || !root.Module) return;
    const std::string section = ExclusionSection(root.Module->FileName);
    for (const std::string& path : settingsFile_->ReadSection(section)) {
        // The default of true means a key whose value can't be read as a bool still counts as
        // excluded. Only an explicit false skips the path.
        if (!settingsFile_->ReadBool(section, path, true)) continue;
        TCHValue* value = nullptr;
        try {
            // A path that FindValue throws on, for example a malformed or removed one, is skipped
            // like a path that isn't found.
            value = root.FindValue(path);
        } catch (const std::exception&) {
        }
        if (value) value->SetState(tsProtected);
    }
}

// The section is erased first, so items that are no longer protected drop out. With keep false it
// stays empty. This writes only to the in-memory settings, so the caller must call UpdateFile.
void TProjectData::SaveModuleExclusions(const TModuleHelper& module, bool keep) {
    if (!settingsFile_) return;
    const std::string section = ExclusionSection(module.FileName);
    settingsFile_->EraseSection(section);
    if (keep && module.Root) {
        std::vector<std::string> paths;
        module.Root->ItemPaths(paths);
        for (const std::string& path : paths) {
            const TCHValue* value = module.Root->FindValue(path);
            if (value && value->State == tsProtected) settingsFile_->WriteBool(section, path, true);
        }
    }
}

// Lists the names excluded for every language, in section order. The same default-true rule as for
// form items applies.
std::vector<std::string> TProjectData::ExcludedResourceStrings() const {
    std::vector<std::string> names;
    if (!settingsFile_) return names;
    for (const std::string& name : settingsFile_->ReadSection(kExcludedResStrings))
        if (settingsFile_->ReadBool(kExcludedResStrings, name, true)) names.push_back(name);
    return names;
}

// Same erase-then-rewrite pattern as for modules, under one section shared by all resource
// strings. Flushing is left to the caller.
void TProjectData::SaveResourceStringExclusions(const TResourceStringsHelper& strings, bool keep) {
    if (!settingsFile_) return;
    settingsFile_->EraseSection(kExcludedResStrings);
    if (keep)
        for (size_t i = 0; i < strings.Count(); ++i)
            if (strings.Item(i).State() == tsProtected) settingsFile_->WriteBool(kExcludedResStrings, strings.Item(i).Name(), true);
}

}  // namespace localizer

/*
 * Decides whether translations are unsaved. It checks the modified flags of resource strings and
 * form values, and it compares the custom-resource file names and version key translations with
 * the copy Remember took. Remember must be called whenever a language is loaded or saved;
 * otherwise Any compares against a stale or empty copy.
 */
#include "ui/mainwindow/TUnsavedTranslations.h"

#include "model/forms/ForEachValue.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TComponentHelper.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"

namespace localizer {
namespace {

bool AnyFormItemModified(TProjectData& project) {
    // Modules without a Root are skipped; the walk stops at the first value with a nonzero
    // Modified.
    for (const TModuleListEntry& entry : project.Modules())
        if (entry.Module->Root && AnyValue(*entry.Module->Root, [](const TCHValue& value) { return value.Modified != 0; }))
            return true;
    return false;
}

bool AnyResourceStringModified(const TProjectData& project) {
    for (size_t i = 0; i < project.ResourceStrings.Count(); ++i)
        if (project.ResourceStrings.Item(i).Modified()) return true;
    return false;
}

}  // namespace

std::vector<std::string> TUnsavedTranslations::CustomResourceTranslations(const TProjectData& project) {
    std::vector<std::string> files;
    for (size_t i = 0; i < project.CustomResources.Count(); ++i)
        files.push_back(project.CustomResources.Item(i).TranslatedFileName);
    return files;
}

std::vector<std::string> TUnsavedTranslations::VersionTranslations(const TProjectData& project) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < project.VersionInfo.Count(); ++i) texts.push_back(project.VersionInfo.Label(i).Translation);
    return texts;
}

void TUnsavedTranslations::Remember(const TProjectData& project) {
    customResources_ = CustomResourceTranslations(project);
    versionKeys_ = VersionTranslations(project);
}

bool TUnsavedTranslations::Any(TProjectData& project) const {
    // Whole vectors are compared, so a changed count or order also counts as a change; the form
    // walk runs last and only when every earlier check finds nothing.
    return AnyResourceStringModified(project) || CustomResourceTranslations(project) != customResources_ ||
           VersionTranslations(project) != versionKeys_ || AnyFormItemModified(project);
}

}  // namespace localizer

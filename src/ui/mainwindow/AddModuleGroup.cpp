/*
 * Expands a module group into project files recursively, sharing one set of expanded names across
 * the whole recursion.
 */
#include "ui/mainwindow/AddModuleGroup.h"

#include <set>
#include <vector>

#include "env/AnsiCase.h"
#include "env/TranslatorRegistry.h"
#include "memory/TdatModuleGroups.h"
#include "model/project/TDirFiles.h"
#include "model/project/TProjectData.h"

namespace localizer {
namespace {

// "<name>" with the ">" after the first character.
bool IsGroupReference(const std::string& entry, std::string& name) {
    const size_t close = entry.find('>', 1);
    // An entry such as "<" or "<abc" without a later ">" is not a reference and is treated as a
    // file pattern.
    if (entry.empty() || entry[0] != '<' || close == std::string::npos) return false;
    name = entry.substr(1, close - 1);
    return true;
}

void AddGroup(TProjectData& project, TdatModuleGroups& groups, const std::string& groupName,
              std::set<std::string>& expanded) {
    // Names are stored in ASCII upper case, so "Core" and "CORE" count as one group; a group
    // reached a second time, through a cycle or another path, adds nothing.
    if (!expanded.insert(UpperCaseAscii(groupName)).second) return;
    std::vector<std::string> entries;
    groups.GetGroupFiles(groupName, entries);
    for (const std::string& entry : entries) {
        std::string nested;
        if (IsGroupReference(entry, nested)) {
            AddGroup(project, groups, nested, expanded);
            continue;
        }
        // Each plain entry has its macros expanded, and every file matching it is added on its
        // own.
        const TDirFiles files(ExpandDelphiMacros(entry), faArchive);
        for (const TDirItem& file : files.Items()) project.AddProjectFile(file.FullName, true);
    }
}

}  // namespace

void AddModuleGroup(TProjectData& project, TdatModuleGroups& groups, const std::string& groupName) {
    // A fresh set for each call, so a later call can add the same group again.
    std::set<std::string> expanded;
    AddGroup(project, groups, groupName, expanded);
}

}  // namespace localizer

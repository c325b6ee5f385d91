#pragma once
// Adds the files of a module group to a project: each entry is a file pattern (path macros
// allowed) whose matches are added as listed files, or "<name>" naming another group, which is
// added in its place. Each group is expanded at most once per call, so groups that name each
// other end. Qt-free.
#include <string>

namespace localizer {

class TProjectData;
class TdatModuleGroups;

void AddModuleGroup(TProjectData& project, TdatModuleGroups& groups, const std::string& groupName);

}  // namespace localizer

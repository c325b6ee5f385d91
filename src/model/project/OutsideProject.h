#pragma once
// Files a project names outside its folder: shared forms in sibling folders, custom resources, the
// output directory. They are followed, but named as such, so that a project from elsewhere cannot
// quietly read or write there.
#include <string>
#include <vector>

#include "env/LangId.h"

namespace localizer {

class TProjectData;

inline constexpr const char* SOutsideProject = "outside the project: %s";

// Whether a path as a project file names it (Delphi macros, backslashes, relative to the project's
// folder) lies outside the folder of the project file and its subfolders, once macros, ".." and
// symbolic links are resolved.
bool IsOutsideProject(const std::string& projectFileName, const std::string& path);

// What the open project names outside its folder, as it names it, each once: the forms, the custom
// resource files and the language's translated ones, and the language's output directory (for a
// language other than 0).
std::vector<std::string> OutsideProjectFiles(const TProjectData& project, LangID id);

}  // namespace localizer

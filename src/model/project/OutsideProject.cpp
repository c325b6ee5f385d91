/*
 * Tells whether paths a project names lie outside the project file's folder. Both the folder and
 * each path are made absolute and resolved through symbolic links and "..", and are then compared
 * element by element. OutsideProjectFiles gathers the module paths, the custom resources, their
 * translated files and the output directory, and keeps each outside path once, in the order named.
 */
#include "model/project/OutsideProject.h"

#include <algorithm>
#include <filesystem>

#include "env/TSymbolFileStream.h"
#include "env/TranslatorRegistry.h"
#include "env/WindowsPath.h"
#include "model/project/TProjectData.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;

// The path with symbolic links and ".." resolved as far as it exists.
fs::path RealPath(const fs::path& path) {
    std::error_code error;
    // weakly_canonical resolves the part of the path that exists and normalizes the rest; if that
    // fails, a purely lexical normalization is used.
    fs::path real = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : real;
}

fs::path ProjectFolder(const std::string& projectFileName) {
    return RealPath(fs::absolute(ModelFilePath(projectFileName))).parent_path();
}

bool IsWithin(const fs::path& folder, const fs::path& path) {
    // The comparison is by path element, so "/p/app" contains "/p/app/forms/a.dfm" but not
    // "/p/apps/a.dfm".
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

}  // namespace

bool IsOutsideProject(const std::string& projectFileName, const std::string& path) {
    const fs::path folder = ProjectFolder(projectFileName);
    fs::path named(HostPath(ExpandDelphiMacros(path)));
    // A relative name such as "..\Shared\Main.dfm" is taken against the project folder before
    // being resolved.
    if (named.is_relative()) named = folder / named;
    return !IsWithin(folder, RealPath(ResolvePath(named.string())));
}

std::vector<std::string> OutsideProjectFiles(const TProjectData& project, LangID id) {
    std::vector<std::string> named;
    for (const TModuleListEntry& entry : project.Modules()) named.push_back(entry.Path);
    for (size_t i = 0; i < project.CustomResources.Count(); ++i) {
        named.push_back(project.CustomResources.Item(i).FileName);
        named.push_back(project.CustomResources.Item(i).TranslatedFileName);
    }
    // Language 0 has no output directory to check.
    if (id != 0) named.push_back(project.OutputDirectory(id, false));
    std::vector<std::string> outside;
    // Duplicates are dropped before checking, so a path named twice appears once.
    for (const std::string& path : named)
        if (std::find(outside.begin(), outside.end(), path) == outside.end() &&
            IsOutsideProject(project.FileName(), path))
            outside.push_back(path);
    return outside;
}

}  // namespace localizer

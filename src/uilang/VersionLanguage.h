#pragma once
// The first language of a version resource ("\VarFileInfo\Translation").
// Each function raises "The module does not contain a version info resource" when there is none.
#include <string>
#include <string_view>

#include "env/LangId.h"

namespace localizer {

// A loaded module as far as its language is concerned: the bytes of its version resource
// (type 16, name 1), empty when it has none. The bytes must outlive the value.
struct LoadedModule {
    std::string_view versionResource;
};

// The program's main module, with the version resource embedded at build time.
LoadedModule ProgramModule();

LangID VersionLanguage(std::string_view versionData);
LangID FileVersionLanguage(const std::string& path);
LangID ModuleVersionLanguage(const LoadedModule& module);
// The language of the resources the program currently uses.
LangID CurrentResourceLanguage();
// The module whose resources the program uses from now on (its own module again when the version
// resource is empty).
void SetCurrentLoadedModule(LoadedModule module);

}  // namespace localizer

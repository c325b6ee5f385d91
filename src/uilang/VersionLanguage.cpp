/*
 * Reads the first entry of a version resource's translation list as a language identifier, from
 * raw data, a file or a module. Each path raises the same Exception when there is no resource. A
 * function-local LoadedModule records which module supplies the program's resources.
 * CurrentResourceLanguage uses the program's own module while that record is empty.
 */
#include "uilang/VersionLanguage.h"

#include "env/Exception.h"
#include "env/LittleEndian.h"
#include "env/ProgramPath.h"
#include "restools/ReadFileVersionInfo.h"
#include "restools/VersionInfoQuery.h"

namespace localizer {

namespace {

[[noreturn]] void RaiseNoVersionInfo() { throw Exception("The module does not contain a version info resource"); }

}  // namespace

LoadedModule ProgramModule() { return {ProgramVersionResource()}; }

LangID VersionLanguage(std::string_view versionData) {
    const auto value = VersionInfoQuery(versionData).QueryValue("\\VarFileInfo\\Translation");
    if (!value || value->size() < 2) RaiseNoVersionInfo();
    // The translation value is a list of pairs of 16-bit words with the language first. Fewer than
    // 2 bytes therefore counts as no resource, and word 0 is the language.
    return ByteReader(*value).Word(0);
}

LangID FileVersionLanguage(const std::string& path) {
    const auto data = ReadFileVersionInfo(path);
    if (!data) RaiseNoVersionInfo();
    return VersionLanguage(*data);
}

LangID ModuleVersionLanguage(const LoadedModule& module) {
    if (module.versionResource.empty()) RaiseNoVersionInfo();
    return VersionLanguage(module.versionResource);
}

namespace {

LoadedModule& CurrentLoadedModule() {
    static LoadedModule module;
    return module;
}

}  // namespace

LangID CurrentResourceLanguage() {
    const LoadedModule& current = CurrentLoadedModule();
    // An empty version resource in the record means the program is using its own module.
    return ModuleVersionLanguage(current.versionResource.empty() ? ProgramModule() : current);
}

// Only the view is stored, so the bytes it points to must stay alive while the module is current.
void SetCurrentLoadedModule(LoadedModule module) { CurrentLoadedModule() = module; }

}  // namespace localizer

/*
 * Keeps the switched library in a function-local static; while that is null, the embedded program
 * module answers instead. The embedded module is built once, on first use.
 */
#include "ui/resources/ProgramResources.h"

#include "uilang/VersionLanguage.h"

namespace localizer {
namespace {

std::unique_ptr<TResourceModule>& SwitchedModule() {
    static std::unique_ptr<TResourceModule> module;
    return module;
}

}  // namespace

TResourceModule& ProgramResourceModule() {
    static const std::unique_ptr<TResourceModule> module =
        TResourceModule::FromImage(EmbeddedResourceImage(), "localizer");
    return *module;
}

TResourceModule& CurrentResourceModule() {
    return SwitchedModule() ? *SwitchedModule() : ProgramResourceModule();
}

void SetCurrentResourceModule(std::unique_ptr<TResourceModule> module) {
    SwitchedModule() = std::move(module);
    // Passes an empty version resource when the switch returns to the program's own resources.
    SetCurrentLoadedModule({SwitchedModule() ? SwitchedModule()->VersionResource() : std::string_view()});
}

}  // namespace localizer

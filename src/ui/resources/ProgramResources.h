#pragma once
// The resource module the interface reads its forms and messages from: the program's own
// embedded image until a language library takes its place.
#include <memory>

#include "ui/resources/TResourceModule.h"

namespace localizer {

TResourceModule& ProgramResourceModule();
TResourceModule& CurrentResourceModule();
// Makes the library current; null returns to the program's own resources.
void SetCurrentResourceModule(std::unique_ptr<TResourceModule> module);

}  // namespace localizer

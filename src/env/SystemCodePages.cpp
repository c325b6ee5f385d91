#include "env/SystemCodePages.h"

#include "env/TranslatorRegistry.h"

namespace localizer {
namespace {

unsigned ReadCodePage(const char* name, unsigned defaultValue) {
    TZRRegistry registry;  // read only: the defaults are not written back
    if (!registry.OpenKeyReadOnly(kTranslatorKey)) return defaultValue;
    int32_t value = registry.ReadIntegerDef(name, static_cast<int32_t>(defaultValue));
    return value > 0 ? static_cast<unsigned>(value) : defaultValue;
}

}  // namespace

unsigned SystemAnsiCodePage() { return ReadCodePage("AnsiCodePage", 1252); }
unsigned SystemOemCodePage() { return ReadCodePage("OemCodePage", 850); }

}  // namespace localizer

/*
 * Returns the RootDir value of the first listed registry key, newest version first, that opens and
 * holds a non-empty value; a read that throws counts as empty, and no match gives an empty string.
 */
#include "env/TranslatorRegistry.h"

namespace localizer {

std::string FindDelphiRootDir() {
    static const char* const kVersionKeys[] = {
        "\\SOFTWARE\\Borland\\Delphi\\5.0",
        "\\SOFTWARE\\Borland\\Delphi\\4.0",
        "\\SOFTWARE\\Borland\\Delphi\\3.0",
    };
    for (const char* key : kVersionKeys) {
        TRegistry registry;
        registry.RootKey = RegistryRoot::LocalMachine;
        if (!registry.OpenKey(key, false)) continue;
        std::string root;
        try {
            root = registry.ReadString("RootDir");
        } catch (const Exception&) {
            root.clear();
        }
        if (!root.empty()) return root;
    }
    return {};
}

}  // namespace localizer

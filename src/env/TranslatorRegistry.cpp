/*
 * Maps the tool's settings keys to registry objects, with each object opening its own key and
 * writing missing defaults back. The top-level object opens the main key and owns one object for
 * each sub-key; a single process-wide instance is handed out.
 */
#include "env/TranslatorRegistry.h"

namespace localizer {

const char* const kTranslatorKey = "\\software\\vorlane\\Translator\\V4.0";

TCustomTranslatorRegistry::TCustomTranslatorRegistry(RegistryRoot root, const std::string& keyPath) {
    // Every default read from these keys is stored, so later reads find the value.
    WriteDefaults = true;
    RootKey = root;
    OpenKey(keyPath, true);
}

std::string TTranslatorDirectoriesRegistry::DelphiRootDir() {
    // The default argument is evaluated before the read, so FindDelphiRootDir runs even when a
    // stored value exists.
    return ReadStringDef("Delphi5RootDir", FindDelphiRootDir());
}

std::string TTranslatorDirectoriesRegistry::DelphiBinDir() {
    // The default is stored with the macro text unexpanded.
    return ReadStringDef("Delphi5BinDir", "%DelphiRootDir%\\bin");
}

std::string TTranslatorDirectoriesRegistry::CommonDelphiLibDir() {
    return ReadStringDef("CommonDelphi5LibDir", "%DelphiRootDir%\\lib");
}

TTranslatorRegistry::TTranslatorRegistry() : TCustomTranslatorRegistry(RegistryRoot::CurrentUser, kTranslatorKey) {
    const std::string root = kTranslatorKey;
    // The sub-key paths extend the main key path with a backslash and the sub-key name.
    DirectoriesKey = std::make_unique<TTranslatorDirectoriesRegistry>(RegistryRoot::CurrentUser, root + "\\Directories");
    CompilerKey = std::make_unique<TTranslatorCompilerRegistry>(RegistryRoot::CurrentUser, root + "\\Compiler");
    PackagesKey = std::make_unique<TTranslatorPackagesRegistry>(RegistryRoot::CurrentUser, root + "\\Packages\\Delphi5");
}

TTranslatorRegistry::~TTranslatorRegistry() {
    // The sub-key objects are released before the main key is closed.
    DirectoriesKey.reset();
    CompilerKey.reset();
    PackagesKey.reset();
    CloseKey();
}

TTranslatorRegistry& TranslatorRegistry() {
    // A function-local static is built on the first call, and that initialisation is thread-safe
    // in C++11 and later.
    static TTranslatorRegistry instance;
    return instance;
}

}  // namespace localizer

#pragma once
// The tool's settings under "\software\vorlane\Translator\V4.0" and its sub-keys.
#include <memory>
#include <string>

#include "env/TZRRegistry.h"

namespace localizer {

extern const char* const kTranslatorKey;

class TCustomTranslatorRegistry : public TZRRegistry {
public:
    // Opens the key with creation allowed; a failed open is not reported.
    TCustomTranslatorRegistry(RegistryRoot root, const std::string& keyPath);
};

class TTranslatorDirectoriesRegistry : public TCustomTranslatorRegistry {
public:
    using TCustomTranslatorRegistry::TCustomTranslatorRegistry;

    std::string DelphiRootDir();  // defaults to FindDelphiRootDir(), computed on every read
    std::string DelphiBinDir();
    std::string CommonDelphiLibDir();
    void SetDelphiRootDir(const std::string& value) { WriteString("Delphi5RootDir", value); }
    void SetDelphiBinDir(const std::string& value) { WriteString("Delphi5BinDir", value); }
    void SetCommonDelphiLibDir(const std::string& value) { WriteString("CommonDelphi5LibDir", value); }
};

class TTranslatorCompilerRegistry : public TCustomTranslatorRegistry {
public:
    using TCustomTranslatorRegistry::TCustomTranslatorRegistry;

    bool UseShortFileNames() { return ReadBoolDef("UseShortFileNames", false); }
    void SetUseShortFileNames(bool value) { WriteBool("UseShortFileNames", value); }
};

class TTranslatorPackagesRegistry : public TCustomTranslatorRegistry {
public:
    using TCustomTranslatorRegistry::TCustomTranslatorRegistry;
};

class TTranslatorRegistry : public TCustomTranslatorRegistry {
public:
    TTranslatorRegistry();
    ~TTranslatorRegistry() override;

    std::unique_ptr<TTranslatorDirectoriesRegistry> DirectoriesKey;
    std::unique_ptr<TTranslatorCompilerRegistry> CompilerKey;
    std::unique_ptr<TTranslatorPackagesRegistry> PackagesKey;

    // "QuickSave": saving sends only the changed items to the translation memory.
    bool QuickSave() { return ReadBoolDef("QuickSave", true); }
};

// The one settings object of the process, created on first use.
TTranslatorRegistry& TranslatorRegistry();

// Root directory of the newest installed Delphi among 5, 4 and 3, or empty.
std::string FindDelphiRootDir();
// Replaces %DelphiBinDir%, %CommonDelphiLibDir% and %DelphiRootDir% (five passes) and
// collapses doubled backslashes after the first character.
std::string ExpandDelphiMacros(const std::string& path);

}  // namespace localizer

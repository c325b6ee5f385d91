#include "env/TextUtils.h"
#include "env/TranslatorRegistry.h"

namespace localizer {

namespace {

std::string WithoutDoubledSeparators(std::string path) {
    for (size_t pos = path.find("\\\\"); pos != std::string::npos && pos > 0; pos = path.find("\\\\"))
        path.erase(pos, 1);
    return path;
}

}  // namespace

std::string ExpandDelphiMacros(const std::string& path) {
    // Every macro is written between percent signs; a path without one needs no directory read.
    if (path.find('%') == std::string::npos) return WithoutDoubledSeparators(path);
    TTranslatorDirectoriesRegistry& directories = *TranslatorRegistry().DirectoriesKey;
    // Read once for all passes; each read also writes a missing default.
    const std::string binDir = directories.DelphiBinDir();
    const std::string libDir = directories.CommonDelphiLibDir();
    const std::string rootDir = directories.DelphiRootDir();
    std::string result = path;
    for (int pass = 0; pass < 5; ++pass) {
        result = ReplaceFirstNoCase(result, "%DelphiBinDir%", binDir);
        result = ReplaceFirstNoCase(result, "%CommonDelphiLibDir%", libDir);
        result = ReplaceFirstNoCase(result, "%DelphiRootDir%", rootDir);
    }
    return WithoutDoubledSeparators(std::move(result));
}

}  // namespace localizer

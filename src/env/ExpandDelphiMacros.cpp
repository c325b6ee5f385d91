#include "env/TextUtils.h"
#include "env/TranslatorRegistry.h"

namespace localizer {

std::string ExpandDelphiMacros(const std::string& path) {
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
    for (size_t pos = result.find("\\\\"); pos != std::string::npos && pos > 0; pos = result.find("\\\\"))
        result.erase(pos, 1);
    return result;
}

}  // namespace localizer

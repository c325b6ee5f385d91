#include "env/TextUtils.h"
#include "env/TranslatorRegistry.h"

namespace localizer {

std::string ExpandDelphiMacros(const std::string& path) {
    TTranslatorDirectoriesRegistry& directories = *TranslatorRegistry().DirectoriesKey;
    std::string result = path;
    for (int pass = 0; pass < 5; ++pass) {
        result = ReplaceFirstNoCase(result, "%DelphiBinDir%", directories.DelphiBinDir());
        result = ReplaceFirstNoCase(result, "%CommonDelphiLibDir%", directories.CommonDelphiLibDir());
        result = ReplaceFirstNoCase(result, "%DelphiRootDir%", directories.DelphiRootDir());
    }
    for (size_t pos = result.find("\\\\"); pos != std::string::npos && pos > 0; pos = result.find("\\\\"))
        result.erase(pos, 1);
    return result;
}

}  // namespace localizer

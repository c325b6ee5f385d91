#include "uilang/IsLanguageAvailable.h"

#include <filesystem>

#include "env/Exception.h"
#include "env/ProgramPath.h"
#include "uilang/VersionLanguage.h"

namespace localizer {

namespace {

// ChangeFileExt: the extension starts at the last dot of the last path component.
std::string ChangeFileExt(const std::string& path, const std::string& extension) {
    const size_t dot = path.find_last_of("./");
    const bool hasExtension = dot != std::string::npos && path[dot] == '.';
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}

}  // namespace

bool IsLanguageAvailableBeside(const std::string& programFile, const TZRLCLanguageCollectionItem& item) {
    const std::string candidate = ChangeFileExt(programFile, "." + item.Abbreviation());
    std::error_code error;
    if (!std::filesystem::is_regular_file(candidate, error)) return false;
    LangID language = 0;
    try {
        language = FileVersionLanguage(candidate);
    } catch (const Exception&) {
        language = 0;
    }
    // A library whose sublanguage field holds the item's identifier is accepted too.
    return language == item.GetLangID() || SubLangId(language) == item.GetLangID();
}

bool IsLanguageAvailable(const TZRLCLanguageCollectionItem& item) {
    return IsLanguageAvailableBeside(ProgramFileName(), item);
}

}  // namespace localizer

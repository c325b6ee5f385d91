/*
 * Decides whether a language library lies beside a program. The candidate file is the program's
 * name with the item's abbreviation as its extension. It is accepted when the first language of
 * its version resource matches the item's identifier. IsLanguageAvailable runs this check on the
 * running program's own file.
 */
#include "uilang/IsLanguageAvailable.h"

#include <filesystem>

#include "env/Exception.h"
#include "env/FileNames.h"
#include "env/ProgramPath.h"
#include "uilang/VersionLanguage.h"

namespace localizer {

bool IsLanguageAvailableBeside(const std::string& programFile, const TZRLCLanguageCollectionItem& item) {
    const std::string candidate = ChangeFileExt(programFile, "." + item.Abbreviation());
    std::error_code error;
    // A missing file and a filesystem error both answer false; the error is recorded in error and
    // not thrown.
    if (!std::filesystem::is_regular_file(candidate, error)) return false;
    LangID language = 0;
    try {
        language = FileVersionLanguage(candidate);
    } catch (const Exception&) {
        // A file without a readable version resource counts as language 0.
        language = 0;
    }
    // A library whose sublanguage field holds the item's identifier is accepted too.
    return language == item.GetLangID() || SubLangId(language) == item.GetLangID();
}

bool IsLanguageAvailable(const TZRLCLanguageCollectionItem& item) {
    return IsLanguageAvailableBeside(ProgramFileName(), item);
}

}  // namespace localizer

/*
 * Finds a language's spelling directory next to the program by its locale abbreviation, trying the
 * full abbreviation first and then its first two letters.
 */
#include "ui/spelling/SpellingDirectory.h"

#include <filesystem>

#include "env/CodePage.h"
#include "env/FileNames.h"
#include "env/LocaleTable.h"
#include "env/TextUtils.h"

namespace localizer {
namespace {

std::string LocaleAbbreviation(LangID language) {
    const LocaleTableEntry* entry = FindLocaleEntry(language);
    // A language missing from the locale table gives an empty abbreviation, and so no directory.
    return entry ? WideToAnsi(1252, entry->abbrevLangName) : std::string();
}

bool IsDirectory(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a failure as false instead of throwing.
    return std::filesystem::is_directory(path, error);
}

}  // namespace

std::string SpellingDirectoryOf(std::string_view programFile, LangID language) {
    const std::string abbreviation = LocaleAbbreviation(language);
    if (abbreviation.size() < 2) return {};
    const std::filesystem::path programDir = std::filesystem::path(programFile).parent_path();
    const std::string spelling = AppendToPath(programDir.string(), "../spelling");
    // An abbreviation "ABC" tries spelling/ABC first, then spelling/AB.
    for (const std::string& name : {abbreviation, abbreviation.substr(0, 2)})
        if (const std::string directory = AppendToPath(spelling, name); IsDirectory(directory)) return directory;
    return {};
}

}  // namespace localizer

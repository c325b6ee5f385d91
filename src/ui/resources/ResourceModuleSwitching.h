#pragma once
// Which resource library the interface reads: <program>.<abbreviation> beside the program (then
// the same with the abbreviation's first two letters), or the program's own resources. The choice
// is remembered per program file in "Software\Borland\Locales". Qt-free.
#include <optional>
#include <string>

#include "env/Exception.h"

namespace localizer {

// A library beside the program that cannot serve as its resources; the message names the file.
class EUnusableLanguageLibrary : public Exception {
public:
    explicit EUnusableLanguageLibrary(std::string fileName) : Exception(fileName), FileName(std::move(fileName)) {}
    std::string FileName;
};

// The library file for an abbreviation beside the program file: ".DEU", else ".DE"; none when
// neither exists.
std::optional<std::string> ResourceLibraryFile(const std::string& programFile, const std::string& abbreviation);

// Makes the library of the abbreviation current; an empty abbreviation, or one without a library,
// returns to the program's own resources. A library that cannot be used (not a PE file, none of the
// program's forms in it, a version language that is not its extension's) keeps the current
// resources and raises EUnusableLanguageLibrary.
void SwitchResourceModules(const std::string& programFile, const std::string& abbreviation);

// Writes the abbreviation as the value named by the program file's full path; empty deletes it.
void WriteLocaleOverride(const std::string& programFile, const std::string& abbreviation);
// The stored value; empty when there is none.
std::string ReadLocaleOverride(const std::string& programFile);

// At start: the stored choice, then the user's locale (LC_ALL, LC_MESSAGES, LANG) by its three-
// and two-letter abbreviation, then the program's own resources. Unusable libraries are passed.
void ChooseStartupResources(const std::string& programFile);

}  // namespace localizer

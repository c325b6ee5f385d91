/*
 * Finds, checks and installs the language library for an abbreviation, and remembers the choice in
 * the registry under the program file's path. At startup ChooseStartupResources builds a list of
 * candidate abbreviations: the stored choice, then the user's locale. It tries each through
 * SwitchResourceModules, which loads the file and rejects it unless it holds the main form and its
 * version language matches its extension. When nothing qualifies, the program's own resources are
 * installed.
 */
#include "ui/resources/ResourceModuleSwitching.h"

#include <cstdlib>
#include <filesystem>

#include "env/AnsiCase.h"
#include "env/Exception.h"
#include "env/LocaleTable.h"
#include "env/TRegistry.h"
#include "env/UserLocale.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TComponentHelper.h"
#include "ui/resources/ProgramResources.h"
#include "uilang/LocaleText.h"
#include "uilang/VersionLanguage.h"

namespace localizer {
namespace {

constexpr const char* kLocalesKey = "\\Software\\Borland\\Locales";
// Every language library of the program holds the main window's form.
constexpr const char* kMainForm = "TfrmTranslationPack";

std::string Abbreviation(LangID id) { return LocaleText(id, LocaleInfo::AbbrevLangName, LocaleTextCopy::General); }

// A usable library holds the program's forms and its own language is the one its extension names
// (or the neutral form of it).
bool Usable(const TResourceModule& library, const std::string& fileName) {
    try {
        // Drops the extension's leading dot, so "prog.DEU" compares as "DEU".
        const std::string extension = UpperCaseAscii(ExtractFileExt(fileName).substr(1));
        const std::string own = UpperCaseAscii(Abbreviation(VersionLanguage(library.VersionResource())));
        // Only the first two letters of the library's own abbreviation are compared against a
        // short extension, so a library whose language is "DEU" also passes as "prog.DE".
        return library.FormDefinition(kMainForm) && (own == extension || own.substr(0, 2) == extension);
    } catch (const Exception&) {
        return false;
    }
}

std::string UserInterfaceLocale() {
    // The first non-empty variable wins, in this order; an empty value is treated as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

}  // namespace

std::optional<std::string> ResourceLibraryFile(const std::string& programFile, const std::string& abbreviation) {
    if (abbreviation.empty()) return std::nullopt;
    // Tries the full abbreviation, then its first two letters; "DEU" gives ".DEU" then ".DE". A
    // two-letter abbreviation yields the same candidate twice.
    for (const std::string& extension : {abbreviation, abbreviation.substr(0, 2)}) {
        const std::string candidate = ChangeFileExt(programFile, "." + extension);
        // The error_code overload keeps filesystem errors from throwing; a path that cannot be
        // examined counts as missing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

void SwitchResourceModules(const std::string& programFile, const std::string& abbreviation) {
    const std::optional<std::string> file = ResourceLibraryFile(programFile, abbreviation);
    // Having no library for the abbreviation is not an error: the program quietly returns to its
    // own resources.
    if (!file) return SetCurrentResourceModule(nullptr);
    std::unique_ptr<TResourceModule> library;
    try {
        library = TResourceModule::FromFile(*file);
    } catch (const Exception&) {
        throw EUnusableLanguageLibrary(*file);
    }
    if (!Usable(*library, *file)) throw EUnusableLanguageLibrary(*file);
    SetCurrentResourceModule(std::move(library));
}

void WriteLocaleOverride(const std::string& programFile, const std::string& abbreviation) {
    TRegistry registry;
    // Passing true lets OpenKey create the key; if opening still fails, the choice is silently not
    // stored.
    if (!registry.OpenKey(kLocalesKey, true)) return;
    if (abbreviation.empty())
        registry.DeleteValue(programFile);
    else
        registry.WriteString(programFile, abbreviation);
}

std::string ReadLocaleOverride(const std::string& programFile) {
    TRegistry registry;
    // A missing key or value reads as empty, the same as no stored choice.
    if (!registry.OpenKeyReadOnly(kLocalesKey) || !registry.ValueExists(programFile)) return {};
    try {
        return registry.ReadString(programFile);
    } catch (const std::exception&) {
        return {};
    }
}

void ChooseStartupResources(const std::string& programFile) {
    std::vector<std::string> choices;
    if (std::string stored = ReadLocaleOverride(programFile); !stored.empty()) choices.push_back(stored);
    // A locale name that maps to no language (a zero LangID) adds no candidate.
    if (const LangID user = LangIdOfLocaleName(UserInterfaceLocale())) choices.push_back(Abbreviation(user));
    for (const std::string& abbreviation : choices) {
        // Candidates without a file are skipped here. SwitchResourceModules would otherwise fall
        // back to the program's resources and end the search early.
        if (!ResourceLibraryFile(programFile, abbreviation)) continue;
        try {
            SwitchResourceModules(programFile, abbreviation);
            return;
        } catch (const Exception&) {
            continue;
        }
    }
    // Reached only when no candidate switched, leaving the program's own resources current.
    SetCurrentResourceModule(nullptr);
}

}  // namespace localizer

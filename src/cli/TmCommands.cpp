/*
 * Keeps the registry of translation-memory commands and the argument helpers they share.
 * Registration objects add a name and a factory to a map that TmCommands exposes read-only.
 * ParseTmArguments sorts arguments into files, languages and other options.
 */
#include "cli/TmCommands.h"

#include "cli/CliMessages.h"
#include "cli/ConsoleProgram.h"
#include "cli/TmMessages.h"
#include "env/AnsiCase.h"
#include "uilang/AbbreviationToLangId.h"

namespace localizer {
namespace {

std::map<std::string, TTmCommandFactory>& Registry() {
    // A function-local static is built on first use, so registrations made while other files'
    // static objects are being constructed find it ready.
    static std::map<std::string, TTmCommandFactory> commands;
    return commands;
}

}  // namespace

TTmCommandRegistration::TTmCommandRegistration(const std::string& name, TTmCommandFactory factory) {
    // A second registration under the same name replaces the first.
    Registry()[name] = std::move(factory);
}

const std::map<std::string, TTmCommandFactory>& TmCommands() { return Registry(); }

LangID TmLanguage(const std::string& abbreviation) {
    // An empty abbreviation and an unknown one both end as 0 and raise the same usage error.
    const LangID id = abbreviation.empty() ? 0 : LangIdFromAbbreviation(abbreviation);
    if (id == 0) throw EUsageError(SUnknownLanguage);
    return id;
}

std::string OneFile(const TTmArguments& arguments) {
    if (arguments.Files.empty()) throw EUsageError(SNoTmxFile);
    if (arguments.Files.size() > 1) throw EUsageError(STooManyFiles);
    return arguments.Files.front();
}

bool WritesTmDocument(const std::vector<std::string>& arguments) {
    // Stopping at i + 1 < size ignores a trailing "--format" that has no value; only the value is
    // compared in any case.
    for (size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "--format" && SameText(arguments[i + 1], "json")) return true;
    return false;
}

TTmArguments ParseTmArguments(const std::vector<std::string>& arguments) {
    TTmArguments parsed;
    for (const std::string& argument : arguments) {
        if (!argument.starts_with('-')) {
            parsed.Files.push_back(argument);
        } else if (UpperCaseAscii(argument.substr(0, 2)) == "-L") {
            parsed.Languages.push_back(TmLanguage(argument.substr(2)));
        } else {
            parsed.Options.push_back(argument);
        }
    }
    return parsed;
}

}  // namespace localizer

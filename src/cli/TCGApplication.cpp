/*
 * Runs the command-line generator. Run clears the state of any earlier run, and ParseArguments
 * fills in the project name, the language and the -G/-C flags. The project then opens the language
 * for editing, regenerates its modules and builds the library, as the flags ask. A failed build is
 * kept in libraryFailed_ for the exit status.
 */
#include "cli/TCGApplication.h"

#include <filesystem>

#include "cli/CliMessages.h"
#include "env/AnsiCase.h"
#include "env/FileNames.h"
#include "uilang/AbbreviationToLangId.h"

namespace localizer {
namespace {

// The compiler choice of BuildLibrary that always takes the internal compiler.
constexpr int kInternalCompiler = 2;

// rfind from position 0 tests only a prefix, so "-LDE" matches "-L" but "X-L" does not.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

void TCGApplication::ParseArguments(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (!StartsWith(argument, "-")) {
            // Only the first argument without a dash is taken as the project; later ones are
            // ignored.
            if (projectFileName_.empty()) projectFileName_ = ExpandFileName(argument);
            continue;
        }
        // Option letters are matched in any case, while the language code below is cut from the
        // argument as typed.
        const std::string option = UpperCaseAscii(argument);
        // Matching is by prefix, so any argument starting with -G or -C, whatever follows, counts
        // as that option.
        if (StartsWith(option, "-L")) {
            languageCode_ = argument.substr(2);
            language_ = languageCode_.empty() ? 0 : LangIdFromAbbreviation(languageCode_);
            // An empty -L leaves language 0 and is reported by the check after the loop; an
            // unknown code fails at once.
            if (!languageCode_.empty() && language_ == 0) throw EUsageError(SUnknownLanguage);
        } else if (StartsWith(option, "-G")) {
            generate_ = true;
        } else if (StartsWith(option, "-C")) {
            compile_ = true;
        } else {
            throw EUsageError(SInvalidCompilerOption);
        }
    }
    if (projectFileName_.empty()) throw EUsageError(SNoProjectSpecified);
    if (languageCode_.empty()) throw EUsageError(SNoLanguageSpecified);
}

void TCGApplication::Run(const std::vector<std::string>& arguments) {
    projectFileName_.clear();
    languageCode_.clear();
    language_ = 0;
    generate_ = false;
    compile_ = false;
    libraryFailed_ = false;
    ParseArguments(arguments);
    OpenLanguage(projectFileName_, language_, TLanguageAccess::laEdit);
    ShowOutsideFiles(language_);
    // With both -G and -C, generation runs before the library is built.
    if (generate_) project_->GenerateLanguage(language_);
    if (compile_ && !project_->BuildLibrary(language_, kInternalCompiler)) libraryFailed_ = true;
}

void TCGApplication::ShowUsage() {
    const std::string program = std::filesystem::path(programFileName_).filename().string();
    const std::initializer_list<std::string> lines = {
        "",
        program + " <filename> -L<language> [-G] [-C]",
        "",
        "filename: file name of the project to translate",
        "",
        "Options:",
        "  -L<language>: language to generate, e.g. -LDE for German",
        "  -G:           regenerate modules",
        "  -C:           compile localization library",
        "",
        "Example:",
        "  " + program + " \\test\\myproj.dpr -LDE -G -C",
        "   Generate and compile the german module resources and",
        "   compile the localization library for project myproj.dpr",
    };
    for (const std::string& line : lines) out_.Line(line);
}

}  // namespace localizer

/*
 * Builds a language's resource library with either the internal compiler or an external
 * command-line compiler. UseInternalCompilerFor makes the choice from the caller's choice, the
 * project's setting and a registry value that is read only when needed. The internal path reports
 * through DoMessage and returns false on a compiler error. The external path assembles its
 * arguments and command line from registry settings and runs them under a time limit, passing the
 * output to DoOemMessage.
 */
#include "model/generation/BuildLibrary.h"

#include <chrono>

#include "env/Busy.h"
#include "env/TranslatorRegistry.h"
#include "model/generation/ExternalCompiler.h"
#include "model/forms/FormModelTypes.h"
#include "model/generation/GenerationMessages.h"
#include "model/project/TProjectData.h"
#include "restools/CompileLibrary.h"

namespace localizer {
namespace {

// Used when the registry has no CompileTimeLimit value.
constexpr int32_t kDefaultCompileTimeLimit = 30;  // seconds

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

TTranslatorCompilerRegistry& CompilerSettings() { return *TranslatorRegistry().CompilerKey; }

std::chrono::seconds CompileTimeLimit() {
    return std::chrono::seconds(CompilerSettings().ReadIntegerDef("CompileTimeLimit", kDefaultCompileTimeLimit));
}

}  // namespace

// With choice 0, a registry value of 1 means internal, 0 defers to the project and anything else
// means external. Choice 1 follows the project, 2 forces internal and any other value means
// external. Only choice 0 calls registryCompiler.
bool UseInternalCompilerFor(int compilerChoice, bool projectUsesInternal,
                            const std::function<int32_t()>& registryCompiler) {
    switch (compilerChoice) {
        case 0: {
            const int32_t setting = registryCompiler();
            return setting == 1 || (setting == 0 && projectUsesInternal);
        }
        case 1: return projectUsesInternal;
        case 2: return true;
        default: return false;
    }
}

// The order (compiler, -e output, -n language directory, project source) is relied on by
// CompilerCommandLine.
std::vector<std::string> TProjectData::CompilerArguments(LangID id) const {
    return {ExpandDelphiMacros(CompilerSettings().ReadStringDef("DCC32", "%DelphiBinDir%\\DCC32.EXE")),
            "-e" + OutputDirectory(id, false), "-n" + LanguageDirectory(FileName(), id),
            ChangeFileExt(LanguageFileName(FileName(), id), ".dpr")};
}

std::string TProjectData::CompilerCommandLine(LangID id) const {
    const std::vector<std::string> arguments = CompilerArguments(id);
    // substr(2) strips "-e" and "-n" so the flags stay outside the quotes, giving -e"dir".
    return Quoted(arguments[0]) + " -e" + Quoted(arguments[1].substr(2)) + " -n" + Quoted(arguments[2].substr(2)) +
           " " + Quoted(arguments[3]);
}

bool TProjectData::BuildLibrary(LangID id, int compilerChoice) {
    const std::string source = ChangeFileExt(LanguageFileName(FileName(), id), ".DPR");
    // With no registry value, 1 is read and the internal compiler wins under choice 0.
    const auto registryCompiler = [] { return CompilerSettings().ReadIntegerDef("Compiler", 1); };
    if (UseInternalCompilerFor(compilerChoice, UseInternalCompiler(), registryCompiler)) {
        try {
            CompileLibrary(source, OutputDirectory(id, false), [this](const std::string& text) { DoMessage(text); });
            return true;
        } catch (const ECompilerError& error) {
            DoMessage(error.Message());
            DoMessage(SErrorCreatingLibrary);
            return false;
        }
    }
    BusyScope busy(SCompiling);
    ForceFileDirectory(source);
    RunExternalCompiler(CompilerArguments(id), CompilerCommandLine(id), CompileTimeLimit(),
                        [this](const std::string& chunk) { DoOemMessage(chunk); });
    // The result is true whenever RunExternalCompiler returns without throwing.
    return true;
}

}  // namespace localizer

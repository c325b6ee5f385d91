/*
 * Runs one translation-memory command. Run looks up the first argument in the registry, creates
 * the command through its factory and passes it the remaining arguments. It also passes a context
 * holding the console, the database, the memory and the document stream. The status the command
 * leaves in the context becomes the exit status.
 */
#include "cli/TTmApplication.h"

#include <filesystem>

#include "cli/TmCommands.h"
#include "cli/TmMessages.h"
#include "env/Application.h"
#include "env/Format.h"

namespace localizer {

TTmApplication::TTmApplication(std::ostream& out, std::ostream& document, std::string programFileName)
    : TConsoleProgram(out, std::move(programFileName)), document_(document) {
    TheApplication().OnHint = nullptr;
}

void TTmApplication::Run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) throw EUsageError(SNoCommand);
    const auto found = TmCommands().find(arguments.front());
    if (found == TmCommands().end()) throw EUsageError(Format(SUnknownCommand, {arguments.front()}));
    TTmContext context{out_, *common_, *translationHistory_, document_};
    found->second()->Run(context, std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    // Copied only when the command returns; if it throws, status_ keeps its previous value.
    status_ = context.Status;
}

void TTmApplication::ShowUsage() {
    const std::string program = std::filesystem::path(programFileName_).filename().string();
    out_.Line();
    // Each line creates a fresh command from its factory, and the map lists the commands in name
    // order.
    for (const auto& [name, factory] : TmCommands()) out_.Line(program + " " + name + " " + factory()->Synopsis());
    out_.Line();
    out_.Line("Commands:");
    for (const auto& [name, factory] : TmCommands())
        for (const std::string& line : factory()->Help()) out_.Line("  " + line);
    out_.Line();
    out_.Line("The translation memory is the shared database of the settings.");
}

}  // namespace localizer

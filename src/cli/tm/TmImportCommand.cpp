// "localizer-tm import <file>.tmx [-L<language>...]": a TMX file's translations into the memory.
#include <memory>

#include "cli/ConsoleProgram.h"
#include "cli/TmCommands.h"
#include "cli/TmMessages.h"
#include "cli/XchgMessages.h"
#include "env/Format.h"
#include "interchange/MemoryTmxImport.h"

namespace localizer {
namespace {

// Imports a TMX file, filtered by the -L languages that ParseTmArguments collects.
class TTmImportCommand : public TTmCommand {
public:
    std::string Synopsis() const override { return "<file>.tmx [-L<language>...]"; }

    std::vector<std::string> Help() const override {
        return {"import: adds the translations of a TMX file to the translation memory",
                "  -L<language>: only translations into this language (neutral: all its variants);",
                "                may be repeated; without it all languages"};
    }

    // The file name is printed before the import starts, so it appears even if the import raises.
    void Run(TTmContext& context, const std::vector<std::string>& arguments) override {
        const TTmArguments parsed = ParseTmArguments(arguments);
        const std::string file = OneFile(parsed);
        // Unlike export, this command accepts no option at all in Options.
        if (!parsed.Options.empty()) throw EUsageError(SInvalidOption);
        context.Out.Line(Format(STmxFile, {file}));
        // Writes into context.Memory. The result's summary lines are printed as they come.
        const TTmxImportResult result = ImportTmxIntoMemory(context.Memory, file, parsed.Languages);
        for (const std::string& line : result.SummaryLines()) context.Out.Line(line);
    }
};

// Registers the factory under "import" during static initialization.
const TTmCommandRegistration importRegistration("import", [] { return std::make_unique<TTmImportCommand>(); });

}  // namespace
}  // namespace localizer

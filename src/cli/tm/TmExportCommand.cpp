// "localizer-tm export <file>.tmx [-L<language>...] [-S<language>]": the memory as a TMX file.
#include <memory>

#include "cli/CliMessages.h"
#include "cli/ConsoleProgram.h"
#include "cli/TmCommands.h"
#include "cli/TmMessages.h"
#include "cli/XchgMessages.h"
#include "env/AnsiCase.h"
#include "env/Format.h"
#include "interchange/MemoryTmxExport.h"
#include "memory/TdatCommon.h"

namespace localizer {
namespace {

// The source language when no -S option is given.
constexpr LangID kEnglishUnitedStates = 0x0409;

class TTmExportCommand : public TTmCommand {
public:
    std::string Synopsis() const override { return "<file>.tmx [-L<language>...] [-S<language>]"; }

    std::vector<std::string> Help() const override {
        return {"export: writes the translation memory as a TMX 1.4b file",
                "  -L<language>: only translations into this language, e.g. -LDEU (neutral -LDE: all German);",
                "                may be repeated; without it all languages",
                "  -S<language>: the language of the source texts (default ENU, English (United States))"};
    }

    // The file name comes from OneFile. Every option left in Options must be an -S option.
    void Run(TTmContext& context, const std::vector<std::string>& arguments) override {
        const TTmArguments parsed = ParseTmArguments(arguments);
        const std::string file = OneFile(parsed);
        // The last -S wins. For example, "-SDEU -SFRA" exports French as the source language.
        LangID source = kEnglishUnitedStates;
        for (const std::string& option : parsed.Options) {
            // The prefix is upper-cased first, so "-s" is accepted as well; any other option is a
            // usage error.
            if (UpperCaseAscii(option.substr(0, 2)) != "-S") throw EUsageError(SInvalidOption);
            // Only the part after the two prefix characters is passed on, e.g. "DEU" from "-SDEU".
            source = TmLanguage(option.substr(2));
        }
        context.Out.Line(Format(STmxFile, {file}));
        // Reads through context.Common.Database(), not context.Memory, and passes the -L languages
        // as parsed.
        const TTmxExportResult result =
            ExportMemoryToTmx(context.Common.Database(), file, source, parsed.Languages);
        for (const std::string& line : result.SummaryLines()) context.Out.Line(line);
    }
};

const TTmCommandRegistration exportRegistration("export", [] { return std::make_unique<TTmExportCommand>(); });

}  // namespace
}  // namespace localizer

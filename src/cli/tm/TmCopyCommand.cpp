// "localizer-tm copy <from> <to>": a whole translation memory from one database to another.
#include <memory>

#include "cli/ConsoleProgram.h"
#include "cli/TmCommands.h"
#include "cli/TmMessages.h"
#include "env/Format.h"
#include "memory/CopyMemory.h"

namespace localizer {
namespace {

// Copies a whole translation memory. It takes no options: the two arguments are passed to
// CopyMemory as they stand.
class TTmCopyCommand : public TTmCommand {
public:
    std::string Synopsis() const override { return "<from> <to>"; }

    std::vector<std::string> Help() const override {
        return {"copy: copies the whole translation memory of one database into another; each is a database",
                "  directory (SQLite) or a PostgreSQL connection (postgresql://... or host=... dbname=...);",
                "  run it again after an interruption: it goes on without duplicates"};
    }

    // Any argument count other than two is a usage error, raised before either database is opened.
    void Run(TTmContext& context, const std::vector<std::string>& arguments) override {
        if (arguments.size() != 2) throw EUsageError(SCopyNeedsTwoDatabases);
        // CopyMemory calls the lambda whenever it reports progress, and each call prints the
        // source and translation counts so far.
        const TCopyProgress copied = CopyMemory(arguments[0], arguments[1], [&](const TCopyProgress& progress) {
            context.Out.Line(Format(SCopyProgress, {progress.Sources, progress.Translations}));
        });
        // The totals show how many sources and translations were seen and how many of each were
        // new in the target.
        context.Out.Line(Format(SCopied, {copied.Sources, copied.SourcesAdded, copied.Translations,
                                          copied.TranslationsAdded}));
    }
};

// A namespace-scope object, so the factory is registered under "copy" during static
// initialization, before main runs.
const TTmCommandRegistration copyRegistration("copy", [] { return std::make_unique<TTmCopyCommand>(); });

}  // namespace
}  // namespace localizer

#pragma once
// The subcommands of the translation-memory tool ("localizer-tm <command> ..."). Each lives in a
// file of its own in src/cli/tm/ and registers itself with a TTmCommandRegistration object there;
// the build links every file of that folder into the program, so a new command needs no other edit.
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ConsoleOutput.h"
#include "env/LangId.h"

namespace localizer {

class TdatCommon;
class TdatTranslationHistory;

// What a command works on: the output and the shared database with its translation memory.
struct TTmContext {
    ConsoleOutput& Out;
    TdatCommon& Common;
    TdatTranslationHistory& Memory;
    // Where a document the command writes (JSON) goes, alone.
    std::ostream& Document;
    // The program's exit status when the command raises no error.
    int Status = 0;
};

class TTmCommand {
public:
    virtual ~TTmCommand() = default;
    // The arguments after the command's name, as "export <file>.tmx [-L<language>...]" shows them.
    virtual std::string Synopsis() const = 0;
    // Lines that explain the command and its options for the usage text.
    virtual std::vector<std::string> Help() const = 0;
    // Raises EUsageError for bad arguments, any other error for a failed run.
    virtual void Run(TTmContext& context, const std::vector<std::string>& arguments) = 0;
};

using TTmCommandFactory = std::function<std::unique_ptr<TTmCommand>()>;

// Whether the arguments ask for a JSON document ("--format json"): the console's lines then go
// to standard error and the document alone to standard output.
bool WritesTmDocument(const std::vector<std::string>& arguments);

// Registers a command under its name (the first argument of the program) while the program starts.
class TTmCommandRegistration {
public:
    TTmCommandRegistration(const std::string& name, TTmCommandFactory factory);
};

// The registered commands by name.
const std::map<std::string, TTmCommandFactory>& TmCommands();

// The arguments most commands take: file names, and languages given as -L<abbreviation> (DEU, DE).
struct TTmArguments {
    std::vector<std::string> Files;
    std::vector<LangID> Languages;
    // Other options ("-S..."), in order.
    std::vector<std::string> Options;
};
// Raises EUsageError "Unknown language" for an -L naming no language.
TTmArguments ParseTmArguments(const std::vector<std::string>& arguments);
// The one file given; raises EUsageError "No TMX file specified" or "Only one file can be given".
std::string OneFile(const TTmArguments& arguments);
// The language of an abbreviation; raises EUsageError "Unknown language".
LangID TmLanguage(const std::string& abbreviation);

}  // namespace localizer

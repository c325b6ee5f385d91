#pragma once
// The translation-memory tool: "localizer-tm <command> <arguments>", one of the registered
// commands (TmCommands.h) run on the shared database, without interaction.
#include <string>
#include <vector>

#include "cli/ConsoleProgram.h"

namespace localizer {

class TTmApplication : public TConsoleProgram {
public:
    // Progress hints are not printed: an import would print one for every pair. A command's
    // document goes to document.
    TTmApplication(std::ostream& out, std::ostream& document, std::string programFileName);

    void Run(const std::vector<std::string>& arguments) override;
    void ShowUsage() override;

protected:
    int StatusAfterRun() const override { return status_; }

private:
    std::ostream& document_;
    int status_ = Success;
};

}  // namespace localizer

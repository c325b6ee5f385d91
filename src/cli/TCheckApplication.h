#pragma once
// The check program: opens a project as the generator does, loads a language and reports what
// would go wrong with its translations and its library, for build pipelines.
#include <ostream>
#include <string>
#include <vector>

#include "check/TCheckReport.h"
#include "cli/CheckArguments.h"
#include "cli/ConsoleProgram.h"

namespace localizer {

class TCheckApplication : public TConsoleProgram {
public:
    // Banner, progress, errors, text findings and the summary go to the console; a JSON or JUnit
    // document alone goes to the report stream (the same stream in text mode is fine).
    TCheckApplication(std::ostream& console, std::ostream& report, std::string programFileName)
        : TConsoleProgram(console, std::move(programFileName)), console_(console), report_(report) {}

    // True when the arguments ask for a JSON or JUnit document; false also for bad arguments.
    static bool WritesDocument(const std::vector<std::string>& arguments);

    void Run(const std::vector<std::string>& arguments) override;
    void ShowUsage() override;

    const TCheckArguments& Arguments() const { return arguments_; }
    const TCheckReport& Report() const { return result_; }

protected:
    // Failure when errors were found, or warnings with --warnings-as-errors.
    int StatusAfterRun() const override;

private:
    void WriteReport(const std::string& library);

    std::ostream& console_;
    std::ostream& report_;
    TCheckArguments arguments_;
    TCheckReport result_;
};

}  // namespace localizer

#pragma once
// The command-line generator: parses "<filename> -L<language> [-G] [-C]" and drives the project.
#include <string>
#include <vector>

#include "cli/ConsoleProgram.h"
#include "env/LangId.h"

namespace localizer {

class TCGApplication : public TConsoleProgram {
public:
    TCGApplication(std::ostream& out, std::string programFileName) : TConsoleProgram(out, std::move(programFileName)) {}

    void Run(const std::vector<std::string>& arguments) override;
    void ShowUsage() override;

    const std::string& ProjectFileName() const { return projectFileName_; }
    const std::string& LanguageCode() const { return languageCode_; }
    LangID Language() const { return language_; }
    bool Generate() const { return generate_; }
    bool Compile() const { return compile_; }

protected:
    // Failure when the library could not be built.
    int StatusAfterRun() const override { return libraryFailed_ ? Failure : Success; }

private:
    void ParseArguments(const std::vector<std::string>& arguments);

    std::string projectFileName_;
    std::string languageCode_;
    LangID language_ = 0;
    bool generate_ = false;
    bool compile_ = false;
    bool libraryFailed_ = false;
};

}  // namespace localizer

#pragma once
// The command-line generator: parses "<filename> -L<language> [-G] [-C]" and drives the project.
#include <memory>
#include <string>
#include <vector>

#include "cli/ConsoleOutput.h"
#include "env/LangId.h"
#include "model/TProjectData.h"

namespace localizer {
class TdatCommon;
class TdatTranslationHistory;
}  // namespace localizer

namespace localizer {

class TCGApplication {
public:
    enum ExitStatus { Success = 0, Failure = 1, UsageError = 2 };

    TCGApplication(std::ostream& out, std::string programFileName);
    ~TCGApplication();

    // The whole program after start-up: banner, run, error report. Returns the exit status.
    int Main(const std::vector<std::string>& arguments);

    void ShowBanner(std::string_view versionResource);
    void Run(const std::vector<std::string>& arguments);
    void ShowUsage();

    const std::string& ProjectFileName() const { return projectFileName_; }
    const std::string& LanguageCode() const { return languageCode_; }
    LangID Language() const { return language_; }
    bool Generate() const { return generate_; }
    bool Compile() const { return compile_; }

private:
    void ParseArguments(const std::vector<std::string>& arguments);
    void ReportError(const std::string& message);
    void OpenDatabase();

    ConsoleOutput out_;
    std::string programFileName_;
    std::string projectFileName_;
    std::string languageCode_;
    LangID language_ = 0;
    std::unique_ptr<TProjectData> project_;
    std::unique_ptr<TdatCommon> common_;
    std::unique_ptr<TdatTranslationHistory> translationHistory_;
    bool generate_ = false;
    bool compile_ = false;
    bool libraryFailed_ = false;
};

}  // namespace localizer

#pragma once
// What the console programs share: the output, the project and the shared database, and the
// main routine that prints the banner, runs, and reports an error with the usage text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ConsoleOutput.h"
#include "env/Exception.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"

namespace localizer {

class TdatCommon;
class TdatTranslationHistory;

// An error in the arguments: exit status 2.
LOCALIZER_DECLARE_ERROR(EUsageError, Exception);

class TConsoleProgram {
public:
    enum ExitStatus { Success = 0, Failure = 1, UsageError = 2 };

    // Sends the project's messages and every new non-empty progress text to the output as lines.
    TConsoleProgram(std::ostream& out, std::string programFileName);
    virtual ~TConsoleProgram();
    TConsoleProgram(const TConsoleProgram&) = delete;
    TConsoleProgram& operator=(const TConsoleProgram&) = delete;

    // Banner, database, Run; an error is printed as one line followed by the usage text.
    // Returns the exit status.
    int Main(const std::vector<std::string>& arguments);

    void ShowBanner(std::string_view versionResource);
    virtual void Run(const std::vector<std::string>& arguments) = 0;
    virtual void ShowUsage() = 0;

protected:
    // The exit status of a Run that raised no error.
    virtual int StatusAfterRun() const { return Success; }
    // Opens the shared database and the translation history, which the project's loading and
    // saving then use.
    void OpenDatabase();
    void ReportError(const std::string& message);
    // A line "outside the project: <path>" for each file or directory the open project names
    // outside its folder (OutsideProjectFiles).
    void ShowOutsideFiles(LangID id);
    // Opens the project strictly and the language in the session, every module's translations
    // read; the "QuickSave" setting applies to saving.
    void OpenLanguage(const std::string& projectFileName, LangID id, TLanguageAccess access);

    ConsoleOutput out_;
    std::string programFileName_;
    std::unique_ptr<TProjectData> project_;
    // The run's language; closed when the run ends, however it ends.
    std::unique_ptr<TLanguageSession> session_;
    std::unique_ptr<TdatCommon> common_;
    std::unique_ptr<TdatTranslationHistory> translationHistory_;
};

}  // namespace localizer

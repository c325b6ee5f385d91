/*
 * Base of the console programs. The constructor routes the project's messages and the
 * application's hints to the output. Main opens the database and calls the derived Run. It turns
 * exceptions into exit statuses: 2 for usage errors and 1 for any other std::exception, each after
 * printing the message and the usage text. The destructor detaches the callbacks before it
 * releases the objects, in dependency order.
 */
#include "cli/ConsoleProgram.h"

#include "cli/ProgramBanner.h"
#include "env/Application.h"
#include "env/Format.h"
#include "env/ProgramPath.h"
#include "env/TranslatorRegistry.h"
#include "memory/TdatCommon.h"
#include "memory/TdatTranslationHistory.h"
#include "model/project/OutsideProject.h"

namespace localizer {

TConsoleProgram::TConsoleProgram(std::ostream& out, std::string programFileName)
    : out_(out), programFileName_(std::move(programFileName)), project_(std::make_unique<TProjectData>()),
      session_(std::make_unique<TLanguageSession>(*project_)) {
    // Both callbacks capture this, which is why the destructor clears them first.
    project_->OnMessage = [this](TProjectData&, const std::string& text) { out_.Line(text); };
    TheApplication().OnHint = [this](const std::string& hint) {
        if (!hint.empty()) out_.Line(hint);
    };
}

TConsoleProgram::~TConsoleProgram() {
    // The callbacks and the project's pointer to the history are cleared before anything is freed,
    // so nothing reaches a destroyed object.
    TheApplication().OnHint = nullptr;
    project_->OnMessage = nullptr;
    project_->TranslationMemory = nullptr;
    // The session goes before the project it was built on, and the history goes before common_,
    // from which it was built.
    session_.reset();
    project_.reset();
    translationHistory_.reset();
    common_.reset();
}

namespace {

// A language a run opened (and locked) is given back when the run ends, however it ends.
class TLanguageClose {
public:
    explicit TLanguageClose(TLanguageSession& session) : session_(session) {}
    ~TLanguageClose() { session_.Close(); }
    TLanguageClose(const TLanguageClose&) = delete;
    TLanguageClose& operator=(const TLanguageClose&) = delete;

private:
    TLanguageSession& session_;
};

}  // namespace

int TConsoleProgram::Main(const std::vector<std::string>& arguments) {
    // Declared outside the try, so the session is also closed after either catch returns and when
    // an exception of another type passes through.
    const TLanguageClose close(*session_);
    try {
        ShowBanner(ProgramVersionResource());
        OpenDatabase();
        Run(arguments);
        return StatusAfterRun();
    } catch (const EUsageError& e) {
        ReportError(e.Message());
        return UsageError;
    } catch (const std::exception& e) {
        ReportError(e.what());
        return Failure;
    }
}

void TConsoleProgram::ShowBanner(std::string_view versionResource) { ShowProgramBanner(out_, versionResource); }

void TConsoleProgram::OpenDatabase() {
    // Before reopening, the project is detached and the old objects are freed, history first, so
    // the project never points to a freed history.
    project_->TranslationMemory = nullptr;
    translationHistory_.reset();
    common_.reset();
    common_ = std::make_unique<TdatCommon>([this](const std::string& message) { out_.Line(message); });
    translationHistory_ = std::make_unique<TdatTranslationHistory>(*common_);
    project_->TranslationMemory = translationHistory_.get();
}

void TConsoleProgram::OpenLanguage(const std::string& projectFileName, LangID id, TLanguageAccess access) {
    project_->Open(projectFileName, true);
    session_->QuickSave = TranslatorRegistry().QuickSave();
    // mlAll reads the translations of every module.
    session_->Open(id, access, TModuleLoading::mlAll);
}

void TConsoleProgram::ShowOutsideFiles(LangID id) {
    for (const std::string& path : OutsideProjectFiles(*project_, id)) out_.Line(Format(SOutsideProject, {path}));
}

void TConsoleProgram::ReportError(const std::string& message) {
    out_.Line(message);
    // Every error, not only a usage error, is followed by the usage text.
    ShowUsage();
}

}  // namespace localizer

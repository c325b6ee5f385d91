#include "cli/ConsoleProgram.h"

#include "cli/ProgramBanner.h"
#include "env/Application.h"
#include "env/Format.h"
#include "env/ProgramPath.h"
#include "memory/TdatCommon.h"
#include "memory/TdatTranslationHistory.h"
#include "model/project/OutsideProject.h"

namespace localizer {

TConsoleProgram::TConsoleProgram(std::ostream& out, std::string programFileName)
    : out_(out), programFileName_(std::move(programFileName)), project_(std::make_unique<TProjectData>()) {
    project_->OnMessage = [this](TProjectData&, const std::string& text) { out_.Line(text); };
    TheApplication().OnHint = [this](const std::string& hint) {
        if (!hint.empty()) out_.Line(hint);
    };
}

TConsoleProgram::~TConsoleProgram() {
    TheApplication().OnHint = nullptr;
    project_->OnMessage = nullptr;
    project_->TranslationMemory = nullptr;
    project_.reset();
    translationHistory_.reset();
    common_.reset();
}

namespace {

// A language a run locked is given back when the run ends, however it ends.
class TLanguageUnlock {
public:
    explicit TLanguageUnlock(TProjectData& project) : project_(project) {}
    ~TLanguageUnlock() { project_.LockLanguage(0); }
    TLanguageUnlock(const TLanguageUnlock&) = delete;
    TLanguageUnlock& operator=(const TLanguageUnlock&) = delete;

private:
    TProjectData& project_;
};

}  // namespace

int TConsoleProgram::Main(const std::vector<std::string>& arguments) {
    const TLanguageUnlock unlock(*project_);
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
    project_->TranslationMemory = nullptr;
    translationHistory_.reset();
    common_.reset();
    common_ = std::make_unique<TdatCommon>([this](const std::string& message) { out_.Line(message); });
    translationHistory_ = std::make_unique<TdatTranslationHistory>(*common_);
    project_->TranslationMemory = translationHistory_.get();
}

void TConsoleProgram::ShowOutsideFiles(LangID id) {
    for (const std::string& path : OutsideProjectFiles(*project_, id)) out_.Line(Format(SOutsideProject, {path}));
}

void TConsoleProgram::ReportError(const std::string& message) {
    out_.Line(message);
    ShowUsage();
}

}  // namespace localizer

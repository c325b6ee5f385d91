#include "cli/TCGApplication.h"

#include <filesystem>

#include "cli/CliMessages.h"
#include "cli/ProgramBanner.h"
#include "env/Application.h"
#include "env/Exception.h"
#include "env/ProgramPath.h"
#include "memory/TdatCommon.h"
#include "memory/TdatTranslationHistory.h"
#include "uilang/AbbreviationToLangId.h"

namespace localizer {
namespace {

LOCALIZER_DECLARE_ERROR(EUsageError, Exception);

// The compiler choice of BuildLibrary that always takes the internal compiler.
constexpr int kInternalCompiler = 2;

std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string FullPath(const std::string& name) {
    return std::filesystem::absolute(name).lexically_normal().string();
}

}  // namespace

TCGApplication::TCGApplication(std::ostream& out, std::string programFileName)
    : out_(out), programFileName_(std::move(programFileName)), project_(std::make_unique<TProjectData>()) {
    project_->OnMessage = [this](TProjectData&, const std::string& text) { out_.Line(text); };
    TheApplication().OnHint = [this](const std::string& hint) {
        if (!hint.empty()) out_.Line(hint);
    };
}

TCGApplication::~TCGApplication() {
    TheApplication().OnHint = nullptr;
    project_->OnMessage = nullptr;
    project_->TranslationMemory = nullptr;
    project_.reset();
    translationHistory_.reset();
    common_.reset();
}

int TCGApplication::Main(const std::vector<std::string>& arguments) {
    try {
        ShowBanner(ProgramVersionResource());
        OpenDatabase();
        Run(arguments);
        return libraryFailed_ ? Failure : Success;
    } catch (const EUsageError& e) {
        ReportError(e.Message());
        return UsageError;
    } catch (const std::exception& e) {
        ReportError(e.what());
        return Failure;
    }
}

void TCGApplication::OpenDatabase() {
    translationHistory_.reset();
    common_.reset();
    common_ = std::make_unique<TdatCommon>([this](const std::string& message) { out_.Line(message); });
    translationHistory_ = std::make_unique<TdatTranslationHistory>(*common_);
    project_->TranslationMemory = translationHistory_.get();
}

void TCGApplication::ReportError(const std::string& message) {
    out_.Line(message);
    ShowUsage();
}

void TCGApplication::ShowBanner(std::string_view versionResource) { ShowProgramBanner(out_, versionResource); }

void TCGApplication::ParseArguments(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (!StartsWith(argument, "-")) {
            if (projectFileName_.empty()) projectFileName_ = FullPath(argument);
            continue;
        }
        const std::string option = UpperAscii(argument);
        if (StartsWith(option, "-L")) {
            languageCode_ = argument.substr(2);
            language_ = languageCode_.empty() ? 0 : LangIdFromAbbreviation(languageCode_);
            if (!languageCode_.empty() && language_ == 0) throw EUsageError(SUnknownLanguage);
        } else if (StartsWith(option, "-G")) {
            generate_ = true;
        } else if (StartsWith(option, "-C")) {
            compile_ = true;
        } else {
            throw EUsageError(SInvalidCompilerOption);
        }
    }
    if (projectFileName_.empty()) throw EUsageError(SNoProjectSpecified);
    if (languageCode_.empty()) throw EUsageError(SNoLanguageSpecified);
}

void TCGApplication::Run(const std::vector<std::string>& arguments) {
    projectFileName_.clear();
    languageCode_.clear();
    language_ = 0;
    generate_ = false;
    compile_ = false;
    libraryFailed_ = false;
    ParseArguments(arguments);
    project_->Open(projectFileName_, true);
    project_->LoadLanguage(language_);
    if (generate_) project_->GenerateLanguage(language_);
    if (compile_ && !project_->BuildLibrary(language_, kInternalCompiler)) libraryFailed_ = true;
}

void TCGApplication::ShowUsage() {
    const std::string program = std::filesystem::path(programFileName_).filename().string();
    const std::initializer_list<std::string> lines = {
        "",
        program + " <filename> -L<language> [-G] [-C]",
        "",
        "filename: file name of the project to translate",
        "",
        "Options:",
        "  -L<language>: language to generate, e.g. -LDE for German",
        "  -G:           regenerate modules",
        "  -C:           compile localization library",
        "",
        "Example:",
        "  " + program + " \\test\\myproj.dpr -LDE -G -C",
        "   Generate and compile the german module resources and",
        "   compile the localization library for project myproj.dpr",
    };
    for (const std::string& line : lines) out_.Line(line);
}

}  // namespace localizer

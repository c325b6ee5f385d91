/*
 * Reads a Delphi project source to find its forms and resource strings. ScanProjectSource loads
 * the whole source into the project and refuses a generated language module. It then reads the
 * .DRC beside the source and the version info from the options file. After that, a .dpr has its
 * uses clause parsed with TParser and a .dpk its contains clause scanned with TZRParser. Each "in
 * 'file'" entry becomes a .DFM path under the project's directory, and the form is added as a
 * module only when that file exists. Errors from adding a form keep their own message; other
 * errors of a .dpr are prefixed with a message naming the source.
 */
#include "model/project/ProjectScanning.h"

#include <unistd.h>

#include <exception>
#include <filesystem>

#include "env/AnsiCase.h"
#include "env/Exception.h"
#include "env/Format.h"
#include "env/TIniFile.h"
#include "env/TranslatorRegistry.h"
#include "env/WindowsPath.h"
#include "model/forms/FormModelTypes.h"
#include "model/project/SourceCommentTracker.h"
#include "model/forms/TParser.h"
#include "model/project/TProjectData.h"
#include "env/TSymbolFileStream.h"
#include "restools/TZRParser.h"

namespace localizer {
namespace {

// Carries an error of reading a form of the uses clause past the project source's own error
// prefix: the form's error already names its files.
struct FormReadingFailure {
    // Holding the exception_ptr lets ReadUsesClause rethrow the form's own error unchanged instead
    // of wrapping it with the project-source prefix.
    std::exception_ptr error;
};

std::string ProjectDirectory(const std::string& fileName) {
    return std::filesystem::path(ResolvePath(ExpandDelphiMacros(fileName))).parent_path().string();
}

// The form file of a uses or contains entry, absolute against the project's directory.
void AddFormOfUnit(TProjectData& project, const std::string& directory, const std::string& unitFile) {
    // "Forms\Unit1.pas" becomes "<directory>/Forms/Unit1.DFM"; lexically_normal removes "..", and
    // a unit without a form file adds nothing.
    std::filesystem::path form(HostPath(ChangeFileExt(unitFile, ".DFM")));
    if (form.is_relative()) form = std::filesystem::path(directory) / form;
    const std::string path = form.lexically_normal().string();
    if (FileExistsNoCase(path)) project.AddModule(path, false);
}

}  // namespace

void ReadProjectResourceStrings(TProjectData& project, const std::string& fileName, bool strict) {
    const std::string drcFile = ChangeFileExt(fileName, ".DRC");
    // The existence check uses the macro-expanded name, while LoadForProject is given the name as
    // passed.
    if (FileExistsNoCase(ExpandDelphiMacros(drcFile))) {
        project.DrcFileTime = project.ResourceStrings.LoadForProject(fileName);
        return;
    }
    const std::string message = Format(SDrcMissing, {drcFile});
    // In strict mode it throws before anything changes; otherwise it warns and empties the
    // resource strings and their time, so no earlier read remains.
    if (strict) throw Exception(message);
    project.Warn(message);
    project.ResourceStrings.Clear();
    project.DrcFileTime = 0;
}

namespace {

void ReadDofVersionInfo(TProjectData& project) {
    // Requires the project to have an options file; the version numbers are cast to 16 bits, so
    // 70000 becomes 4464.
    const TIniFile& options = *project.OptionsFile();
    TVersionInfo& info = project.VersionInfo;
    info.Valid = options.ReadBool("Version Info", "IncludeVerInfo", false);
    info.MajorVer = static_cast<uint16_t>(options.ReadInteger("Version Info", "MajorVer", 0));
    info.MinorVer = static_cast<uint16_t>(options.ReadInteger("Version Info", "MinorVer", 0));
    info.Release = static_cast<uint16_t>(options.ReadInteger("Version Info", "Release", 0));
    info.Build = static_cast<uint16_t>(options.ReadInteger("Version Info", "Build", 0));
    for (const std::string& key : options.ReadSection("Version Info Keys"))
        info.AddLabel(key, options.ReadString("Version Info Keys", key, ""));
}

void ReadUsesList(TProjectData& project, TParser& parser, const std::string& directory) {
    parser.NextToken();
    // Entries are "Name [in 'file']" separated by commas; the list ends at ';', at the end of
    // input, or at any token that is not a symbol.
    while (parser.Token() != toEOF && parser.Token() != ';') {
        if (parser.Token() != toSymbol) return;
        parser.NextToken();
        if (parser.IsSymbol("IN")) {
            if (parser.NextToken() != toString) return;
            try {
                AddFormOfUnit(project, directory, parser.TokenText());
            } catch (...) {
                throw FormReadingFailure{std::current_exception()};
            }
        }
        while (parser.Token() != ',' && parser.Token() != ';' && parser.Token() != toEOF) parser.NextToken();
        if (parser.Token() != ',') return;
        parser.NextToken();
    }
}

void ReadUsesClause(TProjectData& project, const std::string& fileName) {
    const std::string directory = ProjectDirectory(fileName);
    try {
        // The process's working directory stays at the project directory after this call.
        std::filesystem::current_path(directory);
        TSymbolFileStream stream(fileName, fmOpenRead);
        TParser parser(stream);
        SourceCommentTracker comments;
        for (; parser.Token() != toEOF; parser.NextToken()) {
            // Each token is fed to the tracker with its line, so a "uses" or "end" inside a
            // comment is not taken; an END before any USES means the source has no uses clause.
            comments.See(parser.Token(), parser.SourceLine());
            if (parser.Token() != toSymbol || !comments.Outside(parser.SourceLine())) continue;
            if (parser.IsSymbol("END")) return;
            if (parser.IsSymbol("USES")) {
                ReadUsesList(project, parser, directory);
                return;
            }
        }
    } catch (const FormReadingFailure& failure) {
        std::rethrow_exception(failure.error);
    } catch (const std::exception& e) {
        // Other errors are prefixed with a message naming the project source, with two carriage
        // returns before the original message.
        throw Exception(Format(SErrorReadingFiles, {fileName}) + "\r\r" + e.what());
    }
}

// Stops on the closing token itself; the caller's NextToken then moves past it.
void SkipTo(TZRParser& parser, const char* closing) {
    while (parser.TokenKind() != tkEndOfInput && parser.Token() != closing) parser.NextToken();
}

void ReadContainsClause(TProjectData& project, const std::string& fileName) {
    const std::string directory = ProjectDirectory(fileName);
    // The .dpk is scanned from the text ScanProjectSource already read, not from the file again.
    TZRParser parser(project.ProjectSource);
    bool contains = false;
    while (parser.TokenKind() != tkEndOfInput) {
        const std::string token = parser.Token();
        // Brace and "(* *)" comments are skipped whole, so names inside them are not taken.
        if (token == "(*" || token == "{") {
            SkipTo(parser, token == "{" ? "}" : "*)");
        } else if (SameText(token, "CONTAINS")) {
            contains = true;
        } else if (SameText(token, "IN")) {
            parser.NextToken();
            // When no quote follows IN, the loop returns to the top without advancing, so the
            // token after IN is examined on its own.
            if (parser.Token() != "'") continue;
            // Blanks are kept while the name is read, so "'My Units\Form A.pas'" is joined token
            // by token into "My Units\Form A.pas".
            parser.SetKeepBlanks(true);
            std::string name;
            for (parser.NextToken(); parser.TokenKind() != tkEndOfInput && parser.Token() != "'"; parser.NextToken())
                name += parser.Token();
            parser.SetKeepBlanks(false);
            if (!name.empty()) AddFormOfUnit(project, directory, name);
        } else if (contains && token == ";") {
            return;
        }
        parser.NextToken();
    }
}

}  // namespace

void ScanProjectSource(TProjectData& project, const std::string& fileName, bool strict) {
    {
        TSymbolFileStream stream(fileName, fmOpenRead);
        project.ProjectSource = stream.ReadAll();
    }
    // The marker counts anywhere in the source; the project is cleared before the error is thrown.
    if (project.ProjectSource.find("//TRN") != std::string::npos) {
        project.Clear();
        throw Exception(SGeneratedModule);
    }
    ReadProjectResourceStrings(project, fileName, strict);
    ReadDofVersionInfo(project);
    // The extension is compared in upper case, so ".dpr" matches; other extensions get only the
    // resource strings and version info.
    const std::string extension = UpperCaseAscii(std::filesystem::path(HostPath(fileName)).extension().string());
    if (extension == ".DPR") ReadUsesClause(project, fileName);
    if (extension == ".DPK") ReadContainsClause(project, fileName);
}

}  // namespace localizer

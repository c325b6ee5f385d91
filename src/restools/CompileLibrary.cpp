#include "restools/CompileLibrary.h"

#include <filesystem>
#include <vector>

#include "env/AnsiCase.h"
#include "env/Exception.h"
#include "env/ProgramPath.h"
#include "env/TextUtils.h"
#include "env/WindowsPath.h"
#include "restools/LoadLibraryAsDataFile.h"
#include "restools/TPEPatcher.h"
#include "restools/TZRParser.h"
#include "restools/TZRResResourceImage.h"

namespace localizer {
namespace {

constexpr uint32_t kSectionAddress = 0x10000;
constexpr uint32_t kSectionFlags = 0x50000040;  // initialised data, shared, readable

struct LibrarySource {
    std::string extension = "DLL";
    std::vector<std::string> resourceFiles;
};

// The absolute form of a path, relative ones against the current directory, in host form and
// looked up without regard to case.
std::string ExpandFileName(const std::string& path) {
    if (path.empty()) return path;
    std::filesystem::path host(HostPath(path));
    std::error_code ignored;
    if (host.is_relative()) host = std::filesystem::current_path(ignored) / host;
    return ResolvePath(host.lexically_normal().string());
}

// The text after the opener's next token, up to the closer: {$E ext}, {$R name} or {$R 'name'}.
LibrarySource ReadLibrarySource(std::string_view text) {
    LibrarySource source;
    TZRParser parser(text);
    while (parser.TokenKind() != tkEndOfInput) {
        if (parser.Token() != "(*" && parser.Token() != "{") {
            parser.NextToken();
            continue;
        }
        const std::string closer = parser.Token() == "(*" ? "*)" : "}";
        parser.NextToken();
        if (parser.Token() == "$") {
            parser.NextToken();
            const std::string directive = UpperCaseAscii(parser.Token());
            if (directive == "E") {
                parser.NextToken();
                source.extension = parser.Token();
            } else if (directive == "R") {
                parser.NextToken();
                std::string name;
                if (parser.Token() != "'") {
                    name = parser.Token();
                } else {
                    parser.SetKeepBlanks(true);
                    parser.NextToken();
                    while (parser.Token() != "'" && parser.TokenKind() != tkEndOfInput) {
                        name += parser.Token();
                        parser.NextToken();
                    }
                    parser.SetKeepBlanks(false);
                }
                source.resourceFiles.push_back(name);
            }
        }
        while (parser.Token() != closer && parser.TokenKind() != tkEndOfInput) parser.NextToken();
    }
    return source;
}

// The file name part of a path with its extension replaced.
std::string LibraryFileName(const std::string& sourceFile, const std::string& extension) {
    const std::string host = HostPath(sourceFile);
    std::string name = host.substr(host.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    return name + "." + extension;
}

}  // namespace

std::string TemplateFileName() {
    return AppendToPath(std::filesystem::path(ProgramFileName()).parent_path().string(), "QX00LTPL.DLL");
}

bool CompileLibrary(const std::string& SourceFile, const std::string& OutputDir, const TCompilerMessageEvent& OnMessage,
                    void* Sender) {
    const auto report = [&](const std::string& text) {
        if (OnMessage) OnMessage(Sender, text);
    };
    try {
        report("Parsing " + SourceFile + "...");
        TMemoryStream sourceText;
        sourceText.LoadFromFile(ExpandFileName(SourceFile));
        LibrarySource source = ReadLibrarySource(sourceText.Bytes());

        bool missing = false;
        for (std::string& file : source.resourceFiles) {
            file = ExpandFileName(file);
            if (!FileExistsNoCase(file)) {
                report("Error: File " + file + " not found");
                missing = true;
            }
        }
        if (!missing) {
            report("Linking resources");
            TZRResResourceImage image(source.resourceFiles);
            TMemoryStream section;
            image.WriteResourceSection(kSectionAddress, section);
            TPESectionData sectionData;
            sectionData.Characteristics = kSectionFlags;
            sectionData.LoadFromStream(section);
            section.Clear();

            TMemoryStream library;
            library.LoadFromFile(TemplateFileName());
            TPEPatcher(library).ReplaceSection(".rsrc", kSectionAddress, sectionData);

            const std::string output =
                ExpandFileName(AppendToPath(OutputDir, LibraryFileName(SourceFile, source.extension)));
            report("Writing " + output + "...");
            library.SaveToFile(output);

            if (const uint32_t error = LoadLibraryAsDataFile(output)) {
                const std::string failure =
                    "INTERNAL ERROR! ERROR IN GENERATED FILE - TEST-LOAD FAILED WITH ERROR " + std::to_string(error);
                report(failure);
                throw Exception(failure);
            }
        }
        report(missing ? "Errors found" : "Done");
        return !missing;
    } catch (const Exception& error) {
        report("Error: " + error.Message());
        return false;
    }
}

}  // namespace localizer

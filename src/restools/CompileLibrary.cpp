/*
 * Compiles a library source into a translation library. It parses the source's directives and
 * checks that each named resource file exists. It then builds a resource section from those files,
 * puts it in place of the template's .rsrc section, writes the result and test-loads it. Each
 * Exception raised inside is rethrown as ECompilerError with "Error: " in front. Missing files are
 * all reported first, and then the call fails with "Errors found".
 */
#include "restools/CompileLibrary.h"

#include <filesystem>
#include <vector>

#include "env/Exception.h"
#include "env/FileNames.h"
#include "env/ProgramPath.h"
#include "env/TextUtils.h"
#include "env/WindowsPath.h"
#include "restools/LibrarySource.h"
#include "restools/LoadLibraryAsDataFile.h"
#include "restools/TPEPatcher.h"
#include "restools/TZRResResourceImage.h"

namespace localizer {
namespace {

// The relative virtual address the resource section is built for and placed at; the same value
// goes to WriteResourceSection and ReplaceSection so the data entries' addresses match the
// section's position.
constexpr uint32_t kSectionAddress = 0x10000;
constexpr uint32_t kSectionFlags = 0x50000040;  // initialised data, shared, readable

// The absolute form of a path, relative ones against the current directory, in host form and
// looked up without regard to case.
std::string ExpandFileName(const std::string& path) {
    // An empty path stays empty instead of becoming the current directory.
    if (path.empty()) return path;
    std::filesystem::path host(HostPath(path));
    std::error_code ignored;
    // When current_path fails it yields an empty path, so the path stays relative.
    if (host.is_relative()) host = std::filesystem::current_path(ignored) / host;
    return ResolvePath(host.lexically_normal().string());
}

// The file name part of a path with its extension replaced.
std::string LibraryFileName(const std::string& sourceFile, const std::string& extension) {
    // Only the source's file name is kept, so the library lands in OutputDir wherever the source
    // was; "src/Fr.dpr" with extension "DLL" gives "Fr.DLL".
    return ChangeFileExt(ExtractFileName(HostPath(sourceFile)), "." + extension);
}

}  // namespace

std::string TemplateFileName() {
    return AppendToPath(std::filesystem::path(ProgramFileName()).parent_path().string(), "QX00LTPL.DLL");
}

void CompileLibrary(const std::string& SourceFile, const std::string& OutputDir, const TCompilerMessageEvent& OnMessage) {
    const auto report = [&](const std::string& text) {
        if (OnMessage) OnMessage(text);
    };
    bool missing = false;
    try {
        report("Parsing " + SourceFile + "...");
        TMemoryStream sourceText;
        sourceText.LoadFromFile(ExpandFileName(SourceFile));
        LibrarySource source = ReadLibrarySource(sourceText.Bytes());

        // Every file is checked before stopping, so the report names all missing ones; the
        // expanded paths replace the written ones for linking.
        for (std::string& file : source.ResourceFiles) {
            file = ExpandFileName(file);
            std::error_code error;
            if (!std::filesystem::is_regular_file(file, error)) {
                report("Error: File " + file + " not found");
                missing = true;
            }
        }
        if (!missing) {
            report("Linking resources");
            TPESectionData sectionData;
            sectionData.Characteristics = kSectionFlags;
            {  // the image and the section stream are freed before the library is built
                TZRResResourceImage image(source.ResourceFiles);
                TMemoryStream section;
                image.WriteResourceSection(kSectionAddress, section);
                sectionData.LoadFromStream(section);
            }

            TMemoryStream library;
            library.LoadFromFile(TemplateFileName());
            TPEPatcher(library).ReplaceSection(".rsrc", kSectionAddress, sectionData);

            const std::string output =
                ExpandFileName(AppendToPath(OutputDir, LibraryFileName(SourceFile, source.Extension)));
            report("Writing " + output + "...");
            library.SaveToFile(output);

            // A nonzero result is a Windows error code from the checks on the written file; the
            // file itself is left on disk.
            if (const uint32_t error = LoadLibraryAsDataFile(output)) {
                const std::string failure =
                    "INTERNAL ERROR! ERROR IN GENERATED FILE - TEST-LOAD FAILED WITH ERROR " + std::to_string(error);
                report(failure);
                // Thrown as Exception so the catch below turns it into ECompilerError with the
                // "Error: " prefix.
                throw Exception(failure);
            }
        }
    } catch (const Exception& error) {
        // Any Exception from parsing, reading, linking, writing or the test-load ends here; the
        // callback is not told of the wrapped message.
        throw ECompilerError("Error: " + error.Message());
    }
    // Checked after the try so this message gets no "Error: " prefix; "Done" is reported only when
    // the library was written and test-loaded.
    if (missing) throw ECompilerError("Errors found");
    report("Done");
}

}  // namespace localizer

/*
 * Generates the library source for one language. The numeric values are checked first. Then the
 * string and version resources and each translated form are written, and each written file is
 * named in a {$R} directive of the source. GeneratedFileNames derives the three per-language files
 * from the project's language file name. LibrarySourceText gathers the CRLF lines in memory, so
 * the .dpr is written only at the very end. An exception stops generation, and the files written
 * before it stay in place.
 */
#include "env/Application.h"
#include "env/AtomicFile.h"
#include "env/Exception.h"
#include "env/Format.h"
#include "env/TextUtils.h"
#include "env/TranslatorRegistry.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/NumericValue.h"
#include "model/generation/GenerationMessages.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "env/TSymbolFileStream.h"
#include "model/project/VersionResource.h"
#include "model/generation/WriteTranslatedForm.h"
#include "uilang/LocaleText.h"

namespace localizer {
namespace {

struct GeneratedFiles {
    std::string source;
    std::string stringResource;
    std::string versionResource;
};

// The files of the language beside the project, with the short resource names when configured.
GeneratedFiles GeneratedFileNames(const TProjectData& project, LangID id) {
    const std::string base = project.LanguageFileName(project.FileName(), id);
    // With short names the string resource ends in .tsr and the version resource in .tvr;
    // otherwise they end in .StringRes.RES and .VerRes.res. All three share the language file name
    // as base, so they lie in one directory.
    const bool shortNames = TranslatorRegistry().CompilerKey->UseShortFileNames();
    return {ChangeFileExt(base, ".dpr"), ChangeFileExt(base, shortNames ? ".tsr" : ".StringRes.RES"),
            ChangeFileExt(base, shortNames ? ".tvr" : ".VerRes.res")};
}

// The library source, CRLF line by line.
class LibrarySourceText {
public:
    void Line(const std::string& line) { text_ += line + "\r\n"; }
    void Resource(const std::string& file) { Line("{$R " + QuotedStr(file) + "}"); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

void WriteSourceHeader(LibrarySourceText& source, const std::string& projectFile, LangID id) {
    source.Line("//");
    source.Line("// Language module generated using vorlane Translator");
    source.Line("//");
    // The library is named after the project file without its directory and extension; for
    // example, a project file Demo.dpr gives "library Demo;".
    source.Line("library " + ChangeFileExt(ExtractFileName(projectFile), "") + ";");
    source.Line("//TRN <Marker, please do not modify this line!");
    source.Line("{$E " + LocaleText(id, LocaleInfo::AbbrevLangName, LocaleTextCopy::General) + "}");
    source.Line("{--- Forms ---}");
}

// Before anything is written: a number the form compiler cannot read is named with its form.
void CheckNumericValues(TProjectData& project) {
    // Only the first module holding an invalid number is reported, and only its first invalid
    // item. Modules without a loaded root are skipped here and rejected later in GenerateLanguage.
    for (const TModuleListEntry& entry : project.Modules()) {
        if (!entry.Module->Root) continue;
        const std::vector<std::string> invalid = InvalidNumericItems(*entry.Module->Root);
        if (invalid.empty()) continue;
        const TCHValue* value = entry.Module->Root->FindValue(invalid.front());
        throw Exception(Format(SInvalidNumericValue, {value->EffectiveValue(), invalid.front(), entry.Path}));
    }
}

}  // namespace

void TProjectData::GenerateLanguage(LangID id) {
    HintScope hint(SGeneratingTranslation);
    // Runs before any file is written, so an invalid number leaves every file of the language as
    // it was.
    CheckNumericValues(*this);
    const GeneratedFiles files = GeneratedFileNames(*this, id);
    // Creates the directory of the .dpr, which is also the directory of the two resource files
    // written next.
    ForceFileDirectory(files.source);
    WriteStringResource(files.stringResource, id);
    // Without valid version information no version resource is written, and the source gets a
    // comment line in its place.
    if (VersionInfo.Valid) WriteVersionResource(VersionInfo, files.versionResource, id);

    LibrarySourceText source;
    WriteSourceHeader(source, FileName(), id);
    for (const TModuleListEntry& entry : Modules()) {
        // A module without a loaded form aborts generation after the resource files and any
        // earlier forms have already been written.
        if (!entry.Module->Root) throw Exception(Format(SFormNotLoaded, {entry.Path}));
        // A form's target is derived from the module's own path, and its directory may differ from
        // the project's, so it is created separately.
        const std::string target = LanguageFileName(entry.Path, id);
        ForceFileDirectory(target);
        WriteTranslatedForm(*entry.Module->Root, target);
        source.Resource(target);
    }
    source.Line("{--- Version Info ---}");
    if (VersionInfo.Valid) {
        source.Resource(files.versionResource);
    } else {
        source.Line("// Library does not include a version information!");
    }
    source.Line("{--- Resource Strings ---}");
    source.Resource(files.stringResource);
    source.Line("{--- Custom Resources ---}");
    // Custom resources without a translated file name are left out; the others get their macros
    // expanded before they become {$R} lines.
    for (size_t i = 0; i < CustomResources.Count(); ++i) {
        const std::string& translated = CustomResources.Item(i).TranslatedFileName;
        if (!translated.empty()) source.Resource(ExpandDelphiMacros(translated));
    }
    source.Line("end.");
    // Written last and as a whole, so a failed generation never leaves a partial source.
    WriteFileAtomically(ModelFilePath(files.source), source.Text());
}

}  // namespace localizer

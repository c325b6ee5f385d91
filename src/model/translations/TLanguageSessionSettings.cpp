// Loading and saving the translations kept in settings files: the replacement file of each
// custom resource and the version strings.
#include "env/Application.h"
#include "env/Escapes.h"
#include "env/FileNames.h"
#include "env/Format.h"
#include "env/TIniFile.h"
#include "model/forms/FormModelTypes.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "model/translations/TranslationFileNames.h"
#include "env/TSymbolFileStream.h"
#include "env/TranslatorRegistry.h"
#include "model/translations/TranslationFileMessages.h"
#include "uilang/LocaleText.h"

namespace localizer {
namespace {

// Key under which each language's section of a custom resource's .TRR file holds the name of its
// replacement file.
constexpr const char* kTranslatedFileKey = "TranslatedFile";

// The locale's abbreviated language name for the id. It is part of both section names, so a value
// is read back only under the same abbreviation it was written with.
std::string Abbreviation(LangID id) { return LocaleText(id, LocaleInfo::AbbrevLangName, LocaleTextCopy::General); }

// For an abbreviation A, the section is "Language.A" in each custom resource's .TRR file.
std::string CustomResourceSection(LangID id) { return "Language." + Abbreviation(id); }
std::string VersionSection(LangID id) { return "VersionInfo." + Abbreviation(id); }

// The settings file beside the custom resource that names its replacement for each language.
std::string CustomResourceSettingsFile(const TCustomResource& resource) {
    // Swaps the resource file's extension for .TRR, then expands Delphi macros in the resulting
    // path. For example, a resource dir/app.rc maps to dir/app.TRR.
    return ExpandDelphiMacros(ChangeFileExt(resource.FileName, ".TRR"));
}

}  // namespace

// Finds each custom resource's replacement for the session language in its own .TRR file. When the
// key is absent, the default makes the resource name its own file as the translation.
void TLanguageSession::LoadCustomResourceTranslations() {
    TCustomResources& resources = project_.CustomResources;
    // Every resource is reset before any file is read. If a later read throws, no resource keeps
    // the previous language's replacement.
    for (size_t i = 0; i < resources.Count(); ++i) resources.Item(i).Reset();
    const std::string section = CustomResourceSection(language_);
    for (size_t i = 0; i < resources.Count(); ++i) {
        TCustomResource& resource = resources.Item(i);
        const std::string fileName = CustomResourceSettingsFile(resource);
        // The hint shows the current .TRR name only for this iteration, because the scope ends
        // with each pass of the loop.
        HintScope hint(Format(SReadingTranslationFile, {ExtractFileName(fileName)}));
        resource.TranslatedFileName = TIniFile(fileName).ReadString(section, kTranslatedFileKey, resource.FileName);
    }
}

// Only this language's key in each .TRR file is touched, so other languages' sections survive.
// Each file is flushed by its own UpdateFile.
void TLanguageSession::SaveCustomResourceTranslations() {
    const TCustomResources& resources = project_.CustomResources;
    const std::string section = CustomResourceSection(language_);
    for (size_t i = 0; i < resources.Count(); ++i) {
        const TCustomResource& resource = resources.Item(i);
        const std::string fileName = CustomResourceSettingsFile(resource);
        HintScope hint(Format(SWritingTranslationFile, {ExtractFileName(fileName)}));
        TIniFile settings(fileName);
        if (resource.IsTranslated()) {
            settings.WriteString(section, kTranslatedFileKey, resource.TranslatedFileName);
        } else {
            // An untranslated resource loses its key instead of storing its own name. Loading then
            // falls back to FileName anyway.
            settings.DeleteKey(section, kTranslatedFileKey);
        }
        settings.UpdateFile();
    }
}

// Reads the version strings from the version pairs file named for the project and language. Labels
// are reset first, and each key's default is the label's original Value.
void TLanguageSession::LoadVersionTranslations() {
    TVersionInfo& info = project_.VersionInfo;
    const std::string fileName = TranslationFileNames(project_, language_, TTranslatedFile::tfVersion).Pairs;
    HintScope hint(Format(SReadingTranslationFile, {ExtractFileName(fileName)}));
    for (size_t i = 0; i < info.Count(); ++i) info.Label(i).Reset();
    const TIniFile settings(fileName);
    const std::string section = VersionSection(language_);
    for (size_t i = 0; i < info.Count(); ++i) {
        TVersionInfoLabel& label = info.Label(i);
        // ReduceEscapes reverses the EscapeControlAndQuotes applied on save. A label missing from
        // the file gets its original Value as its translation.
        label.Translation = ReduceEscapes(settings.ReadString(section, label.Key, label.Value));
    }
}

// The directory is created before the file is opened for writing. A translated label writes its
// escaped text, and an untranslated one has its key deleted. Everything is flushed once at the
// end.
void TLanguageSession::SaveVersionTranslations() {
    const TVersionInfo& info = project_.VersionInfo;
    const std::string fileName = TranslationFileNames(project_, language_, TTranslatedFile::tfVersion).Pairs;
    HintScope hint(Format(SWritingTranslationFile, {ExtractFileName(fileName)}));
    project_.ForceFileDirectory(fileName);
    TIniFile settings(fileName);
    const std::string section = VersionSection(language_);
    for (size_t i = 0; i < info.Count(); ++i) {
        const TVersionInfoLabel& label = info.Label(i);
        if (label.IsTranslated()) {
            settings.WriteString(section, label.Key, EscapeControlAndQuotes(label.Translation));
        } else {
            settings.DeleteKey(section, label.Key);
        }
    }
    settings.UpdateFile();
}

}  // namespace localizer

// Loading and saving the translations kept in settings files: the replacement file of each
// custom resource and the version strings.
#include "env/Application.h"
#include "env/Escapes.h"
#include "env/Format.h"
#include "env/TIniFile.h"
#include "model/forms/FormModelTypes.h"
#include "model/project/TProjectData.h"
#include "env/TSymbolFileStream.h"
#include "model/translations/TranslationFileMessages.h"
#include "uilang/LocaleText.h"

namespace localizer {
namespace {

// Key naming a custom resource's replacement file within a language section of its .TRR file.
constexpr const char* kTranslatedFileKey = "TranslatedFile";

// The abbreviation in both section names, so a language's values are read only under the
// abbreviation they were written with.
std::string Abbreviation(LangID id) { return LocaleText(id, LocaleInfo::AbbrevLangName, LocaleTextCopy::General); }

std::string CustomResourceSection(LangID id) { return "Language." + Abbreviation(id); }
std::string VersionSection(LangID id) { return "VersionInfo." + Abbreviation(id); }

// Opens the .TRR file beside the resource after model macros are expanded in its path.
TIniFile CustomResourceSettings(const TCustomResource& resource) {
    return TIniFile(ExpandModelMacros(ChangeFileExt(resource.FileName, ".TRR")));
}

}  // namespace

// The hint has an empty file argument. All resources are reset before any file is read. A missing
// key gives the resource's own file name.
void TProjectData::LoadCustomResourceTranslations(TCustomResources& resources, LangID id) {
    HintScope hint(Format(SReadingTranslationFile, {""}));
    for (size_t i = 0; i < resources.Count(); ++i) resources.Item(i).Reset();
    const std::string section = CustomResourceSection(id);
    for (size_t i = 0; i < resources.Count(); ++i) {
        TCustomResource& resource = resources.Item(i);
        resource.TranslatedFileName =
            CustomResourceSettings(resource).ReadString(section, kTranslatedFileKey, resource.FileName);
    }
}

// Only this language's key is written or deleted, so other sections in each .TRR file are kept.
// Each file is flushed on its own.
void TProjectData::SaveCustomResourceTranslations(const TCustomResources& resources, LangID id) {
    HintScope hint(Format(SWritingTranslationFile, {""}));
    const std::string section = CustomResourceSection(id);
    for (size_t i = 0; i < resources.Count(); ++i) {
        const TCustomResource& resource = resources.Item(i);
        TIniFile settings = CustomResourceSettings(resource);
        if (resource.IsTranslated()) {
            settings.WriteString(section, kTranslatedFileKey, resource.TranslatedFileName);
        } else {
            settings.DeleteKey(section, kTranslatedFileKey);
        }
        settings.UpdateFile();
    }
}

// The version strings live in the project's language file with a .TRD extension, in section
// "VersionInfo.<abbreviation>". A missing key yields the original Value.
void TProjectData::LoadVersionTranslations(TVersionInfo& info, LangID id) {
    HintScope hint(Format(SReadingTranslationFile, {""}));
    for (size_t i = 0; i < info.Count(); ++i) info.Label(i).Reset();
    // Opened read-only here, so nothing is written back while loading.
    const TIniFile settings(ChangeFileExt(LanguageFileName(fileName_, id), ".TRD"));
    const std::string section = VersionSection(id);
    for (size_t i = 0; i < info.Count(); ++i) {
        TVersionInfoLabel& label = info.Label(i);
        label.Translation = ReduceEscapes(settings.ReadString(section, label.Key, label.Value));
    }
}

// The directory is created first. Translated labels are stored escaped, untranslated ones have
// their key removed, and one UpdateFile writes it all.
void TProjectData::SaveVersionTranslations(const TVersionInfo& info, LangID id) {
    HintScope hint(Format(SWritingTranslationFile, {""}));
    const std::string fileName = ChangeFileExt(LanguageFileName(fileName_, id), ".TRD");
    ForceFileDirectory(fileName);
    TIniFile settings(fileName);
    const std::string section = VersionSection(id);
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

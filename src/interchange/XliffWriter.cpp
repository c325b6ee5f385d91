#include "interchange/XliffWriter.h"

#include <filesystem>
#include <functional>
#include <pugixml.hpp>
#include <vector>

#include "env/AnsiCase.h"
#include "env/AtomicFile.h"
#include "env/Busy.h"
#include "env/CodePage.h"
#include "env/Escapes.h"
#include "env/FileNames.h"
#include "env/Format.h"
#include "env/LocaleTable.h"
#include "env/SystemCodePages.h"
#include "env/TIniFile.h"
#include "env/Utf8Text.h"
#include "interchange/InlineText.h"
#include "interchange/InterchangeMessages.h"
#include "interchange/LanguageTag.h"
#include "interchange/XliffStates.h"
#include "interchange/XmlOutput.h"
#include "memory/TdatTranslationHistory.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "env/TSymbolFileStream.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {
namespace {

// Source language used when the project's own locale is missing or has no tag.
constexpr LangID kEnglishUnitedStates = 0x0409;
constexpr const char* kResourceStringNote = "Res-String";
constexpr const char* kVersionNote = "Version";
constexpr const char* kMemoryOrigin = "memory";

// One item as it goes into a <trans-unit>: texts in their code pages.
struct TUnitContent {
    std::string Id;
    std::string Original;
    std::string Translation;
    // Decides the target, approved and translate attributes that Unit writes.
    int32_t State = 0;
    const char* Note = "";
};

// The memory's fuzzy matches of an original.
using TMatchesOf = std::function<std::vector<TFuzzyMatch>(const std::string& original)>;

class XliffDocument {
public:
    XliffDocument(LangID id, LangID sourceLanguage, bool sourceAsNewTarget, TMatchesOf matchesOf)
        : sourceAsNewTarget_(sourceAsNewTarget),
          matchesOf_(std::move(matchesOf)),
          systemCodePage_(SystemAnsiCodePage()),
          languageCodePage_(LanguageAnsiCodePage(id)),
          sourceTag_(RequiredLanguageTag(sourceLanguage)),
          targetTag_(RequiredLanguageTag(id)) {
        pugi::xml_node declaration = document_.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        root_ = document_.append_child("xliff");
        root_.append_attribute("version") = kXliffVersion;
        root_.append_attribute("xmlns") = kXliffNamespace;
    }

    // A <file> and its <body>, to which the units go.
    pugi::xml_node File(const std::string& original) {
        pugi::xml_node file = root_.append_child("file");
        // Converted from the system code page, like ids, because the reader converts it back to
        // that code page before comparing.
        file.append_attribute("original") = Utf8(systemCodePage_, original).c_str();
        file.append_attribute("source-language") = sourceTag_.c_str();
        file.append_attribute("target-language") = targetTag_.c_str();
        file.append_attribute("datatype") = "winres";
        return file.append_child("body");
    }

    void Unit(pugi::xml_node body, const TUnitContent& content) {
        pugi::xml_node unit = body.append_child("trans-unit");
        const std::string id = Utf8(systemCodePage_, content.Id);
        unit.append_attribute("id") = id.c_str();
        unit.append_attribute("resname") = id.c_str();
        // A protected unit gets translate="no" here and also approved="yes" from XliffApproved.
        if (content.State == tsProtected) unit.append_attribute("translate") = "no";
        if (XliffApproved(content.State)) unit.append_attribute("approved") = "yes";
        // Asks XML tools to keep the texts' spaces and line breaks as written.
        unit.append_attribute("xml:space") = "preserve";
        const std::string source = Utf8(systemCodePage_, content.Original);
        AppendInlineText(unit.append_child("source"), source, true);
        // Only translated and unclear states get a state string here, so only they write their
        // translation, converted from the language's code page.
        if (const char* state = XliffTargetState(content.State)) {
            pugi::xml_node target = unit.append_child("target");
            target.append_attribute("state") = state;
            AppendInlineText(target, Utf8(languageCodePage_, content.Translation), true);
        } else if (sourceAsNewTarget_ && content.State == tsUntranslated) {
            pugi::xml_node target = unit.append_child("target");
            target.append_attribute("state") = kXliffNewState;
            // Reuses the already converted source rather than converting the original a second
            // time.
            AppendInlineText(target, source, true);
        }
        // Every unit gets a note; an empty Note writes an empty element.
        unit.append_child("note").text().set(content.Note);
        // Proposals are looked up only for untranslated units and only when a memory was given.
        if (content.State == tsUntranslated && matchesOf_) AppendMatches(unit, content.Original);
    }

    std::string Text() const { return XmlDocumentText(document_); }

private:
    // Goes through wide text: code page to UTF-16, then to UTF-8.
    static std::string Utf8(unsigned codePage, std::string_view text) { return WideToUtf8(AnsiToWide(codePage, text)); }

    // Each match as a proposal with its score, source and first translation.
    void AppendMatches(pugi::xml_node unit, const std::string& original) {
        for (const TFuzzyMatch& match : matchesOf_(original)) {
            pugi::xml_node proposal = unit.append_child("alt-trans");
            proposal.append_attribute("match-quality") = std::to_string(match.Score).c_str();
            proposal.append_attribute("origin") = kMemoryOrigin;
            AppendInlineText(proposal.append_child("source"), Utf8(systemCodePage_, match.Source), true);
            AppendInlineText(proposal.append_child("target"), Utf8(languageCodePage_, match.Translations.front()), true);
        }
    }

    bool sourceAsNewTarget_;
    TMatchesOf matchesOf_;
    unsigned systemCodePage_;
    unsigned languageCodePage_;
    std::string sourceTag_;
    std::string targetTag_;
    pugi::xml_document document_;
    pugi::xml_node root_;
};

void WriteResourceStrings(XliffDocument& document, TProjectData& project, const TExchangeWriteOptions& options) {
    pugi::xml_node body = document.File(ResourceStringsOriginal(project));
    TResourceStringsHelper& strings = project.ResourceStrings;
    for (size_t i = 0; i < strings.Count(); ++i) {
        const TResourceStrListItem& item = strings.Item(i);
        if (item.State() == tsProtected && !options.IncludeProtected) continue;
        document.Unit(body, {item.Name(), item.OriginalText(), item.TranslationText(), item.State(), kResourceStringNote});
    }
}

// Version strings have no states: one whose translation differs from its original is translated.
void WriteVersionStrings(XliffDocument& document, const TProjectData& project) {
    const TVersionInfo& version = project.VersionInfo;
    if (version.Count() == 0) return;
    pugi::xml_node body = document.File(VersionStringsOriginal(project));
    for (size_t i = 0; i < version.Count(); ++i) {
        // A version string is either translated or untranslated, never protected or unclear.
        const TVersionInfoLabel& label = version.Label(i);
        document.Unit(body, {label.Key, DecodeStorageForm(label.Value), DecodeStorageForm(label.Translation),
                             label.IsTranslated() ? tsTranslated : tsUntranslated, kVersionNote});
    }
}

void WriteModule(XliffDocument& document, const TProjectData& project, const TModuleListEntry& entry, const TExchangeWriteOptions& options) {
    pugi::xml_node body = document.File(ModuleOriginal(project, entry.Path));
    const TModuleHelper& module = *entry.Module;
    if (!module.Root) return;
    std::vector<std::string> paths;
    module.Root->ItemPaths(paths);
    for (const std::string& path : paths) {
        const TCHValue* value = module.Root->FindValue(path);
        // Paths with no value, or values the options exclude, produce no unit.
        if (!value || !FormItemRequested(options, path, *value)) continue;
        document.Unit(body, {path, value->Original(), value->Translation(), value->State,
                             PropertyClassLabel(PropertyClassOf(value->PropType))});
    }
}

}  // namespace

std::string XliffFileText(TProjectData& project, LangID id, const TExchangeWriteOptions& options) {
    TMatchesOf matchesOf;
    if (TdatTranslationHistory* memory = project.TranslationMemory)
        matchesOf = [memory, id](const std::string& original) { return memory->FuzzyMatches(original, id); };
    XliffDocument document(id, ProjectSourceLanguage(project), options.SourceAsNewTarget, std::move(matchesOf));
    WriteResourceStrings(document, project, options);
    WriteVersionStrings(document, project);
    for (const TModuleListEntry& entry : project.Modules())
        if (entry.Module) WriteModule(document, project, entry, options);
    return document.Text();
}

void WriteXliffFile(TProjectData& project, const std::string& fileName, LangID id,
                    const TExchangeWriteOptions& options) {
    // Keeps the busy indication up while the document is built and written.
    BusyScope busy("...");
    const std::string text = XliffFileText(project, id, options);
    // The directory must exist before the atomic write can create the file.
    project.ForceFileDirectory(fileName);
    WriteFileAtomically(ModelFilePath(fileName), text);
}

bool IsXliffFileName(const std::string& fileName) {
    const std::string extension = ExtractFileExt(fileName);
    return SameText(extension, ".xlf") || SameText(extension, ".xliff");
}

LangID ProjectSourceLanguage(const TProjectData& project) {
    const TIniFile* options = project.OptionsFile();
    const int locale = options ? options->ReadInteger("Version Info", "Locale", 0) : 0;
    // Example: a locale of 70000 exceeds 0xFFFF and becomes 0; so does a missing key; both fall
    // back below.
    const LangID id = locale > 0 && locale <= 0xFFFF ? static_cast<LangID>(locale) : 0;
    // A locale in range whose tag is empty also falls back to English (United States).
    return id != 0 && !LanguageTag(id).empty() ? id : kEnglishUnitedStates;
}

std::string ModuleOriginal(const TProjectData& project, const std::string& path) {
    const std::filesystem::path directory = std::filesystem::path(project.FileName()).parent_path();
    const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(directory);
    // Example: project C:/p/app.dpr and module C:/p/forms/main.pas give forms/main.pas; module
    // C:/q/x.pas would start with ".." and keeps its listed path, as does any path when the
    // project file has no directory.
    if (directory.empty() || relative.empty() || *relative.begin() == "..") return path;
    return relative.generic_string();
}

TModuleHelper* FindOriginalModule(TProjectData& project, const std::string& original) {
    // The name is first tried as the project lists it, which covers paths that ModuleOriginal kept
    // unchanged.
    if (TModuleHelper* module = project.FindModule(original)) return module;
    const std::filesystem::path directory = std::filesystem::path(project.FileName()).parent_path();
    // Otherwise the relative form is joined to the project's directory and normalised, which
    // undoes ModuleOriginal's shortening.
    return project.FindModule((directory / original).lexically_normal().string());
}

std::string ResourceStringsOriginal(const TProjectData& project) {
    // Only the file name is kept, e.g. C:/p/app.dpr gives app.drc, so the reader matches it
    // without any directory.
    return ExtractFileName(ChangeFileExt(project.FileName(), ".drc"));
}

std::string VersionStringsOriginal(const TProjectData& project) {
    // Same naming as the resource strings with .dof, e.g. app.dof; the reader compares these names
    // ignoring letter case.
    return ExtractFileName(ChangeFileExt(project.FileName(), ".dof"));
}

}  // namespace localizer

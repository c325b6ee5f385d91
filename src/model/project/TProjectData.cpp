/*
 * Holds one open project. Open resolves the name and creates the .TRI settings and .DOF options
 * files beside it. It then scans the project source or compiled module, and afterwards reads the
 * settings, which list languages, forms and their ancestors, and custom resources. Save writes the
 * same sections back. Modules live in a vector with two upper-case indexes, by full path and by
 * file name; these must be rebuilt whenever entries shift. Output and language directories are
 * derived from fileName_, which is set before scanning.
 */
#include "model/project/TProjectData.h"

#include <algorithm>
#include <filesystem>

#include "env/AnsiCase.h"
#include "env/Busy.h"
#include "env/CodePage.h"
#include "env/Exception.h"
#include "env/FileNames.h"
#include "env/LockFile.h"
#include "env/FailureGuard.h"
#include "env/Format.h"
#include "env/StrToInt.h"
#include "env/SystemCodePages.h"
#include "env/TIniFile.h"
#include "env/TextUtils.h"
#include "env/TranslatorRegistry.h"
#include "env/UserNotices.h"
#include "env/WindowsPath.h"
#include "model/forms/FormModelTypes.h"
#include "model/project/ModelMessages.h"
#include "model/project/OutsideProject.h"
#include "model/project/ProjectScanning.h"
#include "model/project/ScanModule.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "uilang/LocaleText.h"

namespace localizer {
namespace {

constexpr const char* kLanguagesSection = "vorlane.Translator.Languages";
constexpr const char* kModulesSection = "vorlane.Translator.Modules";
constexpr const char* kCustomResourcesSection = "vorlane.Translator.CustomResources";
constexpr const char* kAncestorsSection = "Ancestors";

// Includes the dot, e.g. "Proj.dpr" gives ".DPR"; a name without an extension gives "".
std::string UpperExtension(const std::string& fileName) {
    return UpperCaseAscii(std::filesystem::path(HostPath(fileName)).extension().string());
}

bool IsProjectSource(const std::string& extension) { return extension == ".DPR" || extension == ".DPK"; }

bool IsCompiledModule(const std::string& extension) {
    return extension == ".DPL" || extension == ".BPL" || extension == ".EXE" || extension == ".DLL";
}

// The directory part of a host path, without a trailing separator (the root keeps it).
std::string DirectoryOf(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(HostPath(path)).parent_path();
    // A bare name such as "Proj.dpr" has no parent and gives ".".
    return parent.empty() ? std::string(".") : parent.string();
}

std::vector<LangID> ParseLanguageList(const std::string& list) {
    std::vector<LangID> ids;
    // The added ';' closes the last piece. Reading stops at the first empty piece, so "1031;;1036"
    // yields only 1031.
    std::string text = list + ";";
    size_t start = 0;
    for (size_t end = text.find(';'); end != std::string::npos; start = end + 1, end = text.find(';', start)) {
        std::string piece = TrimBlanks(std::string_view(text).substr(start, end - start));
        if (piece.empty()) break;
        ids.push_back(static_cast<LangID>(StrToInt(piece)));
    }
    return ids;
}

void ReportMissing(TProjectData& project, const std::string& path, bool strict) {
    const std::string message = Format(SFileNotFound, {path});
    // Strict opening throws at the first missing file; otherwise each one becomes a warning and
    // reading goes on.
    if (strict) throw Exception(message);
    project.Warn(message);
}

// Macros are expanded only for the check; the caller keeps and stores the unexpanded path.
bool ExistsExpanded(const std::string& path) { return FileExistsNoCase(ExpandDelphiMacros(path)); }

}  // namespace

TProjectData::TProjectData() : ResourceStrings(this) {}

TProjectData::~TProjectData() = default;

void TProjectData::Clear() {
    // Gives back any language lock before the lists it belongs to are emptied.
    LockLanguage(0);
    languages_.clear();
    modules_.clear();
    // Empties both module indexes, since the vector they point into is now empty.
    ReindexModules();
    CustomResources.Clear();
    VersionInfo.Clear();
    ResourceStrings.Clear();
    fileName_.clear();
}

void TProjectData::Open(const std::string& givenName, bool strict) {
    // Anything left from an earlier project is dropped first, so the guard's Clear restores a
    // fully empty state.
    Clear();
    // Scanning changes into the project's directory: a relative name would no longer name the file.
    const std::string fileName = ExpandFileName(givenName);
    const TFailureGuard clearAfterFailure([this] { Clear(); });
    if (!FileExistsNoCase(fileName)) throw Exception(Format(SFileNotFound, {fileName}));
    // Known while scanning: the forms' folders are told from the project's.
    fileName_ = fileName;
    // Both files sit beside the project with its base name; later saving and reading go through
    // settingsFile_.
    settingsFile_ = std::make_unique<TIniFile>(ChangeFileExt(fileName, ".TRI"));
    optionsFile_ = std::make_unique<TIniFile>(ChangeFileExt(fileName, ".DOF"));
    useInternalCompiler_ = settingsFile_->ReadBool("Compiler", "UseInternalCompiler", false);
    // Kept raw; OutputDirectory resolves it against the project's folder.
    ProjectOutputDir = optionsFile_->ReadString("Directories", "OutputDir", "");
    const std::string extension = UpperExtension(fileName);
    if (IsProjectSource(extension)) {
        ScanProjectSource(*this, fileName, strict);
    } else if (IsCompiledModule(extension)) {
        ScanModule(*this, fileName, strict);
    } else {
        throw Exception(SUnknownProjectType);
    }
    // Runs after scanning, so modules the scan found come first and matching listed ones are
    // skipped by AddModule.
    ReadSettings(strict);
}

void TProjectData::ReadSettings(bool strict) {
    TIniFile& settings = *settingsFile_;
    OutputDir = settings.ReadString("Directories", "OutputDir", kTranslationDirectory);
    languages_.clear();
    // AddLanguage drops ids with no locale name and duplicates, so a damaged list shrinks rather
    // than failing.
    for (LangID id : ParseLanguageList(settings.ReadString(kLanguagesSection, "LanguageList", ""))) AddLanguage(id);
    GlobalExclusion = settings.ReadBool("Options", "GlobalExclusion", false);
    WriteTRDFiles = settings.ReadBool("Options", "WriteTRDFiles", true);
    WriteTRSFiles = settings.ReadBool("Options", "WriteTRSFiles", true);
    // Listed modules are stored by their form path. The extension is forced to .DFM before the
    // existence check.
    AddListedFiles(kModulesSection, strict, [this](const std::string& path) { AddModule(path, true); }, true);
    // Covers scanned modules too. Ancestors are keyed by file name alone, so two forms of one name
    // would share an entry.
    for (auto& entry : modules_) {
        entry.Module->LoadUserDefined(settings);
        entry.Module->AncestorFileName = settings.ReadString(kAncestorsSection, ExtractFileName(entry.Path), "");
    }
    AddListedFiles(kCustomResourcesSection, strict, [this](const std::string& path) { CustomResources.Add(path); },
                   false);
}

void TProjectData::AddListedFiles(const char* section, bool strict,
                                  const std::function<void(const std::string&)>& add, bool asForm) {
    // Only the values matter; keys serve as slots, and empty values are skipped.
    for (const std::string& key : settingsFile_->ReadSection(section)) {
        std::string path = settingsFile_->ReadString(section, key, "");
        if (path.empty()) continue;
        if (asForm) path = ChangeFileExt(path, ".DFM");
        if (ExistsExpanded(path)) {
            add(path);
        } else {
            ReportMissing(*this, path, strict);
        }
    }
}

void TProjectData::Save() {
    BusyScope busy("Writing ini file");
    // Needs settingsFile_, which only Open creates.
    TIniFile& settings = *settingsFile_;
    settings.WriteBool("Compiler", "UseInternalCompiler", useInternalCompiler_);
    settings.WriteString("Directories", "OutputDir", OutputDir);
    std::string list;
    // Ids are written as four-digit hex joined by ';', e.g. 1031 and 1036 give "$0407;$040c".
    for (const auto& language : languages_) list += (list.empty() ? "" : ";") + Format("$%.4x", {language.LanguageID});
    settings.WriteString(kLanguagesSection, "LanguageList", list);
    settings.WriteBool("Options", "GlobalExclusion", GlobalExclusion);
    settings.WriteBool("Options", "WriteTRDFiles", WriteTRDFiles);
    settings.WriteBool("Options", "WriteTRSFiles", WriteTRSFiles);

    // The section is erased first so removed modules leave no entries. Keys use the vector index,
    // so an unlisted module leaves a gap such as Module0, Module2.
    settings.EraseSection(kModulesSection);
    for (size_t i = 0; i < modules_.size(); ++i)
        if (modules_[i].Module->Listed) settings.WriteString(kModulesSection, Format("Module%d", {i}), modules_[i].Path);
    // Rewritten from every module, listed or not.
    settings.EraseSection(SUserDefinedPropertiesSection);
    for (const auto& entry : modules_) entry.Module->SaveUserDefined(settings);
    for (const auto& entry : modules_)
        settings.WriteString(kAncestorsSection, ExtractFileName(entry.Path), ExtractFileName(entry.Module->AncestorFileName));
    settings.EraseSection(kCustomResourcesSection);
    for (size_t i = 0; i < CustomResources.Count(); ++i)
        settings.WriteString(kCustomResourcesSection, Format("Res%d", {i}), CustomResources.Item(i).FileName);
    // Only items holding a language's translations know which are protected; the sections of
    // the others stay as they are, unless there are to be none.
    for (const auto& entry : modules_)
        if (!GlobalExclusion || entry.Module->TranslationsLanguage != 0) SaveModuleExclusions(*entry.Module, GlobalExclusion);
    // The resource strings follow the same rule, keyed on StringsLanguage.
    if (!GlobalExclusion || StringsLanguage != 0) SaveResourceStringExclusions(ResourceStrings, GlobalExclusion);
    // Nothing reaches the disk until this flush.
    settings.UpdateFile();
}

void TProjectData::AddLanguage(LangID id) {
    const std::string name = LocaleText(id, LocaleInfo::LangName, LocaleTextCopy::General);
    // Ids the locale data cannot name are ignored, as are ids already present.
    if (name.empty() || HasLanguage(id)) return;
    std::string display = name + " ";
    // Ids below 256 show only the language name, still followed by a space; larger ones add the
    // country in parentheses.
    if (id >= 256) display += "(" + LocaleText(id, LocaleInfo::CountryName, LocaleTextCopy::General) + ")";
    languages_.push_back({display, id});
}

void TProjectData::RemoveLanguage(LangID id) {
    std::erase_if(languages_, [id](const TLanguageListItem& item) { return item.LanguageID == id; });
}

bool TProjectData::HasLanguage(LangID id) const {
    for (const auto& item : languages_)
        if (item.LanguageID == id) return true;
    return false;
}

TModuleHelper* TProjectData::FindModule(const std::string& name) {
    // Modules are told apart by their file name alone, so a form of the same name elsewhere is the same module.
    auto byPath = moduleByPath_.find(AnsiUpperCase(name));
    auto byFileName = moduleByFileName_.find(AnsiUpperCase(ExtractFileName(name)));
    const bool inPaths = byPath != moduleByPath_.end(), inFileNames = byFileName != moduleByFileName_.end();
    if (!inPaths && !inFileNames) return nullptr;
    // When the two maps point to different entries, the later one in the vector wins.
    size_t last = inPaths && inFileNames ? std::max(byPath->second, byFileName->second)
                                         : (inPaths ? byPath->second : byFileName->second);
    return modules_[last].Module.get();
}

void TProjectData::IndexModule(size_t index) {
    // A later index overwrites the key, which is what makes FindModule return the last entry.
    moduleByPath_[AnsiUpperCase(modules_[index].Path)] = index;
    moduleByFileName_[AnsiUpperCase(ExtractFileName(modules_[index].Path))] = index;
}

void TProjectData::ReindexModules() {
    moduleByPath_.clear();
    moduleByFileName_.clear();
    // Needed after erasing, because every later entry's index has moved down.
    for (size_t i = 0; i < modules_.size(); ++i) IndexModule(i);
}

void TProjectData::AddModule(const std::string& path, bool listed) {
    // A path whose file name matches an existing module's is not added again, even from another
    // folder.
    if (FindModule(path)) return;
    auto module = std::make_unique<TModuleHelper>(path, this, listed);
    modules_.push_back({path, std::move(module)});
    // Indexed after push_back so the new entry's index is valid.
    IndexModule(modules_.size() - 1);
}

void TProjectData::RemoveModule(const std::string& path) {
    // Matches the full path ignoring case, unlike FindModule, and removes every match.
    std::erase_if(modules_, [&](const TModuleListEntry& entry) { return AnsiSameText(entry.Path, path); });
    ReindexModules();
}

void TProjectData::AddProjectFile(const std::string& path, bool listed) {
    const std::string extension = UpperExtension(path);
    if (extension == ".DFM") {
        AddModule(path, listed);
    } else if (extension == ".RES") {
        CustomResources.Add(path);
    }
}

std::string TProjectData::LanguageDirectory(const std::string& file, LangID id) const {
    // A subfolder beside the file, named by the language's abbreviated name.
    return JoinPath(DirectoryOf(file), LocaleText(id, LocaleInfo::AbbrevLangName, LocaleTextCopy::General));
}

std::string TProjectData::LanguageFileName(const std::string& file, LangID id) const {
    // Made absolute and normalized first, so "forms/../Main.dfm" gives the abbreviation folder
    // beside Main.dfm in the current directory.
    const std::string absolute = std::filesystem::absolute(HostPath(ExpandDelphiMacros(file))).lexically_normal().string();
    return JoinPath(LanguageDirectory(absolute, id), ExtractFileName(absolute));
}

std::string TProjectData::OutputDirectory(LangID id, bool raw) const {
    // Raw returns the setting itself, which may still be one of the two placeholder tokens.
    if (raw) return OutputDir;
    if (SameText(OutputDir, kTranslationDirectory)) return LanguageDirectory(fileName_, id);
    if (SameText(OutputDir, kProjectOutputDirectory)) {
        if (ProjectOutputDir.empty()) return DirectoryOf(fileName_);
        // A path starting with '.', such as "..\Bin", is taken from the project's folder; any
        // other path is used as given.
        if (ProjectOutputDir[0] == '.') return JoinPath(DirectoryOf(fileName_), HostPath(ProjectOutputDir));
        return HostPath(ProjectOutputDir);
    }
    return OutputDir;
}

void TProjectData::ForceFileDirectory(const std::string& path) const {
    std::filesystem::path directory = std::filesystem::path(ResolvePath(ExpandDelphiMacros(path))).parent_path();
    // A bare file name has no folder to create.
    if (directory.empty()) return;
    try {
        std::filesystem::create_directories(directory);
    } catch (const std::filesystem::filesystem_error& error) {
        // Filesystem errors reach callers as EFileError.
        throw EFileError(error.what());
    }
}

bool TProjectData::LeavesFormText(const std::string& formFile) const {
    // Without a project file, every form leaves its text.
    return fileName_.empty() || !IsOutsideProject(fileName_, formFile);
}

void TProjectData::DoMessage(const std::string& text) {
    // Without a handler the message is dropped, unlike Warn, which shows it.
    if (OnMessage) OnMessage(*this, text);
}

void TProjectData::Warn(const std::string& text) {
    if (OnMessage) OnMessage(*this, text);
    else ShowWarning(text);
}

void TProjectData::DoOemMessage(const std::string& text) {
    // Decodes with the OEM code page and re-encodes with the ANSI one, so console output reads
    // correctly in ANSI messages.
    DoMessage(WideToAnsi(SystemAnsiCodePage(), AnsiToWide(SystemOemCodePage(), text)));
}

}  // namespace localizer

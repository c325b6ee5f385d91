#pragma once
// The project model: one object per open project, shared by both programs.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "env/LangId.h"
#include "model/forms/TModuleOwner.h"
#include "model/project/TCustomResources.h"
#include "model/project/TResourceStringsHelper.h"
#include "model/project/TVersionInfo.h"

namespace localizer {

class TComponentHelper;
class TIniFile;
class TLockFile;
class TModuleHelper;
class TdatTranslationHistory;

struct TLanguageListItem {
    std::string DisplayName;
    LangID LanguageID = 0;
};

struct TModuleListEntry {
    std::string Path;  // as added; may hold path macros
    std::unique_ptr<TModuleHelper> Module;
};

inline constexpr const char* kTranslationDirectory = "<TranslationDirectory>";
inline constexpr const char* kProjectOutputDirectory = "<ProjectOutputDirectory>";

class TProjectData : public TModuleOwner {
public:
    using MessageEvent = std::function<void(TProjectData& sender, const std::string& text)>;

    TProjectData();
    ~TProjectData();
    TProjectData(const TProjectData&) = delete;
    TProjectData& operator=(const TProjectData&) = delete;

    // Opens a project source (.dpr, .dpk) or a compiled module (.exe, .dll, .bpl, .dpl). Strict
    // opening fails on listed files that are missing; otherwise they are reported as warnings.
    // A failed open leaves the project empty and passes the error on. A relative name counts from
    // the current directory; FileName() is the absolute one.
    void Open(const std::string& fileName, bool strict);
    void Clear();
    // Writes the project settings file.
    void Save();

    void AddLanguage(LangID id);
    void RemoveLanguage(LangID id);
    bool HasLanguage(LangID id) const;
    const std::vector<TLanguageListItem>& Languages() const { return languages_; }

    // The last module whose path, or the file name part of it, equals the name (ignoring case).
    TModuleHelper* FindModule(const std::string& name);
    void AddModule(const std::string& path, bool listed);
    void RemoveModule(const std::string& path);
    void AddProjectFile(const std::string& path, bool listed);
    std::vector<TModuleListEntry>& Modules() { return modules_; }
    const std::vector<TModuleListEntry>& Modules() const { return modules_; }

    void SetOutputDir(const std::string& outputDir) { OutputDir = outputDir; }
    std::string OutputDirectory(LangID id, bool raw) const;
    std::string LanguageDirectory(const std::string& file, LangID id) const;
    std::string LanguageFileName(const std::string& file, LangID id) const;
    void ForceFileDirectory(const std::string& path) const;

    // The protected items of the settings file (global exclusion), the same for every language:
    // Apply marks the module's as protected; Save rewrites the module's section from its values
    // (only erases it unless keep is set).
    void ApplyModuleExclusions(TComponentHelper& root) const;
    void SaveModuleExclusions(const TModuleHelper& module, bool keep);
    std::vector<std::string> ExcludedResourceStrings() const;
    void SaveResourceStringExclusions(const TResourceStringsHelper& strings, bool keep);
    // Holds the lock of the language's translations, "<project>.lock" in the project's language
    // directory, so that no other process saves them over this one's; the lock of another
    // language is given back first, and 0 gives it back. A lock another process holds is waited
    // for LockWait(), then Exception SLanguageInUse names that process. Clear gives it back.
    void LockLanguage(LangID id);
    std::string LanguageLockFileName(LangID id) const;

    // Generation and library build.
    // Writes the translated forms, string and version resources and the library source.
    void GenerateLanguage(LangID id);
    // Compiler choice: 0 by the registry, 1 by the project, 2 internal, anything else external.
    // False when the internal compiler could not create the library (reported as a message); the
    // external compiler's own errors are only its messages.
    bool BuildLibrary(LangID id, int compilerChoice);
    void WriteStringResource(const std::string& fileName, LangID id);
    // The external compiler and its arguments, each passed as it is: the compiler setting, -e and
    // the output directory, -n and the language directory, the library source.
    std::vector<std::string> CompilerArguments(LangID id) const;
    // The same as one line for messages, the paths in double quotes.
    std::string CompilerCommandLine(LangID id) const;

    void DoMessage(const std::string& text);
    // A warning of the model (a listed file missing, a text cut, a module's error): the
    // project's message, shown as a warning where nobody takes the messages.
    void Warn(const std::string& text);
    // A module's form text stays beside it inside the project's folder; a module's warnings are
    // the project's warnings.
    bool LeavesFormText(const std::string& formFile) const override;
    void ModuleWarning(const std::string& text) override { Warn(text); }
    // Converts OEM text (console output of other programs) to ANSI first.
    void DoOemMessage(const std::string& text);

    const std::string& FileName() const { return fileName_; }
    bool UseInternalCompiler() const { return useInternalCompiler_; }
    TIniFile* SettingsFile() const { return settingsFile_.get(); }
    TIniFile* OptionsFile() const { return optionsFile_.get(); }

    std::string ProjectSource;
    TResourceStringsHelper ResourceStrings;
    TVersionInfo VersionInfo;
    std::string ProjectOutputDir;
    std::string OutputDir = kTranslationDirectory;
    double DrcFileTime = 0;
    TCustomResources CustomResources;
    MessageEvent OnMessage;
    // The language whose translations the resource strings hold (TLanguageSession); 0 for none.
    LangID StringsLanguage = 0;
    // The translation memory that saving feeds and loading consults; none when null.
    TdatTranslationHistory* TranslationMemory = nullptr;
    bool GlobalExclusion = false;
    bool WriteTRDFiles = true;
    bool WriteTRSFiles = true;

private:
    void ReadSettings(bool strict);
    void AddListedFiles(const char* section, bool strict, const std::function<void(const std::string&)>& add,
                        bool asForm);
    void IndexModule(size_t index);
    void ReindexModules();

    std::string fileName_;
    std::vector<TLanguageListItem> languages_;
    std::vector<TModuleListEntry> modules_;
    // The last module index of each upper-case path and file name, for FindModule.
    std::map<std::string, size_t> moduleByPath_;
    std::map<std::string, size_t> moduleByFileName_;
    std::unique_ptr<TIniFile> settingsFile_;
    std::unique_ptr<TIniFile> optionsFile_;
    bool useInternalCompiler_ = false;
    std::unique_ptr<TLockFile> languageLock_;
    LangID lockedLanguage_ = 0;
};

}  // namespace localizer

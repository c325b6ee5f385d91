#pragma once
// The language being translated in an open project: its lock, the translations read for it, the
// form module being worked on, and saving them all at once. Every program reads and writes a
// language's translation files through it.
//
// A form module's translations are read when the module is first needed (SelectModule,
// LoadModule, LoadAllModules); Save writes every module read, whether changed or not, so none is
// skipped. A module's tree that holds no translations of the open language is untranslated.
#include <string>

#include "env/LangId.h"

namespace localizer {

class TComponentHelper;
class TModuleHelper;
class TProjectData;
class TResourceStringsHelper;
struct TTranslationFileNames;

// Reading leaves the language to other processes; editing holds its lock so that none saves over
// this one's translations.
enum class TLanguageAccess { laRead, laEdit };
// Lazy reads a module's translations when it is first needed; all reads every module's first, in
// the project's module order.
enum class TModuleLoading { mlLazy, mlAll };

class TLanguageSession {
public:
    explicit TLanguageSession(TProjectData& project);
    // Gives the lock back; the items keep the translations read (a later session's Open closes
    // them first).
    ~TLanguageSession();
    TLanguageSession(const TLanguageSession&) = delete;
    TLanguageSession& operator=(const TLanguageSession&) = delete;

    TProjectData& Project() const { return project_; }

    // Closes the open language without saving, then opens the language (0: none): for editing it
    // takes the language's lock first (TProjectData::LockLanguage), then reads the modules (all
    // of them, or none yet), the resource strings (filled from the memory first), custom
    // resources and version keys. An error leaves no language open.
    void Open(LangID language, TLanguageAccess access = TLanguageAccess::laEdit,
              TModuleLoading loading = TModuleLoading::mlLazy);
    LangID Language() const { return language_; }
    bool IsOpen() const { return language_ != 0; }
    TLanguageAccess Access() const { return access_; }

    // Makes the module current (found as TProjectData::FindModule finds it; "" for none) and
    // reads its translations unless they are read.
    void SelectModule(const std::string& module);
    const std::string& ModuleName() const { return moduleName_; }
    // The current module; null for none or a module the project no longer has.
    TModuleHelper* Module() const;
    // Reads the module's translations unless they are read; nothing without an open language.
    void LoadModule(TModuleHelper& module);
    bool ModuleLoaded(const TModuleHelper& module) const;
    void LoadAllModules();

    // Writes the language's translations: every module read, the resource strings, custom
    // resources and version keys, the memory's pairs in one batch. Only with the language open
    // for editing. With QuickSave only the changed items go to the memory.
    void Save();
    // Gives the lock back and forgets the language without saving: the modules read return to
    // untranslated.
    void Close();

    bool QuickSave = true;

private:
    void LoadModuleTranslations(TComponentHelper& root, const TTranslationFileNames& files);
    void SaveModuleTranslations(TModuleHelper& module);
    void LoadResourceStringTranslations();
    void SaveResourceStringTranslations();
    void LoadCustomResourceTranslations();
    void SaveCustomResourceTranslations();
    void LoadVersionTranslations();
    void SaveVersionTranslations();
    // Clears the changed marks of the items read, once they are saved.
    void ForgetChanges();

    TProjectData& project_;
    LangID language_ = 0;
    TLanguageAccess access_ = TLanguageAccess::laRead;
    std::string moduleName_;
};

}  // namespace localizer

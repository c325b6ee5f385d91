/*
 * Keeps one language open per project. Open closes any previous language, takes the lock when
 * editing, records the language in the session and in the project's StringsLanguage, then reads
 * translations. Close undoes all of this and resets the resource strings, custom resources,
 * version labels and every module marked as read. A module records the language it was read for in
 * TranslationsLanguage, and ModuleLoaded compares that with the session's language. Save writes
 * everything within one memory batch and clears the changed marks only after the commit.
 */
#include "model/translations/TLanguageSession.h"

#include "env/Exception.h"
#include "env/FailureGuard.h"
#include "memory/TdatTranslationHistory.h"
#include "model/forms/ForEachValue.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TranslationFileMessages.h"
#include "model/translations/TranslationFileNames.h"

namespace localizer {

TLanguageSession::TLanguageSession(TProjectData& project) : project_(project) {}

// Errors are swallowed because a destructor must not throw; only the lock is released.
TLanguageSession::~TLanguageSession() {
    try {
        if (language_ != 0 && access_ == TLanguageAccess::laEdit) project_.LockLanguage(0);
    } catch (...) {
    }
}

void TLanguageSession::Open(LangID language, TLanguageAccess access, TModuleLoading loading) {
    Close();
    if (language == 0) return;
    // The lock is taken before any state changes, so a refused lock leaves the session closed.
    if (access == TLanguageAccess::laEdit) project_.LockLanguage(language);
    language_ = language;
    access_ = access;
    project_.StringsLanguage = language;
    // Any failure while reading runs Close, which also gives back the lock taken above.
    const TFailureGuard closeAfterFailure([this] { Close(); });
    if (loading == TModuleLoading::mlAll) LoadAllModules();
    LoadResourceStringTranslations();
    LoadCustomResourceTranslations();
    LoadVersionTranslations();
}

void TLanguageSession::Close() {
    if (language_ != 0 && access_ == TLanguageAccess::laEdit) project_.LockLanguage(0);
    if (language_ != 0) {
        TResourceStringsHelper& strings = project_.ResourceStrings;
        for (size_t i = 0; i < strings.Count(); ++i) {
            strings.Item(i).Reset();
            strings.Item(i).SetModified(false);
        }
        for (size_t i = 0; i < project_.CustomResources.Count(); ++i) project_.CustomResources.Item(i).Reset();
        for (size_t i = 0; i < project_.VersionInfo.Count(); ++i) project_.VersionInfo.Label(i).Reset();
    }
    // Modules are reset by their own mark, even when no language is open here.
    for (TModuleListEntry& entry : project_.Modules()) {
        TModuleHelper& module = *entry.Module;
        if (module.TranslationsLanguage == 0) continue;
        module.TranslationsLanguage = 0;
        if (!module.Root) continue;
        module.Root->ResetAll();
        ForEachValue(*module.Root, [](TCHValue& value) { value.Modified = 0; });
    }
    language_ = 0;
    project_.StringsLanguage = 0;
    access_ = TLanguageAccess::laRead;
    moduleName_.clear();
}

TModuleHelper* TLanguageSession::Module() const {
    return moduleName_.empty() ? nullptr : project_.FindModule(moduleName_);
}

void TLanguageSession::SelectModule(const std::string& module) {
    moduleName_ = module;
    // An unknown name still becomes current; Module() then returns null.
    if (TModuleHelper* selected = Module()) LoadModule(*selected);
}

bool TLanguageSession::ModuleLoaded(const TModuleHelper& module) const {
    return language_ != 0 && module.TranslationsLanguage == language_;
}

void TLanguageSession::LoadModule(TModuleHelper& module) {
    // A module without a tree is neither read nor marked as read.
    if (language_ == 0 || ModuleLoaded(module) || !module.Root) return;
    LoadModuleTranslations(*module.Root, TranslationFileNames(project_, language_, TTranslatedFile::tfForm, module.FileName));
    module.TranslationsLanguage = language_;
}

void TLanguageSession::LoadAllModules() {
    for (TModuleListEntry& entry : project_.Modules()) LoadModule(*entry.Module);
}

void TLanguageSession::Save() {
    if (language_ == 0 || access_ != TLanguageAccess::laEdit) throw Exception(SLanguageNotOpenForEditing);
    // The memory writes of every part below are gathered and sent at the commit.
    TMemoryBatch batch(project_.TranslationMemory);
    for (TModuleListEntry& entry : project_.Modules())
        if (ModuleLoaded(*entry.Module) && entry.Module->Root) SaveModuleTranslations(*entry.Module);
    SaveResourceStringTranslations();
    SaveCustomResourceTranslations();
    SaveVersionTranslations();
    batch.Commit();
    // Only now: after a failure the changes stay, and the next save sends them to the memory again.
    ForgetChanges();
}

void TLanguageSession::ForgetChanges() {
    for (TModuleListEntry& entry : project_.Modules())
        if (ModuleLoaded(*entry.Module) && entry.Module->Root)
            ForEachValue(*entry.Module->Root, [](TCHValue& value) { value.Modified = 0; });
    TResourceStringsHelper& strings = project_.ResourceStrings;
    for (size_t i = 0; i < strings.Count(); ++i) strings.Item(i).SetModified(false);
}

}  // namespace localizer

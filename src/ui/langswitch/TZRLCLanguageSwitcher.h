#pragma once
// Switches the program's interface language: takes the resources from the language's library
// beside the program, remembers the choice for the next start, reloads the windows and data
// modules in their order and tells its links. Also lists the languages that can be chosen.
#include <functional>
#include <string>
#include <vector>

#include "env/LangId.h"
#include "uilang/TZRLCLanguageCollection.h"

namespace localizer {

class TZRLCLanguageSwitcher;

class TZRLCLanguageSwitcherLink {
public:
    virtual ~TZRLCLanguageSwitcherLink() = default;
    std::function<void(TZRLCLanguageSwitcher& sender, LangID language)> OnLanguageChanged;
    std::function<void(TZRLCLanguageSwitcher& sender, LangID& language)> OnGetLanguage;

    virtual void LanguageChanged(TZRLCLanguageSwitcher& switcher, LangID language);
    virtual LangID GetLanguage(TZRLCLanguageSwitcher& switcher);
};

class TZRLCLanguageSwitcher {
public:
    // The program file beside which the language libraries lie.
    explicit TZRLCLanguageSwitcher(std::string programFile);
    ~TZRLCLanguageSwitcher();
    TZRLCLanguageSwitcher(const TZRLCLanguageSwitcher&) = delete;
    TZRLCLanguageSwitcher& operator=(const TZRLCLanguageSwitcher&) = delete;

    bool AutoFillLanguageList = true;
    bool AutoSaveDefaultLanguage = true;
    bool AutoReloadForms = true;
    TZRLCLanguageCollection LanguageList;
    bool Filled = false;
    // The language of the program's own resources.
    LangID ModuleLanguage = 0;

    // Raises EUnusableLanguageLibrary after reloading from the unchanged resources when the
    // language's library cannot be used.
    void SetLanguage(LangID language);
    LangID CurrentLanguage() const;
    void FillLanguageList(bool force);
    void ApplySelection();
    // The windows and data modules with a reloader, by reload order; all includes DoNotReload ones.
    void ReloadForms(bool all);
    void SaveDefaultLanguage(LangID language);
    void AddLink(TZRLCLanguageSwitcherLink* link);
    void RemoveLink(TZRLCLanguageSwitcherLink* link);
    void NotifyLinks();
    const std::string& ProgramFile() const { return programFile_; }

private:
    std::string programFile_;
    std::vector<TZRLCLanguageSwitcherLink*> links_;
};

// The abbreviated language name (DEU); empty for 0.
std::string LanguageAbbreviation(LangID language);

}  // namespace localizer

/*
 * Switches languages in a fixed order: swap resource modules, install Qt translations, save the
 * default, reload forms, notify links. Links are plain pointers the switcher neither owns nor
 * deletes, so a link must be removed before it goes away. The language list is filled once and
 * kept until a forced refill.
 */
#include "ui/langswitch/TZRLCLanguageSwitcher.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

#include "env/Busy.h"
#include "ui/langswitch/QtTranslations.h"
#include "ui/langswitch/TZRLCFormReloader.h"
#include "ui/resources/ProgramResources.h"
#include "ui/resources/ResourceModuleSwitching.h"
#include "uilang/IsLanguageAvailable.h"
#include "uilang/LocaleText.h"
#include "uilang/VersionLanguage.h"

namespace localizer {

void TZRLCLanguageSwitcherLink::LanguageChanged(TZRLCLanguageSwitcher& switcher, LangID language) {
    if (OnLanguageChanged) OnLanguageChanged(switcher, language);
}

LangID TZRLCLanguageSwitcherLink::GetLanguage(TZRLCLanguageSwitcher& switcher) {
    LangID language = 0;
    // Without a handler, or when the handler leaves it untouched, the result is 0, which
    // ApplySelection treats as no choice.
    if (OnGetLanguage) OnGetLanguage(switcher, language);
    return language;
}

std::string LanguageAbbreviation(LangID language) {
    return language ? LocaleText(language, LocaleInfo::AbbrevLangName, LocaleTextCopy::General) : std::string();
}

// ModuleLanguage is read from the version resource of the program's own module.
TZRLCLanguageSwitcher::TZRLCLanguageSwitcher(std::string programFile)
    : ModuleLanguage(ModuleVersionLanguage({ProgramResourceModule().VersionResource()})),
      programFile_(std::move(programFile)) {}

// Links are only forgotten here, not deleted.
TZRLCLanguageSwitcher::~TZRLCLanguageSwitcher() { links_.clear(); }

LangID TZRLCLanguageSwitcher::CurrentLanguage() const { return CurrentResourceLanguage(); }

void TZRLCLanguageSwitcher::SetLanguage(LangID language) {
    // The program's own language loads no library, so an empty abbreviation is passed instead of
    // its name.
    const bool own = language == ModuleLanguage;
    std::optional<EUnusableLanguageLibrary> refused;
    try {
        SwitchResourceModules(programFile_, own ? std::string() : LanguageAbbreviation(language));
    } catch (const EUnusableLanguageLibrary& error) {
        refused = error;
    }
    // When the library is refused, the Qt translations and the saved default stay as they were.
    // The forms are still reloaded and the links told, from the unchanged resources, and then the
    // error is raised again.
    if (!refused) {
        InstallQtTranslations(CurrentLanguage());
        if (AutoSaveDefaultLanguage) SaveDefaultLanguage(language);
    }
    if (AutoReloadForms) ReloadForms(false);
    NotifyLinks();
    if (refused) throw *refused;
}

void TZRLCLanguageSwitcher::SaveDefaultLanguage(LangID language) {
    WriteLocaleOverride(programFile_, LanguageAbbreviation(language));
}

void TZRLCLanguageSwitcher::FillLanguageList(bool force) {
    // After the first fill, only a forced call rebuilds the list.
    if (Filled && !force) return;
    BusyScope busy("");
    LanguageList.Clear();
    TZRLCLanguageCollection& all = LanguageCollection();
    for (int i = 0; i < all.Count(); ++i) {
        const TZRLCLanguageCollectionItem& item = all.Items(i);
        // The module language is always offered; any other only when it is available beside the
        // program file.
        if (item.GetLangID() == ModuleLanguage || IsLanguageAvailableBeside(programFile_, item))
            LanguageList.Add().SetLangID(item.GetLangID());
    }
    Filled = true;
}

void TZRLCLanguageSwitcher::ApplySelection() {
    // A copy is iterated so that a handler adding or removing links does not disturb the loop; the
    // first link reporting a nonzero language wins, and SetLanguage may throw.
    for (TZRLCLanguageSwitcherLink* link : std::vector(links_))
        if (const LangID language = link->GetLanguage(*this)) return SetLanguage(language);
}

void TZRLCLanguageSwitcher::ReloadForms(bool all) {
    // The active window and focus widget are taken before reloading and given back afterwards.
    QWidget* active = QApplication::activeWindow();
    QWidget* focus = QApplication::focusWidget();
    std::vector<TZRLCFormReloader*> reloaders;
    for (TZRLCFormReloader* reloader : TZRLCFormReloader::Live())
        if (all || !reloader->DoNotReload) reloaders.push_back(reloader);
    // The sort is stable, so reloaders with equal ReloadOrder keep the creation order Live()
    // gives.
    std::stable_sort(reloaders.begin(), reloaders.end(),
                     [](auto* a, auto* b) { return a->ReloadOrder < b->ReloadOrder; });
    for (TZRLCFormReloader* reloader : reloaders) reloader->Reload();
    if (active) active->activateWindow();
    if (focus) focus->setFocus();
}

void TZRLCLanguageSwitcher::AddLink(TZRLCLanguageSwitcherLink* link) { links_.push_back(link); }

// Removes every occurrence of the link, so one added twice is gone entirely.
void TZRLCLanguageSwitcher::RemoveLink(TZRLCLanguageSwitcherLink* link) { std::erase(links_, link); }

void TZRLCLanguageSwitcher::NotifyLinks() {
    const LangID language = CurrentLanguage();
    for (TZRLCLanguageSwitcherLink* link : std::vector(links_)) link->LanguageChanged(*this, language);
}

}  // namespace localizer

#include "env/SystemCodePages.h"

#include <string>

#include "env/LocaleTable.h"
#include "env/TranslatorRegistry.h"
#include "env/UserLocale.h"

namespace localizer {
namespace {

struct CodePages {
    unsigned ansi = 1252;
    unsigned oem = 850;
};

// The code pages Windows would take from a system locale like the user's; 1252 and 850 when the
// locale names no language of the locale table, or one without ANSI code page.
CodePages CodePagesOfLocale(const std::string& localeName) {
    const LangID id = LangIdOfLocaleName(localeName);
    const LocaleTableEntry* entry = id ? FindLocaleEntry(id) : nullptr;
    if (!entry || entry->defaultAnsiCodePage == 0) return {};
    return {entry->defaultAnsiCodePage, entry->defaultOemCodePage ? entry->defaultOemCodePage : 850u};
}

// Looked up again only when the locale changes.
CodePages UserLocaleCodePages() {
    thread_local std::string cachedName;
    thread_local CodePages cached = CodePagesOfLocale(cachedName);
    const std::string name = UserLocaleName();
    if (name != cachedName) {
        cachedName = name;
        cached = CodePagesOfLocale(name);
    }
    return cached;
}

unsigned ReadCodePage(const char* name, unsigned defaultValue) {
    TZRRegistry registry;  // read only: the defaults are not written back
    if (!registry.OpenKeyReadOnly(kTranslatorKey)) return defaultValue;
    int32_t value = registry.ReadIntegerDef(name, static_cast<int32_t>(defaultValue));
    return value > 0 ? static_cast<unsigned>(value) : defaultValue;
}

}  // namespace

unsigned SystemAnsiCodePage() { return ReadCodePage("AnsiCodePage", UserLocaleCodePages().ansi); }
unsigned SystemOemCodePage() { return ReadCodePage("OemCodePage", UserLocaleCodePages().oem); }

}  // namespace localizer

/*
 * Chooses the code page for a library's texts from its version translations, then its file
 * extension, then the system. For a single resource it uses that resource's language, unless its
 * primary language is zero.
 */
#include "LibraryCodePage.h"

#include "env/FileNames.h"
#include "env/SystemCodePages.h"
#include "restools/VersionInfoQuery.h"
#include "uilang/AbbreviationToLangId.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {
namespace {

constexpr unsigned kUtf16CodePage = 1200;

// Only the low ten bits, the primary language, are tested: 0x0400 counts as neutral, 0x0007 does
// not.
bool IsNeutral(int language) { return (language & 0x3FF) == 0; }

std::optional<unsigned> VersionCodePage(std::string_view versionResource) {
    for (const LanguageCodePage& translation : VersionInfoQuery(versionResource).Translations()) {
        if (translation.codePage != 0 && translation.codePage != kUtf16CodePage) return translation.codePage;
        // A translation whose code page is 0 or UTF-16 falls back to its language's ANSI code
        // page. If that language also has primary zero, the next translation is tried.
        if (!IsNeutral(translation.language)) return LanguageAnsiCodePage(translation.language);
    }
    return std::nullopt;
}

std::optional<unsigned> ExtensionCodePage(const std::string& fileName) {
    const std::string extension = ExtractFileExt(fileName);
    // The extension includes its dot, so "Orders.DEU" looks up "DEU", and a bare "." gives no
    // language.
    const LangID language = extension.size() > 1 ? LangIdFromAbbreviation(extension.substr(1)) : 0;
    if (language == 0) return std::nullopt;
    return LanguageAnsiCodePage(language);
}

}  // namespace

unsigned LibraryCodePage(const std::string& fileName, std::optional<std::string_view> versionResource) {
    if (versionResource)
        if (const std::optional<unsigned> codePage = VersionCodePage(*versionResource)) return *codePage;
    return ExtensionCodePage(fileName).value_or(SystemAnsiCodePage());
}

unsigned ResourceCodePage(int resourceLanguage, unsigned libraryCodePage) {
    return IsNeutral(resourceLanguage) ? libraryCodePage : LanguageAnsiCodePage(static_cast<LangID>(resourceLanguage));
}

}  // namespace localizer

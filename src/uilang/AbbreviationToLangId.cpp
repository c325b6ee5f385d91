/*
 * Gives two ways from an abbreviation to a language id. Both compare without case in the system
 * ANSI code page and return 0 when nothing matches.
 */
#include "uilang/AbbreviationToLangId.h"

#include "env/SystemCodePages.h"
#include "uilang/AbbreviatedLanguages.h"
#include "uilang/CaselessAnsiText.h"
#include "uilang/TZRLSLanguageCollection.h"

namespace localizer {

LangID AbbreviationToLangId(std::string_view text) {
    const CaselessAnsiText wanted(SystemAnsiCodePage(), text);
    const TZRLSLanguageCollection& languages = ZRLSwLanguageCollection();
    for (int i = 0; i < languages.Count(); ++i)
        if (wanted.Matches(languages.Items(i).LanguageAbbr())) return languages.Items(i).LanguageID();
    return 0;
}

LangID LangIdFromAbbreviation(std::string_view text) {
    const unsigned codePage = SystemAnsiCodePage();
    const CaselessAnsiText wanted(codePage, text);
    LangID found = 0;
    // There is no early stop: each later match overwrites found, so the last match in walk order
    // wins.
    ForEachAbbreviatedLanguage(codePage, LocaleTextCopy::General, [&](LangID id, const std::string& abbreviation) {
        if (wanted.Matches(abbreviation)) found = id;
    });
    return found;
}

}  // namespace localizer

/*
 * Reads a language's default ANSI code page from the locale table as text. It returns 1252 when
 * that text does not parse as a positive number.
 */
#include "uilang/LanguageCodePage.h"

#include "env/StrToInt.h"
#include "uilang/LocaleText.h"

namespace localizer {

unsigned LanguageAnsiCodePage(LangID language) {
    int codePage = 0;
    TryStrToInt(LocaleText(language, LocaleInfo::DefaultAnsiCodePage, LocaleTextCopy::General), codePage);
    return codePage > 0 ? static_cast<unsigned>(codePage) : 1252;
}

}  // namespace localizer

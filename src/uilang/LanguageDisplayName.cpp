/*
 * Builds the names that lists show for a language. TypesOf maps a display style to the locale
 * fields for the language and, for some styles, for the country. LanguageDisplayName looks both up
 * in the system ANSI code page under the ZRLCUClasses rules and joins them.
 * LanguageItemDisplayName puts the hexadecimal identifier and the abbreviation in front.
 */
#include "uilang/LanguageDisplayName.h"

#include "env/Format.h"
#include "env/SystemCodePages.h"
#include "uilang/LocaleText.h"

namespace localizer {

namespace {

struct NameTypes {
    LocaleInfo language;
    LocaleInfo country;  // the language type itself for the styles without a country
    bool withCountry;
};

NameTypes TypesOf(TZRLCLangDisplayStyle style) {
    using S = TZRLCLangDisplayStyle;
    using I = LocaleInfo;
    switch (style) {
        case S::lsldsAbbrevLangName: return {I::AbbrevLangName, I::AbbrevLangName, false};
        case S::lsldsLangName: return {I::LangName, I::LangName, false};
        case S::lsldsNativeLangName: return {I::NativeLangName, I::NativeLangName, false};
        case S::lsldsEngLangName: return {I::EngLangName, I::EngLangName, false};
        case S::lsldsLangAndCountryName: return {I::LangName, I::CountryName, true};
        case S::lsldsNativeLangAndCountryName: return {I::NativeLangName, I::NativeCountryName, true};
        case S::lsldsEngLangAndCountryName: return {I::EngLangName, I::EngCountryName, true};
    }
    // Reached only for a value outside the listed enumerators; it falls back to the plain language
    // name.
    return {I::LangName, I::LangName, false};
}

}  // namespace

std::string LanguageDisplayName(LangID id, TZRLCLangDisplayStyle style) {
    const unsigned codePage = SystemAnsiCodePage();
    const NameTypes types = TypesOf(style);
    std::string name = LocaleTextInCodePage(codePage, id, types.language, LocaleTextCopy::ZRLCUClasses);
    // A style without a country, or an empty language name, is returned as it is, so a country is
    // never added to an empty name.
    if (!types.withCountry || name.empty()) return name;
    name += ' ';
    // A neutral identifier (sublanguage 0) gets no country part, so its name ends in the space
    // appended just above.
    if (SubLangId(id) != 0)
        name += "(" + LocaleTextInCodePage(codePage, id, types.country, LocaleTextCopy::ZRLCUClasses) + ")";
    return name;
}

// %.4x pads the identifier to four hex digits: 0x0407 with "DEU" gives "$0407/DEU - " followed by
// the language and country name.
std::string LanguageItemDisplayName(LangID id, std::string_view abbreviation) {
    return Format("$%.4x/%s - %s",
                  {id, abbreviation, LanguageDisplayName(id, TZRLCLangDisplayStyle::lsldsLangAndCountryName)});
}

}  // namespace localizer

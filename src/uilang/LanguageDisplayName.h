#pragma once
// The texts lists show for a language.
#include <string>
#include <string_view>

#include "env/LangId.h"

namespace localizer {

enum class TZRLCLangDisplayStyle {
    lsldsAbbrevLangName,
    lsldsLangName,
    lsldsNativeLangName,
    lsldsEngLangName,
    lsldsLangAndCountryName,
    lsldsNativeLangAndCountryName,
    lsldsEngLangAndCountryName,
};

std::string LanguageDisplayName(LangID id, TZRLCLangDisplayStyle style);

// The collection editor's text of an item: "$0407/DEU - " and the language and country name.
std::string LanguageItemDisplayName(LangID id, std::string_view abbreviation);

}  // namespace localizer

#pragma once
// From a language abbreviation (DEU, DE) back to the language identifier; 0 when none fits.
#include <string_view>

#include "env/LangId.h"

namespace localizer {

// The first item of the ZRLSw global collection whose abbreviation equals text, ignoring case.
LangID AbbreviationToLangId(std::string_view text);
// Without a collection: the last identifier, in collection order, whose abbreviated name
// (general copy) equals text, ignoring case.
LangID LangIdFromAbbreviation(std::string_view text);

}  // namespace localizer

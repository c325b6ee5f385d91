#pragma once
// Where the spelling configuration of a language lies.
#include <string>
#include <string_view>

#include "env/LangId.h"

namespace localizer {

// <program dir>/../spelling/<three-letter abbreviation>, else the same with its first two letters;
// empty when neither directory exists or the language has no abbreviation.
std::string SpellingDirectoryOf(std::string_view programFile, LangID language);

}  // namespace localizer

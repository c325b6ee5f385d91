#pragma once
// Where the spelling configuration of a language lies, and the accelerator stripping applied to
// texts before they are checked.
#include <string>
#include <string_view>

#include "env/LangId.h"

namespace localizer {

// <program dir>/../spelling/<three-letter abbreviation>, else the same with its first two letters;
// empty when neither directory exists or the language has no abbreviation.
std::string SpellingDirectoryOf(std::string_view programFile, LangID language);

// Deletes every "&" that is not followed by "&", scanning up to the last character:
// "&Open" -> "Open", "A&&B" -> "A&B", a final "&" stays.
std::string StripAccelerators(std::string text);

}  // namespace localizer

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
template <class Text>
Text StripAccelerators(Text text) {
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '&' && text[i + 1] != '&') text.erase(i, 1);
    return text;
}

}  // namespace localizer

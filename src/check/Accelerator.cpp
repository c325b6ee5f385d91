/*
 * Steps through the caption by CharacterLength in the code page and returns the upper-cased
 * character that follows the first single ampersand.
 */
#include "check/Accelerator.h"

#include "env/AnsiCase.h"
#include "uilang/CharacterText.h"

namespace localizer {

std::string AcceleratorKey(std::string_view text, unsigned codePage) {
    for (size_t at = 0; at < text.size(); at += CharacterLength(codePage, text, at)) {
        if (text[at] != '&') continue;
        if (at + 1 >= text.size()) return {};
        // A doubled ampersand is literal text, so its second half is skipped; for example, "A&&B"
        // yields no key.
        if (text[at + 1] == '&') {
            ++at;
            continue;
        }
        return AnsiUpperCaseIn(codePage, text.substr(at + 1, CharacterLength(codePage, text, at + 1)));
    }
    return {};
}

}  // namespace localizer

#include "model/forms/Accelerator.h"

#include "env/AnsiCase.h"
#include "model/forms/TComponentHelper.h"
#include "uilang/CharacterText.h"

namespace localizer {

std::string AcceleratorKey(std::string_view text, unsigned codePage) {
    for (size_t at = 0; at < text.size(); at += CharacterLength(codePage, text, at)) {
        if (text[at] != '&') continue;
        if (at + 1 >= text.size()) return {};
        if (text[at + 1] == '&') {
            ++at;
            continue;
        }
        if (text[at + 1] == ' ') continue;
        return AnsiUpperCaseIn(codePage, text.substr(at + 1, CharacterLength(codePage, text, at + 1)));
    }
    return {};
}

bool DrawsAccelerators(const TComponentHelper& component) {
    const std::string_view className = component.ClassName;
    if (className.size() > 3 && SameText(className.substr(0, 3), "TQR")) return false;
    const TCHPropertyItem* showAccelChar = component.FindProperty("ShowAccelChar");
    return !showAccelChar || !SameText(showAccelChar->EffectiveValue(), "False");
}

}  // namespace localizer

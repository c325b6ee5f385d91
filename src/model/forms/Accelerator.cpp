/*
 * Finds a text's accelerator key and decides whether a component draws accelerators at all. Marks
 * are read with ReadAcceleratorMarks, using character lengths from the code page.
 */
#include "model/forms/Accelerator.h"

#include "env/AnsiCase.h"
#include "model/forms/TComponentHelper.h"
#include "uilang/CharacterText.h"

namespace localizer {

std::string AcceleratorKey(std::string_view text, unsigned codePage) {
    std::string key;
    const auto length = [codePage](std::string_view t, size_t at) { return CharacterLength(codePage, t, at); };
    // Returning false at the first marked non-blank character stops the reading, so later marks
    // are ignored. For example, "&Save && E&xit" gives "S".
    ReadAcceleratorMarks(text, length, [&](size_t at, size_t size, bool marked) {
        // A marked blank is underlined but is no key.
        if (!marked || text[at] == ' ') return true;
        key = AnsiUpperCaseIn(codePage, text.substr(at, size));
        return false;
    });
    return key;
}

bool DrawsAccelerators(const TComponentHelper& component) {
    const std::string_view className = component.ClassName;
    // Matches class names that begin with "TQR" and are longer than three characters.
    if (className.size() > 3 && SameText(className.substr(0, 3), "TQR")) return false;
    const TCHPropertyItem* showAccelChar = component.FindProperty("ShowAccelChar");
    // Only an effective value of "False" turns accelerators off. A component without the property
    // draws them.
    return !showAccelChar || !SameText(showAccelChar->EffectiveValue(), "False");
}

}  // namespace localizer

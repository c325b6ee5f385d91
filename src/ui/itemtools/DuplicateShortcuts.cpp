#include "ui/itemtools/DuplicateShortcuts.h"

#include <algorithm>

#include "env/AnsiCase.h"
#include "model/forms/TComponentHelper.h"
#include "uilang/CharacterText.h"

namespace localizer {

std::string AcceleratorOf(std::string_view text, unsigned codePage) {
    size_t at = 0;
    while (at < text.size() && text[at] != '&') at += CharacterLength(codePage, text, at);
    if (at + 1 >= text.size() || text[at + 1] == '&') return {};
    return std::string(text.substr(at + 1, CharacterLength(codePage, text, at + 1)));
}

std::vector<std::string> DuplicateShortcuts(TComponentHelper& form, unsigned codePage) {
    std::vector<std::string> paths, seen, repeated;
    form.ItemPaths(paths);
    for (const std::string& path : paths) {
        const TCHValue* value = form.FindValue(path);
        if (!value || PropertyClassOf(value->PropType) != TPropertyClass::pcString) continue;
        const std::string accelerator = AcceleratorOf(value->Translation(), codePage);
        if (accelerator.empty()) continue;
        const std::string letter = AnsiUpperCaseIn(codePage, accelerator);
        if (std::find(seen.begin(), seen.end(), letter) == seen.end())
            seen.push_back(letter);
        else
            repeated.push_back(letter);
    }
    return repeated;
}

}  // namespace localizer

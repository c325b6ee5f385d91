#include "ui/itemtools/DuplicateShortcuts.h"

#include <algorithm>

#include "env/AnsiCase.h"
#include "env/IcuCodePage.h"
#include "model/TComponentHelper.h"

namespace localizer {
namespace {

size_t CharacterLength(const IcuCodePage* page, std::string_view text, size_t at) {
    return page && page->IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::string AcceleratorOf(std::string_view text, unsigned codePage) {
    const IcuCodePage* page = IcuCodePage::For(codePage);
    size_t at = 0;
    while (at < text.size() && text[at] != '&') at += CharacterLength(page, text, at);
    if (at + 1 >= text.size() || text[at + 1] == '&') return {};
    return std::string(text.substr(at + 1, CharacterLength(page, text, at + 1)));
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

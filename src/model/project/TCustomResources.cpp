/*
 * Keeps custom resources as owned entries matched by file name without regard to case, so Add
 * hands back the existing entry rather than appending a duplicate.
 */
#include "model/project/TCustomResources.h"

#include <algorithm>

#include "env/AnsiCase.h"

namespace localizer {
// A translated name that differs from the original only in letter case counts as untranslated.
bool TCustomResource::IsTranslated() const { return !AnsiSameText(TranslatedFileName, FileName); }

TCustomResource& TCustomResources::Add(const std::string& fileName) {
    if (TCustomResource* existing = Find(fileName)) return *existing;
    items_.push_back(std::make_unique<TCustomResource>(fileName));
    return *items_.back();
}

TCustomResource* TCustomResources::Find(const std::string& fileName) {
    TCustomResource* found = nullptr;
    for (auto& item : items_)
        if (AnsiSameText(item->FileName, fileName)) found = item.get();
    return found;
}

void TCustomResources::Remove(const std::string& fileName) {
    // Removes every entry of that name, not only the one Find returns.
    std::erase_if(items_, [&](const auto& item) { return AnsiSameText(item->FileName, fileName); });
}

}  // namespace localizer

/*
 * Owns the items of one image in insertion order and answers lookups over them: the newest match
 * for a type, name and language, a stable sort by type and name, and lists of distinct keys, built
 * by collecting keys and passing them through a stable sort and unique.
 */
#include "restools/TZRResourceImageItems.h"

#include <algorithm>

#include "env/WideText.h"

namespace localizer {
namespace {

std::vector<std::u16string> SortedKeyList(std::vector<std::u16string> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const std::u16string& a, const std::u16string& b) { return CompareWideText(a, b) < 0; });
    // After the stable sort, keys that compare equal are adjacent in list order, and unique keeps
    // the first of each run.
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const std::u16string& a, const std::u16string& b) { return CompareWideText(a, b) == 0; }),
               keys.end());
    return keys;
}

}  // namespace

TZRResourceImageItem& TZRResourceImageItems::Add(std::unique_ptr<TZRResourceImageItem> item) {
    items_.push_back(std::move(item));
    return *items_.back();
}

TZRResourceImageItem* TZRResourceImageItems::Find(std::u16string_view typeText, std::u16string_view nameText,
                                                  std::u16string_view languageText) const {
    // Searching from the back lets a later duplicate shadow an earlier one with the same keys.
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
        if ((*item)->SameType(typeText) && (*item)->SameName(nameText) && (*item)->SameLanguage(languageText))
            return item->get();
    }
    return nullptr;
}

void TZRResourceImageItems::SortByTypeAndName() {
    std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
        const int byType = CompareWideText(a->ResType(), b->ResType());
        // Items with the same type and name keep their relative order, such as their languages in
        // load order.
        return byType != 0 ? byType < 0 : CompareWideText(a->Name(), b->Name()) < 0;
    });
}

std::vector<std::u16string> TZRResourceImageItems::GetTypes() const {
    std::vector<std::u16string> keys;
    // Every item's type is collected, duplicates included; SortedKeyList then drops the
    // duplicates.
    for (const auto& item : items_) keys.push_back(item->ResType());
    return SortedKeyList(std::move(keys));
}

std::vector<std::u16string> TZRResourceImageItems::GetNames(std::u16string_view typeText) const {
    std::vector<std::u16string> keys;
    for (const auto& item : items_)
        if (item->SameType(typeText)) keys.push_back(item->Name());
    return SortedKeyList(std::move(keys));
}

std::vector<std::u16string> TZRResourceImageItems::GetLanguages(std::u16string_view typeText,
                                                                std::u16string_view nameText) const {
    std::vector<std::u16string> keys;
    for (const auto& item : items_)
        if (item->SameType(typeText) && item->SameName(nameText)) keys.push_back(item->Language());
    return SortedKeyList(std::move(keys));
}

}  // namespace localizer

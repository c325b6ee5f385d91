#pragma once
// The items of a resource image in load order; the list owns them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "restools/TZRResourceImageItem.h"

namespace localizer {

class TZRResourceImageItems {
public:
    explicit TZRResourceImageItems(TZRCustomResourceImage* image) : image_(image) {}

    int Count() const { return static_cast<int>(items_.size()); }
    TZRResourceImageItem& operator[](int index) const { return *items_.at(static_cast<size_t>(index)); }
    TZRResourceImageItem& Add(std::unique_ptr<TZRResourceImageItem> item);
    void Clear() { items_.clear(); }
    TZRCustomResourceImage* Image() const { return image_; }

    // The last item whose type, name and language match (SameType, SameName, SameLanguage).
    TZRResourceImageItem* Find(std::u16string_view typeText, std::u16string_view nameText,
                               std::u16string_view languageText) const;
    // Stable: by type, then by name, each compared with CompareWideText.
    void SortByTypeAndName();

    // Distinct keys sorted by CompareWideText; of keys that compare equal the first in list order stays.
    std::vector<std::u16string> GetTypes() const;
    std::vector<std::u16string> GetNames(std::u16string_view typeText) const;
    std::vector<std::u16string> GetLanguages(std::u16string_view typeText, std::u16string_view nameText) const;

private:
    TZRCustomResourceImage* image_;
    std::vector<std::unique_ptr<TZRResourceImageItem>> items_;
};

}  // namespace localizer

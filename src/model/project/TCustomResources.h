#pragma once
// Custom .RES files of the project; each language may name a file that replaces one.
#include <memory>
#include <string>
#include <vector>

namespace localizer {

class TCustomResource {
public:
    explicit TCustomResource(std::string fileName) : FileName(fileName), TranslatedFileName(std::move(fileName)) {}

    std::string FileName;
    std::string TranslatedFileName;

    void Reset() { TranslatedFileName = FileName; }
    // The translated file differs from the original, ignoring case.
    bool IsTranslated() const;
};

class TCustomResources {
public:
    // The existing entry of that name, or a new one appended.
    TCustomResource& Add(const std::string& fileName);
    // The last entry whose name matches, ignoring case.
    TCustomResource* Find(const std::string& fileName);
    void Remove(const std::string& fileName);
    void Clear() { items_.clear(); }

    size_t Count() const { return items_.size(); }
    TCustomResource& Item(size_t index) { return *items_.at(index); }
    const TCustomResource& Item(size_t index) const { return *items_.at(index); }

private:
    std::vector<std::unique_ptr<TCustomResource>> items_;
};

}  // namespace localizer

#pragma once
// The project's version information: numbers and flags shared by all languages, and the
// version strings, whose translations belong to the current language.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace localizer {

class TVersionInfoLabel {
public:
    TVersionInfoLabel(std::string key, std::string value)
        : Key(std::move(key)), Value(value), Translation(std::move(value)) {}

    std::string Key;
    std::string Value;
    std::string Translation;

    void Reset() { Translation = Value; }
    // The translation differs from the original, ignoring case.
    bool IsTranslated() const;
};

class TVersionInfo {
public:
    bool Valid = false;
    uint16_t MajorVer = 0;
    uint16_t MinorVer = 0;
    uint16_t Release = 0;
    uint16_t Build = 0;
    bool Debug = false;
    bool PreRelease = false;
    bool SpecialBuild = false;
    bool PrivateBuild = false;

    // The existing label of that key (its first value stays), or a new one appended.
    TVersionInfoLabel& AddLabel(const std::string& key, const std::string& value);
    // The last label with that key, ignoring case.
    TVersionInfoLabel* FindLabel(const std::string& key);
    // No labels, numbers 0, flags off, absent.
    void Clear();

    size_t Count() const { return labels_.size(); }
    TVersionInfoLabel& Label(size_t index) { return *labels_.at(index); }
    const TVersionInfoLabel& Label(size_t index) const { return *labels_.at(index); }

private:
    std::vector<std::unique_ptr<TVersionInfoLabel>> labels_;
};

}  // namespace localizer

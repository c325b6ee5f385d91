#pragma once
// One resource string of the project: its string-table identifier, name, original text and
// the translation of the current language, both in storage form.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/forms/FormModelTypes.h"

namespace localizer {

class TResourceStrListItem {
public:
    TResourceStrListItem(int32_t identifier, std::string name) : identifier_(identifier), name_(std::move(name)) {}

    int32_t Identifier() const { return identifier_; }
    const std::string& Name() const { return name_; }
    const std::string& Original() const { return original_; }
    const std::string& Translation() const { return translation_; }
    // The translation in the translated and unclear states, the original otherwise.
    const std::string& EffectiveValue() const;
    int32_t State() const { return state_; }
    bool Dictionary() const { return dictionary_ != 0; }
    bool Modified() const { return modified_ != 0; }
    uint16_t StoredChecksum() const { return storedChecksum_; }
    uint16_t OriginalChecksum() const;
    // The texts as a user reads them, control characters real: the form in which resource strings
    // leave the engine (exchange files, XLIFF, the translation memory, the library, the checks).
    std::string OriginalText() const;
    std::string TranslationText() const;
    std::string EffectiveText() const;

    void SetOriginal(std::string original) { original_ = std::move(original); }
    void SetTranslation(const std::string& text);
    // Sets the translation from the text a user reads; a text that reads as the current
    // translation leaves it and the state as they are.
    void SetTranslationText(std::string_view text);
    void SetState(int32_t state);
    void Reset();
    void SetDictionary(bool flag);
    void SetModified(bool flag) { modified_ = flag ? 1 : 0; }
    void SetStoredChecksum(uint16_t checksum) { storedChecksum_ = checksum; }

private:
    int32_t identifier_;
    std::string name_;
    std::string original_;
    std::string translation_;
    uint8_t dictionary_ = 0;
    uint8_t modified_ = 0;
    uint16_t storedChecksum_ = 0;
    int32_t state_ = tsUntranslated;
};

}  // namespace localizer

/*
 * Holds a resource string's original and translation in storage form and decodes them for readers
 * on demand. Each setter that changes anything sets modified_, and the translation and state
 * setters also move the state.
 */
#include "model/project/TResourceStrListItem.h"

#include "env/Crc16.h"
#include "env/Escapes.h"

namespace localizer {

const std::string& TResourceStrListItem::EffectiveValue() const {
    return state_ == tsTranslated || state_ == tsUnclear ? translation_ : original_;
}

uint16_t TResourceStrListItem::OriginalChecksum() const { return Crc16(original_); }

std::string TResourceStrListItem::OriginalText() const { return DecodeStorageForm(original_); }

std::string TResourceStrListItem::TranslationText() const { return DecodeStorageForm(translation_); }

std::string TResourceStrListItem::EffectiveText() const { return DecodeStorageForm(EffectiveValue()); }

void TResourceStrListItem::SetTranslationText(std::string_view text) {
    // Compared in reader form, so an equal text does not rewrite the stored form or touch the
    // state.
    if (text == TranslationText()) return;
    SetTranslation(ToStorageForm(text));
}

void TResourceStrListItem::SetTranslation(const std::string& text) {
    // Protected items keep their translation; any real change makes the state translated.
    if (text == translation_ || state_ == tsProtected) return;
    translation_ = text;
    state_ = tsTranslated;
    modified_ = 1;
}

void TResourceStrListItem::SetState(int32_t state) {
    if (state == state_) return;
    // Untranslated and protected items carry the original as their translation.
    if (state == tsUntranslated || state == tsProtected) translation_ = original_;
    state_ = state;
    modified_ = 1;
}

void TResourceStrListItem::Reset() {
    SetTranslation(original_);
    // Forced after SetTranslation, which would otherwise leave the state translated.
    state_ = tsUntranslated;
    modified_ = 1;
}

void TResourceStrListItem::SetDictionary(bool flag) {
    // Names starting with '#' are never dictionary items, whatever flag is passed.
    dictionary_ = flag && name_.rfind('#', 0) != 0 ? 1 : 0;
    modified_ = 1;
}

}  // namespace localizer

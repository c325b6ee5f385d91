/*
 * Keeps a form value's original text and its translation in step with its translation state, and
 * walks nested list elements and collection items. SetRead loads a value as read from the form.
 * SetTranslation, SetState and Reset move it between states, setting Modified on each change.
 * FindSub resolves one "[i]" step of an item path, passing the rest to a collection item's
 * FindValue or to a list element's own FindSub.
 */
#include "model/forms/TCHValue.h"

#include "env/Crc16.h"
#include "env/StrToInt.h"
#include "model/forms/TComponentHelper.h"

namespace localizer {

TCHValue::~TCHValue() = default;

void TCHValue::SetRead(TPropertyType type, std::string text, char floatType) {
    PropType = type;
    FloatType = floatType;
    TranslatedValue = text;
    OriginalValue = std::move(text);
    State = tsUntranslated;
    Modified = 0;
}

void TCHValue::SetTranslation(std::string_view text) {
    // A protected value ignores translations, and a text equal to the current translation leaves
    // the state and Modified unchanged.
    if (State == tsProtected || text == TranslatedValue) return;
    TranslatedValue.assign(text);
    Modified = 1;
    SetState(tsTranslated);
}

void TCHValue::SetState(int32_t state) {
    if (state == State) return;
    // The untranslated and protected states drop any translation by copying the original back into
    // it.
    if (state == tsUntranslated || state == tsProtected) TranslatedValue = OriginalValue;
    State = state;
    Modified = 1;
}

void TCHValue::Reset() {
    if (State == tsUntranslated) return;
    TranslatedValue = OriginalValue;
    State = tsUntranslated;
    Modified = 1;
}

uint16_t TCHValue::OriginalChecksum() const { return Crc16(OriginalValue); }

TCHValue& TCHValue::AddElement() {
    Elements.push_back(std::make_unique<TCHValue>());
    return *Elements.back();
}

TComponentHelper& TCHValue::AddCollectionItem() {
    CollectionItems.push_back(std::make_unique<TComponentHelper>(nullptr, nullptr));
    return *CollectionItems.back();
}

TCHValue* TCHValue::FindSub(std::string_view text) {
    if (text.empty() || text.front() != '[') throw Exception(SInvalidID);
    const size_t close = text.find(']');
    if (close == std::string_view::npos) throw Exception(SInvalidID);
    std::string digits;
    // Spaces inside the brackets are dropped, so "[ 2 ]" gives the digits "2".
    for (char c : text.substr(1, close - 1))
        if (c != ' ') digits.push_back(c);
    const int index = StrToInt(digits);
    const std::string_view rest = text.substr(close + 1);
    // An out-of-range collection index raises the list index error. An out-of-range list index, or
    // any other value type, yields null instead.
    if (PropType == ptCollection) {
        if (index < 0 || static_cast<size_t>(index) >= CollectionItems.size()) RaiseListIndexError(index);
        return CollectionItems[static_cast<size_t>(index)]->FindValue(rest);
    }
    if (PropType == ptList && index >= 0 && static_cast<size_t>(index) < Elements.size()) {
        TCHValue* element = Elements[static_cast<size_t>(index)].get();
        return rest.empty() ? element : element->FindSub(rest);
    }
    return nullptr;
}

void TCHValue::ResetAll() {
    Reset();
    for (auto& element : Elements) element->ResetAll();
    for (auto& item : CollectionItems) item->ResetAll();
}

}  // namespace localizer

#pragma once
// A typed value of the form component model: a leaf item with original, translation,
// state and modified flag, or a container (list elements, collection items).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/forms/FormModelTypes.h"

namespace localizer {

class TComponentHelper;

class TCHValue {
public:
    TCHValue() = default;
    TCHValue(TPropertyType type, bool userDefined) : PropType(type), UserDefined(userDefined ? 1 : 0) {}
    virtual ~TCHValue();
    TCHValue(const TCHValue&) = delete;
    TCHValue& operator=(const TCHValue&) = delete;

    // Fields in their declaration order.
    uint8_t Modified = 0;
    uint16_t StoredChecksum = 0;
    int32_t State = tsUntranslated;
    char FloatType = 0;
    TPropertyType PropType = ptUnknown;
    std::vector<std::unique_ptr<TCHValue>> Elements;
    std::string OriginalValue;
    std::string TranslatedValue;
    std::vector<std::unique_ptr<TComponentHelper>> CollectionItems;
    uint8_t UserDefined = 0;

    const std::string& Original() const { return OriginalValue; }
    const std::string& Translation() const { return TranslatedValue; }
    // The translation in states 1 and 2, else the original.
    const std::string& EffectiveValue() const {
        return State == tsTranslated || State == tsUnclear ? TranslatedValue : OriginalValue;
    }
    // Leaf values are all but collections and lists.
    bool IsLeaf() const { return PropType != ptCollection && PropType != ptList; }

    // Original = translation = text, state 0, not modified (a value as read from a form file).
    void SetRead(TPropertyType type, std::string text, char floatType = 0);
    void SetTranslation(std::string_view text);
    void SetState(int32_t state);
    void Reset();
    uint16_t OriginalChecksum() const;

    TCHValue& AddElement();
    TComponentHelper& AddCollectionItem();
    // The element or collection value that "[i]..." names.
    TCHValue* FindSub(std::string_view text);
    // Resets this value, its elements and the properties of its collection items, recursively.
    void ResetAll();
};

}  // namespace localizer

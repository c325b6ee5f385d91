#pragma once
// The item a row of an item grid holds: a typed handle on the model's own object, never a copy
// of its texts. A row without an item (the one row of an empty grid) holds nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace localizer {

class TCHValue;
class TCustomResource;
class TResourceStrListItem;
class TVersionInfoLabel;

// A property of the shown module: its item path and its value.
struct TFormItem {
    std::string Path;
    TCHValue* Value = nullptr;
};

using TItemRef = std::variant<std::monostate, TFormItem, TResourceStrListItem*, TCustomResource*, TVersionInfoLabel*>;

// Both handles name the same model object.
bool SameItem(const TItemRef& a, const TItemRef& b);
// The model object a handle names; null for none.
const void* ItemAddress(const TItemRef& item);
// The translation state of a property or a resource string; nothing for other items.
std::optional<int32_t> TranslationState(const TItemRef& item);
// The state a row shows: a property's or resource string's own; translated or untranslated for
// custom resources and version keys.
int32_t ShownState(const TItemRef& item);
// Sets the state of a property or a resource string; other items have none.
void SetTranslationState(const TItemRef& item, int32_t state);
// Makes the translation the original again.
void ResetTranslation(const TItemRef& item);

}  // namespace localizer

/*
 * Answers questions about an item handle by dispatching on its variant alternative: a property
 * reaches its value object through TFormItem::Value, while the other kinds are pointers used
 * directly. Only properties and resource strings carry a translation state of their own; custom
 * resources and version labels only report whether they are translated, which ShownState maps to
 * one of two states. Reset reaches all four kinds. The empty handle names no object, has no state
 * and shows as untranslated.
 */
#include "ui/grids/TItemRef.h"

#include <type_traits>

#include "model/forms/FormModelTypes.h"
#include "model/forms/TComponentHelper.h"
#include "model/project/TCustomResources.h"
#include "model/project/TResourceStrListItem.h"
#include "model/project/TVersionInfo.h"

namespace localizer {

const void* ItemAddress(const TItemRef& item) {
    // A property's address is its value object, not the TFormItem inside the variant, so two
    // handles built apart for the same property compare as the same item.
    if (const auto* form = std::get_if<TFormItem>(&item)) return form->Value;
    return std::visit(
        [](const auto& handle) -> const void* {
            // Only the pointer alternatives return themselves; the empty handle yields null, and
            // TFormItem was handled above.
            if constexpr (std::is_pointer_v<std::decay_t<decltype(handle)>>) return handle;
            return nullptr;
        },
        item);
}

bool SameItem(const TItemRef& a, const TItemRef& b) {
    // Requires the same kind and the same non-null address, so two empty handles are never the
    // same item.
    return a.index() == b.index() && ItemAddress(a) != nullptr && ItemAddress(a) == ItemAddress(b);
}

std::optional<int32_t> TranslationState(const TItemRef& item) {
    if (const auto* form = std::get_if<TFormItem>(&item)) return form->Value->State;
    if (const auto* string = std::get_if<TResourceStrListItem*>(&item)) return (*string)->State();
    return std::nullopt;
}

int32_t ShownState(const TItemRef& item) {
    if (const std::optional<int32_t> state = TranslationState(item)) return *state;
    // Without a state of its own the row shows translated or untranslated from IsTranslated; the
    // empty handle shows untranslated.
    bool translated = false;
    if (const auto* resource = std::get_if<TCustomResource*>(&item)) translated = (*resource)->IsTranslated();
    if (const auto* label = std::get_if<TVersionInfoLabel*>(&item)) translated = (*label)->IsTranslated();
    return translated ? tsTranslated : tsUntranslated;
}

void SetTranslationState(const TItemRef& item, int32_t state) {
    // Custom resources and version labels are left as they are: they keep no state.
    if (const auto* form = std::get_if<TFormItem>(&item)) form->Value->SetState(state);
    if (const auto* string = std::get_if<TResourceStrListItem*>(&item)) (*string)->SetState(state);
}

void ResetTranslation(const TItemRef& item) {
    if (const auto* form = std::get_if<TFormItem>(&item)) form->Value->Reset();
    if (const auto* string = std::get_if<TResourceStrListItem*>(&item)) (*string)->Reset();
    if (const auto* resource = std::get_if<TCustomResource*>(&item)) (*resource)->Reset();
    if (const auto* label = std::get_if<TVersionInfoLabel*>(&item)) (*label)->Reset();
}

}  // namespace localizer

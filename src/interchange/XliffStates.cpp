/*
 * Translates project states into XLIFF 1.2 attributes for writing, and a read-back target's state
 * and approval into a project state. Two private predicates sort state strings into translated,
 * untranslated and open; both mapping functions check approval and these classes in a fixed order,
 * so the first rule that matches decides.
 */
#include "interchange/XliffStates.h"

#include "model/forms/FormModelTypes.h"

namespace localizer {
namespace {

bool IsTranslatedState(std::string_view state) {
    return state == "translated" || state == "final" || state == "signed-off";
}

// A state that asks for more work on a translation: needs-review-*, needs-adaptation, needs-l10n, x-...
bool IsOpenState(std::string_view state) {
    // An empty or missing state attribute is never open, so on its own it never makes a unit
    // unclear.
    return !state.empty() && !IsTranslatedState(state) && !IsUntranslatedXliffState(state);
}

}  // namespace

const char* XliffTargetState(int32_t state) {
    switch (state) {
        case tsTranslated: return "translated";
        case tsUnclear: return "needs-review-translation";
        default: return nullptr;
    }
}

bool XliffApproved(int32_t state) { return state == tsTranslated || state == tsProtected; }

bool IsUntranslatedXliffState(std::string_view state) { return state == "new" || state == "needs-translation"; }

int32_t ChangedTargetState(std::string_view state, std::optional<bool> approved) {
    if (approved == true) return tsTranslated;
    if (IsOpenState(state)) return tsUnclear;
    // Example: approved="no" with no state or with needs-translation gives unclear, while
    // approved="no" with final still gives translated.
    if (approved == false && !IsTranslatedState(state)) return tsUnclear;
    return tsTranslated;
}

int32_t RepeatedTargetState(std::string_view state, std::optional<bool> approved, int32_t current) {
    if (approved == true || IsTranslatedState(state)) return tsTranslated;
    if (IsOpenState(state)) return tsUnclear;
    // Example: no state and no approval leave an untranslated item untranslated, and an unclear
    // one unclear.
    return current;
}

}  // namespace localizer

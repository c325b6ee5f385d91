#pragma once
// How the translation states of the project travel in XLIFF 1.2. Written: untranslated items
// have no <target> (or, on request, their source as a target with state="new"), translated ones
// state="translated", unclear ones state="needs-review-translation"; translated and protected
// units are approved="yes", protected ones translate="no". Read back, CAT tools keep or drop
// states as they like, so the target's text decides first: a target the translator changed is
// the translator's work, whatever its state; the state and the approval then tell translated
// from unclear.
#include <cstdint>
#include <optional>
#include <string_view>

namespace localizer {

inline constexpr const char* kXliffNamespace = "urn:oasis:names:tc:xliff:document:1.2";
inline constexpr const char* kXliffVersion = "1.2";
inline constexpr const char* kXliffNewState = "new";

// The state attribute of a written <target>; nullptr for the states that write no target.
const char* XliffTargetState(int32_t state);
// Whether a unit of the state is written approved="yes": translated and protected ones.
bool XliffApproved(int32_t state);
// new and needs-translation: the target, when it repeats the source, is no translation.
bool IsUntranslatedXliffState(std::string_view state);
// Our state for a target that differs from the item's translation: unclear for the needs-review
// and needs-adaptation/l10n states, x- extensions and approved="no" without a state of a
// translated target; translated otherwise (no state, new, needs-translation, translated, final,
// signed-off). approved="yes" always gives translated.
int32_t ChangedTargetState(std::string_view state, std::optional<bool> approved);
// Our state for a target that repeats the item's translation: translated when approved or
// translated, final or signed-off; unclear for the open states of ChangedTargetState; otherwise
// the item's current state.
int32_t RepeatedTargetState(std::string_view state, std::optional<bool> approved, int32_t current);

}  // namespace localizer

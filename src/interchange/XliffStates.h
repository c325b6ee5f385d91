#pragma once
// How the translation states of the project travel in XLIFF 1.2: untranslated items have no
// <target>, translated ones state="translated", unclear ones state="needs-review-translation",
// protected ones translate="no" on the <trans-unit>. Read back, every XLIFF state maps to one of ours.
#include <cstdint>
#include <string_view>

namespace localizer {

inline constexpr const char* kXliffNamespace = "urn:oasis:names:tc:xliff:document:1.2";
inline constexpr const char* kXliffVersion = "1.2";

// The state attribute of a written <target>; nullptr for the states that write no target.
const char* XliffTargetState(int32_t state);
// Our state for a <target> with the attribute (empty: none given): new and needs-translation
// are untranslated; translated, final and signed-off translated; every other state (the
// needs-review and needs-adaptation/l10n ones, and x- extensions) unclear.
int32_t StateFromXliff(std::string_view state);

}  // namespace localizer

#pragma once
// Comparison and number conversion of wide (UTF-16) text.
#include <string>
#include <string_view>

namespace localizer {

// -1, 0 or 1, ignoring case (CompareStringW with NORM_IGNORECASE): an ICU collator of the
// root locale at secondary strength, so accents count and case does not. Each text ends at
// its first zero. Raises Exception with InvalidCompareResultMessage when no collator is to be had.
int CompareWideText(std::u16string_view a, std::u16string_view b);
// "INTERNAL ERROR: Invalid CompareStringW-Result: <result>/<error> ComparedText: "<a>" and "<b>"".
std::string InvalidCompareResultMessage(int result, int errorCode, std::u16string_view a, std::u16string_view b);

// Removes spaces, tabs, CR and LF anywhere; empty gives 0; otherwise StrToInt of the rest
// (in the system ANSI code page), whose EConvertError reaches the caller.
int WideTextToInt(std::u16string_view text);
// The same for ANSI text, converted to wide first.
int WideTextToInt(std::string_view text);

}  // namespace localizer

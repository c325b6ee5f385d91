#pragma once
// Which texts an integer or float property can take: one number of the property's kind, as the
// form compiler reads it. Reading translations, typing them, checking them and generating a
// library all use this rule.
#include <string>
#include <string_view>
#include <vector>

namespace localizer {

class TCHValue;
class TComponentHelper;

// "Invalid numeric value "%s" for %s in %s": the text, the item path and the form.
inline constexpr const char* SInvalidNumericValue = "Invalid numeric value \"%s\" for %s in %s";

// True for every text of a property that is neither integer nor float. An integer property takes
// a decimal or $-hexadecimal integer; a float property an integer or a decimal number without a
// type letter (the property's own letter is written after it).
bool IsValidNumericValue(const TCHValue& value, std::string_view text);

// The item paths of a form whose effective value (translation in states 1 and 2, else the
// original) is not valid, in the order of the item paths.
std::vector<std::string> InvalidNumericItems(TComponentHelper& root);

}  // namespace localizer

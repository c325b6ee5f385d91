#pragma once
// The property-name patterns of the highlight and hide lists: a full property path, or "?."
// and a tail that matches every path ending in "." and that tail. Case is ignored.
#include <string>
#include <string_view>

namespace localizer {

// The path without its index parts: every "[" up to the next "]" removed, then every "..".
// A "[" without a later "]" stays.
std::string NormalizePropertyPath(std::string_view path);
// An empty pattern matches nothing.
bool MatchesPropertyPattern(std::string_view normalizedPath, std::string_view pattern);

}  // namespace localizer

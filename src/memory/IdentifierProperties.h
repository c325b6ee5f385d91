#pragma once
// The properties whose texts are names the program looks up (fields, tables, indexes, aliases,
// parameters) or SQL text: a translation that changes them breaks the program.
#include <string>
#include <string_view>
#include <vector>

namespace localizer {

// As property patterns (PropertyPattern.h).
const std::vector<std::string>& IdentifierPropertyPatterns();
// Whether an item path names such a property.
bool IsIdentifierProperty(std::string_view path);

}  // namespace localizer

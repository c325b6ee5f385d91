/*
 * Decides whether an item path names an identifier property: the path is normalized once and
 * tested against each pattern with MatchesPropertyPattern.
 */
#include "memory/IdentifierProperties.h"

#include <algorithm>

#include "memory/PropertyPattern.h"

namespace localizer {

const std::vector<std::string>& IdentifierPropertyPatterns() {
    // Every pattern starts with "?.", so each matches any path ending in its tail, ignoring case:
    // Form.Fields[0].FieldName normalizes to Form.Fields.FieldName and matches "?.FieldName".
    static const std::vector<std::string> patterns{
        "?.FieldName",       "?.SQL.Strings",     "?.AliasName",         "?.DatabaseName",    "?.SessionName",
        "?.KeyFields",       "?.TableName",       "?.MasterFields",      "?.DataField",       "?.IndexName",
        "?.IndexFieldNames", "?.LookupKeyFields", "?.LookupResultField", "?.IndexDefs.Name",  "?.IndexDefs.Fields",
        "?.Params.Name",     "?.ParamData.Name"};
    return patterns;
}

bool IsIdentifierProperty(std::string_view path) {
    const std::string normalized = NormalizePropertyPath(path);
    const std::vector<std::string>& patterns = IdentifierPropertyPatterns();
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& pattern) { return MatchesPropertyPattern(normalized, pattern); });
}

}  // namespace localizer

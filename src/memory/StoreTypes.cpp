/*
 * Looks up fields and indexes of a table definition by name, ignoring case with strcasecmp; the
 * first match wins.
 */
#include "memory/StoreTypes.h"

#include <strings.h>

namespace localizer {

int TTableDef::FieldIndex(const std::string& name) const {
    for (size_t i = 0; i < Fields.size(); ++i)
        if (::strcasecmp(Fields[i].Name.c_str(), name.c_str()) == 0) return static_cast<int>(i);
    return -1;
}

std::optional<TIndexDef> TTableDef::FindIndex(const std::string& name) const {
    // An empty name gives the primary index, built from PrimaryKey.
    if (name.empty()) return PrimaryIndex();
    for (const TIndexDef& index : Indexes)
        if (::strcasecmp(index.Name.c_str(), name.c_str()) == 0) return index;
    return std::nullopt;
}

}  // namespace localizer

#pragma once
// Field, index and table definitions of the table store, and the values its fields hold.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace localizer {

enum class TFieldType { ftString, ftInteger };

struct TFieldDef {
    std::string Name;
    TFieldType DataType = TFieldType::ftString;
    int Size = 0;  // the most characters a string field holds
    bool Required = false;
};

struct TIndexDef {
    std::string Name;  // empty for the primary index
    std::vector<std::string> Fields;
    bool CaseInsensitive = false;
};

struct TTableDef {
    std::string Name;
    std::vector<TFieldDef> Fields;
    std::vector<std::string> PrimaryKey;
    std::vector<TIndexDef> Indexes;  // the secondary indexes

    // The position of a field, compared ignoring case; -1 when the table has none of that name.
    int FieldIndex(const std::string& name) const;
    // The primary index (empty name) or the secondary index of that name, compared ignoring case.
    std::optional<TIndexDef> FindIndex(const std::string& name) const;
    TIndexDef PrimaryIndex() const { return {"", PrimaryKey, false}; }
};

// Null (a blank field), an integer or a string.
using TFieldValue = std::variant<std::monostate, int32_t, std::string>;

inline bool IsNullValue(const TFieldValue& value) { return std::holds_alternative<std::monostate>(value); }

}  // namespace localizer

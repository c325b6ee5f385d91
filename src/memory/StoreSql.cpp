/*
 * Builds the SQL fragments the stores share: quoted names, select lists, CREATE TABLE statements
 * and index names.
 */
#include "memory/StoreSql.h"

#include <vector>

#include "env/Format.h"
#include "memory/EDatabaseError.h"

namespace localizer {

std::string QuoteIdentifier(const std::string& identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        // Example: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string FieldList(const TTableDef& table) {
    // rowid comes first, so field i of the table is column i + 1 of a row read with this list.
    std::string list = "rowid";
    for (const TFieldDef& field : table.Fields) list += ", " + QuoteIdentifier(field.Name);
    return list;
}

size_t FieldPosition(const TTableDef& table, const std::string& name) {
    const int field = table.FieldIndex(name);
    if (field < 0) throw EDatabaseError(Format(SFieldNotFound, {name}));
    return static_cast<size_t>(field);
}

std::string CreateTableSql(const TTableDef& table, const std::string& start,
                           const std::function<std::string(const TFieldDef& field, bool keyField)>& column) {
    std::vector<bool> keyFields(table.Fields.size());
    // Every primary-key name must be a field of the table; an unknown one raises EDatabaseError
    // before any SQL is built.
    for (const std::string& key : table.PrimaryKey) keyFields[FieldPosition(table, key)] = true;
    std::string sql = "CREATE TABLE " + QuoteIdentifier(table.Name) + " (" + start;
    // Each column is followed by ", ", so the PRIMARY KEY clause closes the column list.
    for (size_t i = 0; i < table.Fields.size(); ++i) sql += column(table.Fields[i], keyFields[i]) + ", ";
    sql += "PRIMARY KEY (";
    for (size_t i = 0; i < table.PrimaryKey.size(); ++i) sql += (i ? ", " : "") + QuoteIdentifier(table.PrimaryKey[i]);
    return sql + "))";
}

std::string IndexObjectName(const std::string& table, const std::string& index) {
    return index.empty() ? table + "/primary" : table + "." + index;
}

}  // namespace localizer

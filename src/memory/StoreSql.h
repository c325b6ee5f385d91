#pragma once
// The pieces of SQL text both stores build their statements from.
#include <cstddef>
#include <functional>
#include <string>

#include "memory/StoreTypes.h"

namespace localizer {

// Sources one statement asks about (SourceTranslationOfEach): a few hundred keep the statements
// few and their texts short.
inline constexpr size_t kSourcesPerStatement = 250;

// A name in double quotes, inner quotes doubled.
std::string QuoteIdentifier(const std::string& identifier);
// "rowid" and every field of the table, quoted, in field order.
std::string FieldList(const TTableDef& table);
// The position of a field; raises EDatabaseError "Field '%s' not found".
size_t FieldPosition(const TTableDef& table, const std::string& name);
// "CREATE TABLE <table> (<start><column>, ..., PRIMARY KEY (<keys>))", each column written by
// the store (the flag tells a key field).
std::string CreateTableSql(const TTableDef& table, const std::string& start,
                           const std::function<std::string(const TFieldDef& field, bool keyField)>& column);
// The store's name of an index: the table name, a dot and the index name; the primary index
// added to a table that has none is "<table>/primary".
std::string IndexObjectName(const std::string& table, const std::string& index);

}  // namespace localizer

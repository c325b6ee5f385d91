/*
 * Writes a module group straight into the database. It adds one row to the groups table with name,
 * id and remarks, then one row per file to the entries table, linked by the same GroupId.
 */
#pragma once
// Puts a module group with its file entries straight into the database.
#include <initializer_list>
#include <string>

#include "memory/DatabaseTables.h"
#include "memory/TZRTable.h"

namespace localizer::testing {

inline void AddModuleGroupRows(TZRDatabase& database, const std::string& id, const std::string& name,
                               std::initializer_list<std::string> files, const std::string& remarks = {}) {
    TZRTable groups(database, ModGrpsTable());
    groups.Open();
    groups.Append();
    groups.FieldByName("GroupName").SetAsString(name);
    groups.FieldByName("GroupId").SetAsString(id);
    groups.FieldByName("Remarks").SetAsString(remarks);
    groups.Post();
    TZRTable entries(database, ModGrps2Table());
    entries.Open();
    // An empty files list leaves the group with no entries.
    for (const std::string& file : files) {
        entries.Append();
        entries.FieldByName("GroupId").SetAsString(id);
        entries.FieldByName("File").SetAsString(file);
        entries.Post();
    }
}

}  // namespace localizer::testing

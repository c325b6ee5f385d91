#pragma once
// A fresh shared database in a temporary directory, with the settings store pointed at
// temporary files, for the tests of the data modules.
#include <memory>
#include <string>
#include <vector>

#include "memory/DatabaseTables.h"
#include "memory/TZRTable.h"
#include "memory/TdatCommon.h"
#include "tests/support/TestEnvironment.h"

namespace localizer::testing {

class DatabaseFixture {
public:
    DatabaseFixture() : common(std::make_unique<TdatCommon>(dir.Path().string(), [this](const std::string& m) {
          errors.push_back(m);
      })) {}

    // The values of one field of a table, in table order.
    std::vector<std::string> Column(const TTableDef& table, const std::string& field) {
        TZRTable rows(common->Database(), table);
        rows.Open();
        std::vector<std::string> values;
        for (; !rows.Eof(); rows.Next()) values.push_back(rows.FieldByName(field).AsString());
        return values;
    }

    int64_t RowCount(const TTableDef& table) {
        TZRTable rows(common->Database(), table);
        rows.Open();
        return rows.RecordCount();
    }

    ScopedRegistry registry;
    TempDir dir;
    std::vector<std::string> errors;
    std::unique_ptr<TdatCommon> common;
};

}  // namespace localizer::testing

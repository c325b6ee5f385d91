#pragma once
// A fresh shared database in a temporary directory, with the settings store pointed at
// temporary files, for the tests of the data modules.
#include <memory>
#include <string>
#include <vector>

#include "memory/DatabaseTables.h"
#include "memory/TZRTable.h"
#include "memory/TdatCommon.h"
#include "TestStores.h"
#include "tests/support/TestEnvironment.h"

namespace localizer::testing {

class DatabaseFixture {
public:
    explicit DatabaseFixture(StoreKind kind = StoreKind::Sqlite)
        : store(kind),
          dir(store.dir),
          location(store.DatabaseLocation()),
          common(std::make_unique<TdatCommon>(location, [this](const std::string& m) { errors.push_back(m); })) {}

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
    TestStore store;
    const TempDir& dir;
    std::string location;  // for TdatCommon: the directory or the server connection
    std::vector<std::string> errors;
    std::unique_ptr<TdatCommon> common;
};

// A test of the data modules run on each store.
class DatabaseTest : public ::testing::TestWithParam<StoreKind>, public DatabaseFixture {
public:
    DatabaseTest() : DatabaseFixture(GetParam()) {}
    void SetUp() override { LOCALIZER_SKIP_WITHOUT_STORE(store); }
};

}  // namespace localizer::testing

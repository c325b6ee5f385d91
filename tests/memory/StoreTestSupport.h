#pragma once
// A small database of two tables for the tests of the table store.
#include <string>
#include <vector>

#include "memory/StoreTypes.h"
#include "memory/TZRDatabase.h"
#include "memory/TZRTable.h"
#include "TestStores.h"
#include "tests/support/TestEnvironment.h"

namespace localizer::testing {

// Name (key, required), City (case-insensitive index "ByCity"), Age.
inline TTableDef PeopleTable() {
    return {"People",
            {{"Name", TFieldType::ftString, 20, true}, {"City", TFieldType::ftString, 20, false},
             {"Age", TFieldType::ftInteger, 0, false}},
            {"Name"},
            {{"ByCity", {"City"}, true}}};
}

// Owner and Item form the key; Owner refers to People.Name.
inline TTableDef OrdersTable() {
    return {"Orders",
            {{"Owner", TFieldType::ftString, 20, true}, {"Item", TFieldType::ftString, 20, true}},
            {"Owner", "Item"},
            {}};
}

class StoreFixture {
public:
    explicit StoreFixture(StoreKind kind = StoreKind::Sqlite)
        : store(kind), dir(store.dir), database("_Test", store.StoreLocation()) {
        database.Store().CreateTable(PeopleTable());
        database.Store().AddIndex(PeopleTable(), PeopleTable().Indexes[0]);
        database.Store().CreateTable(OrdersTable());
    }

    static void AddPerson(TZRTable& people, const std::string& name, const std::string& city, int age) {
        people.Append();
        people.FieldByName("Name").SetAsString(name);
        people.FieldByName("City").SetAsString(city);
        people.FieldByName("Age").SetAsInteger(age);
        people.Post();
    }

    // The values of one field over all rows, walking from First to Eof.
    static std::vector<std::string> Walk(TZRTable& table, const std::string& field) {
        std::vector<std::string> values;
        for (table.First(); !table.Eof(); table.Next()) values.push_back(table.FieldByName(field).AsString());
        return values;
    }

    TestStore store;
    const TempDir& dir;
    TZRDatabase database;
};

// A test of the table store run on each store.
class StoreTest : public ::testing::TestWithParam<StoreKind>, public StoreFixture {
public:
    StoreTest() : StoreFixture(GetParam()) {}
    void SetUp() override { LOCALIZER_SKIP_WITHOUT_STORE(store); }
};

}  // namespace localizer::testing

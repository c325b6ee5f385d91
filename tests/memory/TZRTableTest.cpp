/*
 * Tests TZRTable, a cursor over a stored table. It covers navigation in the order of the current
 * index, Locate and Lookup, ranges and filters, windows of rows for a grid, master/detail links,
 * lookup fields, the edit state machine and checks made when a record is posted. The fixture adds
 * "carol"/"Bonn", "Alice"/"bonn" and "Bob"/"Aachen", whose case differences separate the
 * case-sensitive key order from the case-insensitive city order.
 */
#include "memory/TZRTable.h"

#include <gtest/gtest.h>

#include "memory/EDatabaseError.h"
#include "StoreTestSupport.h"

namespace localizer {
namespace {

using testing::StoreFixture;
using Strings = std::vector<std::string>;

class TZRTableTest : public testing::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        if (IsSkipped()) return;
        people.Open();
        AddPerson(people, "carol", "Bonn", 40);
        AddPerson(people, "Alice", "bonn", 30);
        AddPerson(people, "Bob", "Aachen", 20);
    }

    TZRTable people{database, testing::PeopleTable()};
};

TEST_P(TZRTableTest, WalksInTheOrderOfTheCurrentIndex) {
    // The key compares bytes, so upper-case "Alice" and "Bob" come before "carol".
    EXPECT_EQ(Walk(people, "Name"), (Strings{"Alice", "Bob", "carol"})) << "primary key, case-sensitive";
    people.SetIndexName("bycity");
    // Index names match ignoring case, so "bycity" selects ByCity, while the unknown "ByAge"
    // throws. Bonn and bonn tie, and carol was added first.
    EXPECT_EQ(Walk(people, "Name"), (Strings{"Bob", "carol", "Alice"})) << "ignoring case, then as added";
    // Last leaves the cursor on the final row with Eof set. Prior past the first row sets Bof
    // without moving.
    people.Last();
    EXPECT_EQ(people.FieldByName("Name").AsString(), "Alice");
    EXPECT_TRUE(people.Eof());
    people.Prior();
    people.Prior();
    EXPECT_EQ(people.FieldByName("Name").AsString(), "Bob");
    people.Prior();
    EXPECT_TRUE(people.Bof());
    EXPECT_EQ(people.FieldByName("Name").AsString(), "Bob") << "stays on the first row";
    EXPECT_THROW(people.SetIndexName("ByAge"), EDatabaseError);
}

TEST_P(TZRTableTest, WalksAcrossManyPagesAndSeesRowsAddedMeanwhile) {
    // This makes 103 rows before the walk. "zzz", added through another connection after 50 rows,
    // sorts last, so the walk reaches it: 104.
    for (int i = 0; i < 100; ++i) AddPerson(people, "P" + std::to_string(1000 + i), "X", i);
    TZRDatabase other("_Other", database.Location());
    TZRTable otherPeople(other, testing::PeopleTable());
    otherPeople.Open();
    int count = 0;
    for (people.First(); !people.Eof(); people.Next()) {
        if (++count == 50) AddPerson(otherPeople, "zzz", "Y", 1);  // beyond the page read ahead
    }
    EXPECT_EQ(count, 104);
    EXPECT_EQ(people.RecordCount(), 104);
}

TEST_P(TZRTableTest, LocatesExactlyOrIgnoringTheCaseOfAsciiLetters) {
    people.First();
    // An exact match on "alice" fails, and the cursor stays on the first row, Alice.
    EXPECT_FALSE(people.Locate({"Name"}, {std::string("alice")}, false));
    EXPECT_EQ(people.FieldByName("Name").AsString(), "Alice") << "cursor stays";
    people.Last();
    EXPECT_TRUE(people.Locate({"Name"}, {std::string("ALICE")}, true));
    EXPECT_EQ(people.FieldByName("Age").AsInteger(), 30);
    // City "BONN" folds to match both Bonn rows, and Age 40 then picks carol.
    EXPECT_TRUE(people.Locate({"City", "Age"}, {std::string("BONN"), 40}, true));
    EXPECT_EQ(people.FieldByName("Name").AsString(), "carol");

    AddPerson(people, "\xC4nne", "K", 1);  // Ä in code page 1252
    EXPECT_FALSE(people.Locate({"Name"}, {std::string("\xE4NNE")}, true)) << "only ASCII letters fold";
    EXPECT_EQ(people.Lookup({"Name"}, {std::string("Bob")}, "City"), TFieldValue(std::string("Aachen")));
    EXPECT_EQ(people.FieldByName("Name").AsString(), "\xC4nne") << "lookup leaves the cursor";
}

TEST_P(TZRTableTest, RangeAndFilterLimitTheRows) {
    people.SetIndexName("ByCity");
    // A one-value range on ByCity keeps the rows whose city folds to "BONN", in index order.
    // RecordCount counts only those rows.
    people.SetRange({std::string("BONN")});
    EXPECT_EQ(Walk(people, "Name"), (Strings{"carol", "Alice"}));
    EXPECT_EQ(people.RecordCount(), 2);
    // The filter is called with the table placed on each row, and it narrows the range further.
    people.SetOnFilterRecord([](TZRTable& t) { return t.FieldByName("Age").AsInteger() > 35; });
    people.SetFiltered(true);
    EXPECT_EQ(Walk(people, "Name"), (Strings{"carol"}));
    EXPECT_EQ(people.RecordCount(), 1);
    // Locate does not find rows the filter hides.
    EXPECT_FALSE(people.Locate({"Name"}, {std::string("Alice")}, false)) << "filtered out";
    people.CancelRange();
    people.SetFiltered(false);
    EXPECT_EQ(people.RecordCount(), 3);
}

// The window a grid reads: rows from a position, a row's position, and moving to such a row.
TEST_P(TZRTableTest, RowsAtAPositionAndPositionsOfRowsWithAndWithoutFilter) {
    // ByCity order is now Bob (Aachen, 20), carol (Bonn, 40), Alice (bonn, 30), dave (Koeln, 50),
    // at positions 0 to 3.
    AddPerson(people, "dave", "Koeln", 50);
    people.SetIndexName("ByCity");
    const auto names = [](const std::vector<TStoreRow>& rows) {
        Strings result;
        for (const TStoreRow& row : rows) result.push_back(std::get<std::string>(row.Values[0]));
        return result;
    };
    struct Case {
        bool filtered;
        int64_t position;
        size_t count;
        Strings expected;
    };
    // Positions start at 0. From 3, a count of 5 is cut to the one row left, and 4 is past the
    // end. With the age filter the rows are carol and dave, so position 1 is dave.
    for (const Case& c : {Case{false, 1, 2, {"carol", "Alice"}}, Case{false, 3, 5, {"dave"}}, Case{false, 4, 1, {}},
                          Case{true, 0, 9, {"carol", "dave"}}, Case{true, 1, 1, {"dave"}}}) {
        people.SetOnFilterRecord([](TZRTable& t) { return t.FieldByName("Age").AsInteger() > 35; });
        people.SetFiltered(c.filtered);
        const std::vector<TStoreRow> rows = people.RowsAt(c.position, c.count);
        EXPECT_EQ(names(rows), c.expected) << c.filtered << c.position;
        // PositionOf gives back the position RowsAt read each row from, counted within the
        // filtered rows when a filter is on.
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(people.PositionOf(rows[i]), c.position + static_cast<int64_t>(i));
    }
    people.SetFiltered(false);
    // Position 2 is Alice, and after GotoRow, Next continues in index order to dave.
    people.GotoRow(people.RowsAt(2, 1).front());
    EXPECT_EQ(people.FieldByName("Name").AsString(), "Alice");
    people.Next();
    EXPECT_EQ(people.FieldByName("Name").AsString(), "dave");
}

TEST_P(TZRTableTest, DetailFollowsItsMasterAndTakesItsKey) {
    TZRTable orders(database, testing::OrdersTable());
    // Linked by Name, the detail shows only the current person's orders, and Append fills Owner
    // from the master.
    orders.SetMasterLink(&people, {"Name"});
    orders.Open();
    people.Locate({"Name"}, {std::string("Bob")}, false);
    for (const char* item : {"pen", "ink"}) {
        orders.Append();
        orders.FieldByName("Item").SetAsString(item);
        orders.Post();
    }
    EXPECT_EQ(Walk(orders, "Owner"), (Strings{"Bob", "Bob"}));
    // Items come back as ink then pen, not in the order added.
    EXPECT_EQ(Walk(orders, "Item"), (Strings{"ink", "pen"}));
    people.Locate({"Name"}, {std::string("Alice")}, false);
    EXPECT_TRUE(orders.IsEmpty());
    people.Append();  // a new master row has no details yet
    EXPECT_TRUE(orders.IsEmpty());
    people.Cancel();
    people.Locate({"Name"}, {std::string("Bob")}, false);
    // Going back to Bob shows both of his orders again.
    EXPECT_EQ(orders.RecordCount(), 2);
}

TEST_P(TZRTableTest, LookupFieldReadsAndSetsThroughItsKey) {
    TZRTable orders(database, testing::OrdersTable());
    // OwnerCity, 20 characters long, reads City from the people row whose Name equals Owner.
    // Setting it writes back the Name of the row with that City.
    TField& city = orders.AddLookupField("OwnerCity", 20, "Owner", people, "Name", "City");
    orders.Open();
    orders.Append();
    orders.FieldByName("Owner").SetAsString("Bob");
    EXPECT_EQ(city.AsString(), "Aachen");
    city.SetAsString("bonn");
    EXPECT_EQ(orders.FieldByName("Owner").AsString(), "Alice");
    // A city no person has throws, and an Owner matching no person makes the lookup null.
    EXPECT_THROW(city.SetAsString("Paris"), EDatabaseError);
    orders.FieldByName("Owner").SetAsString("nobody");
    EXPECT_TRUE(city.IsNull());
}

TEST_P(TZRTableTest, EditingFollowsTheDatasetStates) {
    std::vector<TDataSetState> states;
    people.OnStateChange = [&](TZRTable& t) { states.push_back(t.State()); };
    // A field cannot be set while browsing.
    EXPECT_THROW(people.FieldByName("Age").SetAsInteger(1), EDatabaseError);
    people.Locate({"Name"}, {std::string("Bob")}, false);
    people.Edit();
    // The text is converted to an integer, and Cancel restores the stored 20.
    people.FieldByName("Age").SetAsString("21");
    people.Cancel();
    EXPECT_EQ(people.FieldByName("Age").AsInteger(), 20);
    people.Edit();
    people.FieldByName("Name").SetAsString("Bobby");
    people.Post();
    EXPECT_EQ(people.FieldByName("Name").AsString(), "Bobby");
    // OnStateChange fires once per transition: Edit, Cancel, Edit, Post.
    EXPECT_EQ(states, (std::vector{TDataSetState::dsEdit, TDataSetState::dsBrowse, TDataSetState::dsEdit,
                           TDataSetState::dsBrowse}));

    // Key order is now Alice, Bobby, carol, with the cursor on Bobby.
    people.Delete();
    EXPECT_EQ(people.FieldByName("Name").AsString(), "carol") << "the next row becomes current";
    people.Delete();
    EXPECT_EQ(people.FieldByName("Name").AsString(), "Alice") << "at the end, the row before";
    people.Delete();
    EXPECT_TRUE(people.IsEmpty());
    // Delete on an empty table throws.
    EXPECT_THROW(people.Delete(), EDatabaseError);
}

TEST_P(TZRTableTest, PostRefusesMissingValuesDuplicateKeysAndBadNumbers) {
    people.Append();
    people.FieldByName("City").SetAsString("Rome");
    try {
        people.Post();
        FAIL();
    } catch (const EDatabaseError& e) {
        // Required fields are checked when the record is posted.
        EXPECT_EQ(e.Message(), "Field 'Name' must have a value");
    }
    people.FieldByName("Name").SetAsString("Alice");
    try {
        people.Post();
        FAIL();
    } catch (const EKeyViolation& e) {
        // "Alice" duplicates an existing key.
        EXPECT_EQ(e.Message(), "Key violation.");
    }
    EXPECT_EQ(people.State(), TDataSetState::dsInsert) << "the record stays for correction";
    try {
        // A bad number is refused when it is assigned, not when the record is posted.
        people.FieldByName("Age").SetAsString("4x");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "'4x' is not a valid integer value for field 'Age'");
    }
    // 25 characters are cut to the field's 20.
    people.FieldByName("Name").SetAsString(std::string(25, 'n'));
    EXPECT_EQ(people.FieldByName("Name").AsString(), std::string(20, 'n')) << "cut to the field size";
    people.Post();
    EXPECT_EQ(people.RecordCount(), 4);
}

TEST_P(TZRTableTest, UnmodifiedNewRecordIsDroppedByCheckBrowseMode) {
    // Values set in OnNewRecord do not mark the record modified, so CheckBrowseMode drops the row.
    // After a real change (Age 5), it posts the row instead.
    people.OnNewRecord = [](TZRTable& t) { t.FieldByName("Name").SetAsString("default"); };
    people.Append();
    EXPECT_EQ(people.FieldByName("Name").AsString(), "default");
    EXPECT_FALSE(people.Modified());
    people.CheckBrowseMode();
    EXPECT_EQ(people.RecordCount(), 3);
    people.Append();
    people.FieldByName("Age").SetAsInteger(5);
    people.CheckBrowseMode();
    EXPECT_EQ(people.RecordCount(), 4);
}

TEST_P(TZRTableTest, ReadOnlyTableRefusesChangesAndEditSeesRowsGone) {
    TZRTable reader(database, testing::PeopleTable());
    // ReadOnly is set before Open and refuses both Append and Edit.
    reader.ReadOnly = true;
    reader.Open();
    EXPECT_THROW(reader.Append(), EDatabaseError);
    EXPECT_THROW(reader.Edit(), EDatabaseError);

    TZRTable writer(database, testing::PeopleTable());
    writer.Open();
    people.First();  // Alice
    writer.Locate({"Name"}, {std::string("Alice")}, false);
    // Alice is deleted through another table on the same database, while people still has her as
    // its current row.
    writer.Delete();
    try {
        people.Edit();
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Message(), "Record/Key deleted.");
    }
    // Refresh re-reads, and the cursor lands on Bob, the next row by key.
    people.Refresh();
    EXPECT_EQ(people.FieldByName("Name").AsString(), "Bob");
}

TEST(TZRTable, OpeningAMissingTableFails) {
    testing::TempDir dir;
    // A new database file has no People table, so Open throws, the table stays inactive, and
    // moving the cursor throws too.
    TZRDatabase database("_Test", dir.File("empty.sqlite"));
    TZRTable table(database, testing::PeopleTable());
    try {
        table.Open();
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Message(), "Table People does not exist.");
    }
    EXPECT_FALSE(table.Active());
    EXPECT_THROW(table.First(), EDatabaseError);
}

INSTANTIATE_TEST_SUITE_P(Stores, TZRTableTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

/*
 * Tests TZRDatabase transactions on every store kind. The fixture fills a People table on the
 * shared database with Alice and Bob. It also opens a second TZRDatabase, "_Other", on the same
 * location, with its own People table, so each test can see what another connection observes.
 * StartTransaction may not be nested, and Commit or Rollback without a transaction throws
 * EDatabaseError.
 */
#include "memory/TZRDatabase.h"

#include <gtest/gtest.h>

#include "memory/EDatabaseError.h"
#include "StoreTestSupport.h"

namespace localizer {
namespace {

using testing::StoreFixture;
using Strings = std::vector<std::string>;

class TZRDatabaseTest : public testing::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Tables are only opened when the base fixture has not skipped the test.
        if (IsSkipped()) return;
        people.Open();
        AddPerson(people, "Alice", "Bonn", 30);
        AddPerson(people, "Bob", "Aachen", 20);
        otherPeople.Open();
    }

    TZRTable people{database, testing::PeopleTable()};
    // A second connection to the same location, used to watch changes from outside.
    TZRDatabase other{"_Other", database.Location()};
    TZRTable otherPeople{other, testing::PeopleTable()};
};

TEST_P(TZRDatabaseTest, RollbackUndoesEveryChangeOthersAlreadySaw) {
    database.StartTransaction();
    // Nested transactions are refused.
    EXPECT_THROW(database.StartTransaction(), EDatabaseError);
    AddPerson(people, "Carol", "Köln", 40);
    people.Locate({"Name"}, {std::string("Alice")}, false);
    people.Edit();
    people.FieldByName("Age").SetAsInteger(31);
    people.Post();
    people.Locate({"Name"}, {std::string("Bob")}, false);
    people.Delete();
    // Inserted, changed, deleted and inserted again under the same key.
    AddPerson(people, "Bob", "Berlin", 99);
    people.Delete();

    otherPeople.Refresh();
    // The other connection already sees Carol, Alice's new age and Bob's deletion. The Berlin Bob
    // was inserted and deleted again, so nothing of him shows.
    EXPECT_EQ(Walk(otherPeople, "Name"), (Strings{"Alice", "Carol"})) << "dirty read";
    database.Rollback();
    EXPECT_FALSE(database.InTransaction());
    // Rollback restores Bob's original row in full, including Age 20 and City Aachen, not just his
    // key.
    EXPECT_EQ(Walk(otherPeople, "Name"), (Strings{"Alice", "Bob"}));
    EXPECT_EQ(Walk(otherPeople, "Age"), (Strings{"30", "20"}));
    EXPECT_EQ(Walk(otherPeople, "City"), (Strings{"Bonn", "Aachen"}));
    EXPECT_EQ(Walk(people, "Name"), (Strings{"Alice", "Bob"})) << "own tables re-read";
    EXPECT_THROW(database.Rollback(), EDatabaseError);
}

TEST_P(TZRDatabaseTest, CommitKeepsTheChanges) {
    database.StartTransaction();
    AddPerson(people, "Carol", "Köln", 40);
    database.Commit();
    EXPECT_THROW(database.Commit(), EDatabaseError);
    EXPECT_EQ(Walk(otherPeople, "Name"), (Strings{"Alice", "Bob", "Carol"}));
}

TEST_P(TZRDatabaseTest, RollbackLeavesAKeyAnotherProcessTookMeanwhile) {
    database.StartTransaction();
    people.Locate({"Name"}, {std::string("Bob")}, false);
    people.Delete();
    // The other connection re-inserts Bob while his deletion is pending. Rollback then keeps that
    // row, "Essen", instead of restoring "Aachen".
    AddPerson(otherPeople, "Bob", "Essen", 50);
    database.Rollback();
    otherPeople.Locate({"Name"}, {std::string("Bob")}, false);
    EXPECT_EQ(otherPeople.FieldByName("City").AsString(), "Essen");
}

TEST_P(TZRDatabaseTest, ClosingRollsBackAndClosesTheTables) {
    database.StartTransaction();
    AddPerson(people, "Carol", "Köln", 40);
    // Close rolls back the open transaction, so Carol is gone and two rows remain.
    database.Close();
    EXPECT_FALSE(database.Connected());
    EXPECT_FALSE(people.Active());
    EXPECT_EQ(otherPeople.RecordCount(), 2);
    people.Open();  // connects again
    EXPECT_EQ(people.RecordCount(), 2);
}

// Runs every TEST_P once for each store that AllStores yields, named by StoreKindName.
INSTANTIATE_TEST_SUITE_P(Stores, TZRDatabaseTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

#include "memory/TSqliteConnection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "memory/EDatabaseError.h"
#include "tests/support/ErrorOf.h"
#include "StoreTestSupport.h"

namespace localizer {
namespace {

using testing::TempDir;

TEST(TSqliteConnection, KnowsItsTablesAndIndexesIgnoringCase) {
    TempDir dir;
    TSqliteConnection store(dir.File("db.sqlite"));
    const TTableDef people = testing::PeopleTable();
    EXPECT_FALSE(store.TableExists("people"));
    store.CreateTable(people);
    EXPECT_TRUE(store.TableExists("PEOPLE"));
    EXPECT_TRUE(store.HasPrimaryIndex("people"));
    EXPECT_TRUE(store.IndexNames("People").empty());
    store.AddIndex(people, people.Indexes[0]);
    EXPECT_EQ(store.IndexNames("people"), std::vector<std::string>{"ByCity"});
    EXPECT_THROW(store.AddIndex(people, {"BYCITY", {"City"}, true}), EDBEngineError);

    // A table made elsewhere without a key gets a unique index as its primary one.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("db.sqlite").c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE Loose (Name VARCHAR(20), City VARCHAR(20), Age INT)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    TTableDef loose = people;
    loose.Name = "Loose";
    EXPECT_FALSE(store.HasPrimaryIndex("Loose"));
    store.AddIndex(loose, {"", {"Name"}, false});
    EXPECT_TRUE(store.HasPrimaryIndex("Loose"));
    EXPECT_TRUE(store.IndexNames("Loose").empty());
    store.Insert(loose, {std::string("A"), std::string(), {}});
    EXPECT_THROW(store.Insert(loose, {std::string("A"), std::string(), {}}), EKeyViolation);
}

TEST(TSqliteConnection, ReportsWhatCannotBeOpened) {
    TempDir dir;
    testing::WriteFile(dir.File("text.db"), "this is not a database, only some text of sufficient length....");
    for (const std::string& file : {dir.File("missing/db.sqlite"), dir.File("text.db")}) {
        try {
            TSqliteConnection store(file);
            ADD_FAILURE() << file;
        } catch (const EDBEngineError& e) {
            EXPECT_EQ(e.Message().rfind("Cannot open database \"" + file + "\": ", 0), 0u) << e.Message();
        }
    }
}

TEST(TSqliteConnection, ADatabaseFileThatIsALinkIsRefused) {
    TempDir dir;
    const std::string victim = dir.File("victim.txt");
    testing::WriteFile(victim, "the user's own file\n");
    for (const std::string& target : {victim, dir.File("dangling.db")}) {
        std::filesystem::create_symlink(target, dir.File("link.db"));
        EXPECT_EQ(testing::ErrorOf([&] { TSqliteConnection store(dir.File("link.db")); }),
                  "Cannot open database \"" + dir.File("link.db") + "\": " + dir.File("link.db") +
                      " is a symbolic link and is not written through");
        std::filesystem::remove(dir.File("link.db"));
    }
    EXPECT_EQ(testing::ReadFile(victim), "the user's own file\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("dangling.db")));
}

TEST(TSqliteConnection, RunsInWriteAheadModeOnALocalDisk) {
    TempDir dir;
    TSqliteConnection store(dir.File("db.sqlite"));
    EXPECT_EQ(store.JournalMode(), "wal");
}

TEST(TSqliteConnection, NestedWorkRollsBackOnlyItsOwnPart) {
    TempDir dir;
    TSqliteConnection store(dir.File("db.sqlite"));
    const TTableDef people = testing::PeopleTable();
    store.CreateTable(people);
    store.BeginWork();
    store.Insert(people, {std::string("A"), std::string(), {}});
    store.BeginWork();
    store.Insert(people, {std::string("B"), std::string(), {}});
    store.RollbackWork();
    store.CommitWork();
    EXPECT_EQ(store.Count(people, {}), 1);
    {
        TStoreWork work(store);
        store.Insert(people, {std::string("C"), std::string(), {}});
    }  // not committed
    EXPECT_EQ(store.Count(people, {}), 1);
    EXPECT_THROW(store.Insert(people, {std::string("A"), std::string(), 7}), EKeyViolation);
}

}  // namespace
}  // namespace localizer

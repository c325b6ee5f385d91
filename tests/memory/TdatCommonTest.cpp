/*
 * Tests TdatCommon, which opens the dictionary database at its configured location and checks the
 * schema on start. It creates missing tables and indexes, and writes default rows into tables it
 * has just created. A failing step goes to the error callback, and the check goes on. Sql changes
 * the database through a separate connection, and Restart then builds a new TdatCommon over the
 * same location to see what the check repairs.
 */
#include "memory/TdatCommon.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "memory/DatabaseLocation.h"
#include "memory/EDatabaseError.h"
#include "MemoryTestSupport.h"

namespace localizer {
namespace {

using Strings = std::vector<std::string>;

class TdatCommonTest : public testing::DatabaseTest {
protected:
    // Changes the database behind the program's back.
    void Sql(const std::string& sql) {
        // Server stores are changed through the test support; file stores are opened directly with
        // sqlite3.
        if (store.IsServer()) {
            testing::RunOnServer(location, sql);
            return;
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir.File(kDatabaseFileName).c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    void Restart() {
        // The old instance is destroyed before the new one opens the same location.
        common.reset();
        common = std::make_unique<TdatCommon>(location, [this](const std::string& m) { errors.push_back(m); });
    }
    TStoreConnection& Store() { return common->Database().Store(); }
};

TEST_P(TdatCommonTest, FreshDirectoryGetsEveryTableWithItsKeysIndexesAndFirstRows) {
    EXPECT_TRUE(errors.empty());
    // Expected rows per new table. -1 skips the count for LangList, which is checked separately
    // below.
    const std::pair<const TTableDef*, int64_t> tables[] = {
        {&LangListTable(), -1}, {&StrIdxTable(), 0},  {&TrnsHistTable(), 0}, {&HiLightTable(), 5},
        {&HideTable(), 19},     {&ModGrpsTable(), 2}, {&ModGrps2Table(), 8}, {&tblIniTable(), 0},
    };
    for (const auto& [table, rows] : tables) {
        EXPECT_TRUE(Store().TableExists(table->Name)) << table->Name;
        EXPECT_TRUE(Store().HasPrimaryIndex(table->Name)) << table->Name;
        EXPECT_EQ(Store().IndexNames(table->Name).size(), table->Indexes.size()) << table->Name;
        if (rows >= 0) {
            EXPECT_EQ(RowCount(*table), rows) << table->Name;
        }
    }
    EXPECT_EQ(Column(HiLightTable(), "PropertyName"),
              (Strings{"?.Caption", "?.DisplayLabel", "?.Hint", "TOpenDialog.Filter", "TSaveDialog.Filter"}));
    EXPECT_EQ(Column(ModGrpsTable(), "GroupName"), (Strings{"QuickReport", "VCL-Basics"}));
    // Each generated GroupId is 39 characters long.
    EXPECT_EQ(Column(ModGrpsTable(), "GroupId")[0].size(), 39u);

    TZRTable languages(common->Database(), LangListTable());
    languages.Open();
    EXPECT_GT(languages.RecordCount(), 100);
    ASSERT_TRUE(languages.Locate({"LangId"}, {0x0407}, false));
    EXPECT_EQ(languages.FieldByName("Abbr").AsString(), "DEU");
    EXPECT_EQ(languages.FieldByName("Language").AsString(), "German");
    EXPECT_EQ(languages.FieldByName("Country").AsString(), "Germany");
    ASSERT_TRUE(languages.Locate({"LangId"}, {0x0007}, false));
    EXPECT_EQ(languages.FieldByName("Abbr").AsString(), "DE");
}

TEST_P(TdatCommonTest, RestartOnlyAddsWhatIsMissing) {
    // Deletes the defaults and renames a group to lower case. It also replaces an index with one
    // whose name differs only in case, drops an index, and trims Hide to one row.
    Sql("DELETE FROM \"HiLight\"; DELETE FROM \"ModGrps\" WHERE \"GroupName\" = 'VCL-Basics';"
        "UPDATE \"ModGrps\" SET \"GroupName\" = 'quickreport' WHERE \"GroupName\" = 'QuickReport';"
        "DROP INDEX \"TrnsHist.LangId\"; CREATE INDEX \"TrnsHist.langid\" ON \"TrnsHist\" (\"LangId\");"
        "DROP INDEX \"StrIdx.BySourceString\";"
        "DELETE FROM \"Hide\" WHERE \"PropertyName\" <> '?.Font.Name';");
    Restart();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(RowCount(HiLightTable()), 0) << "defaults only come with a new table";
    EXPECT_EQ(Column(HideTable(), "PropertyName"), Strings{"?.Font.Name"}) << "a user's hide list stays as it is";
    // "quickreport" counts as the existing QuickReport group, so only the missing VCL-Basics is
    // added back.
    EXPECT_EQ(Column(ModGrpsTable(), "GroupName"), (Strings{"VCL-Basics", "quickreport"}));
    // 8 default file rows plus 4 for the re-added VCL-Basics give 12.
    EXPECT_EQ(RowCount(ModGrps2Table()), 12) << "the old group's files stay, the new one gets its own";
    // The "TrnsHist.langid" index counts as present, so no second LangId index is created.
    EXPECT_EQ(Store().IndexNames("TrnsHist").size(), 3u) << "langid counts as LangId";
    EXPECT_EQ(Store().IndexNames("StrIdx"), Strings{"BySourceString"});
}

TEST_P(TdatCommonTest, FailedStepIsReportedAndTheCheckGoesOn) {
    // tblIni exists with the wrong column, so its step fails with a message naming Path. Hide was
    // dropped, and coming back with 19 rows shows the check went on.
    Sql("DROP TABLE \"tblIni\"; DROP TABLE \"Hide\"; CREATE TABLE \"tblIni\" (\"Other\" TEXT);");
    Restart();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Path"), std::string::npos) << errors[0];
    EXPECT_EQ(RowCount(HideTable()), 19) << "checked after tblIni";
}

// With no alias, the database goes under XDG_DATA_HOME/localizer/DB/ZRTrans.DB, and the directory
// and the database file are created.
TEST(TdatCommon, UsesTheConfiguredDirectoryOrCreatesTheDefaultOne) {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    ::setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
    {
        TdatCommon common;
        EXPECT_EQ(common.DatabaseDirectory(), dir.File("data") + "/localizer/DB/ZRTrans.DB");
        EXPECT_TRUE(std::filesystem::exists(common.DatabaseDirectory() + "/" + kDatabaseFileName));
    }
    // A configured directory that does not exist is not created, and opening throws with SQLite's
    // message.
    WriteAlias(kDatabaseAlias, dir.File("missing/ZRTrans.DB"));
    try {
        TdatCommon common;
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Message(), "Cannot open database \"" + dir.File("missing/ZRTrans.DB") + "/" + kDatabaseFileName +
                                   "\": unable to open database file");
    }
    ::unsetenv("XDG_DATA_HOME");
}

INSTANTIATE_TEST_SUITE_P(Stores, TdatCommonTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

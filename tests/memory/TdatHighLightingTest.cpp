/*
 * Checks how TdatHighLighting decides whether a property path is highlighted or hidden, by
 * matching the path against pattern rows in two tables. Each test runs once per store kind. The
 * first two tests check the default lists of a new database. The rest use AddPattern to write rows
 * straight into a table. They then check that later lookups see the new rows, that a reload keeps
 * them, and that a HiddenNow snapshot keeps the answers it had when taken.
 */
#include "memory/TdatHighLighting.h"

#include <gtest/gtest.h>

#include <string>

#include "MemoryTestSupport.h"

namespace localizer {
namespace {

class TdatHighLightingTest : public testing::DatabaseTest {
protected:
    // Appends one row with only PropertyName set, writing the table directly rather than through
    // TdatHighLighting. A changed answer afterwards therefore shows the lookups read the table.
    void AddPattern(const TTableDef& table, const std::string& pattern) {
        TZRTable rows(common->Database(), table);
        rows.Open();
        rows.Append();
        rows.FieldByName("PropertyName").SetAsString(pattern);
        rows.Post();
    }

    // Built on the fixture's common database, so it reads the same tables that AddPattern writes
    // to.
    TdatHighLighting highLighting{*common};
};

TEST_P(TdatHighLightingTest, MatchesTheDefaultListsOfANewDatabase) {
    EXPECT_TRUE(highLighting.IsHighlighted("Button1.Caption"));
    // Indexed paths match too. The same object component, Button1, is highlighted for Caption
    // below but not for Name.
    EXPECT_TRUE(highLighting.IsHighlighted("ListView1.Columns[2].Caption"));
    EXPECT_TRUE(highLighting.IsHighlighted("TSaveDialog.Filter"));
    EXPECT_FALSE(highLighting.IsHighlighted("Button1.Name"));
    EXPECT_TRUE(highLighting.IsHidden("Query1.SQL.Strings"));
    EXPECT_TRUE(highLighting.IsHidden("Label1.Font.Name"));
    EXPECT_FALSE(highLighting.IsHidden("Button1.Caption"));
}

TEST_P(TdatHighLightingTest, ANewDatabaseHidesTheNamesTheProgramLooksUp) {
    // The hidden paths cover nested and indexed forms, and any index number. The second loop lists
    // neighbouring properties that must stay visible, such as Options of the same IndexDefs item.
    for (const char* path : {"DBEdit1.DataField", "Table1.TableName", "Table1.IndexName", "Table1.IndexFieldNames",
                             "Table1.IndexDefs[0].Name", "Table1.IndexDefs[1].Fields", "CustName.LookupKeyFields",
                             "CustName.LookupResultField", "Query1.ParamData[0].Name", "ClientDataSet1.Params[2].Name",
                             "Query1.SQL.Strings[3]", "Table1.MasterFields", "Field1.FieldName"})
        EXPECT_TRUE(highLighting.IsHidden(path)) << path;
    for (const char* path : {"DBGrid1.Columns[0].Title.Caption", "Field1.DisplayLabel", "Table1.IndexDefs[0].Options"})
        EXPECT_FALSE(highLighting.IsHidden(path)) << path;
}

TEST_P(TdatHighLightingTest, ReadsThePatternsAnewAndSkipsEmptyOnes) {
    EXPECT_FALSE(highLighting.IsHighlighted("Edit1.Text"));
    // The empty pattern must be passed over: it may neither stop later rows from matching nor make
    // the empty path match.
    AddPattern(HiLightTable(), "");
    AddPattern(HiLightTable(), "?.Text");
    EXPECT_TRUE(highLighting.IsHighlighted("Edit1.Text"));
    EXPECT_FALSE(highLighting.IsHighlighted(""));
    // The added rows must still apply after a reload. The lowercase path below also shows that
    // matching ignores case.
    highLighting.BeforeLanguageReload();
    highLighting.AfterLanguageReload();
    EXPECT_TRUE(highLighting.IsHighlighted("edit1.text"));
}

// The hide list read once answers as IsHidden did when it was read, whatever is added later.
TEST_P(TdatHighLightingTest, TheHideListReadOnceAnswersAsTheListDidThen) {
    AddPattern(HideTable(), "?.Hint");
    // A callable snapshot taken while only "?.Hint" has been added.
    const auto hidden = highLighting.HiddenNow();
    AddPattern(HideTable(), "?.Caption");
    for (const char* path : {"Query1.SQL.Strings[3]", "Button1.Hint", "button1.hint", "Button1.Caption", "DBEdit1.DataField",
                             "Field1.DisplayLabel", ""}) {
        // Only Button1.Caption may differ, because its pattern came after the snapshot. Every
        // other path, the lowercase and empty ones included, must answer as the live IsHidden
        // does.
        const bool addedLater = std::string(path) == "Button1.Caption";
        EXPECT_EQ(hidden(path), highLighting.IsHidden(path) && !addedLater) << path;
    }
    EXPECT_TRUE(hidden("Button1.Hint"));
    EXPECT_TRUE(highLighting.IsHidden("Button1.Caption"));
}

// Instantiates every TEST_P of the suite once per StoreKind, with the instances named "SQLite" and
// "PostgreSQL".
INSTANTIATE_TEST_SUITE_P(Stores, TdatHighLightingTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

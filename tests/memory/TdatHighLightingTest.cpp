#include "memory/TdatHighLighting.h"

#include <gtest/gtest.h>

#include "MemoryTestSupport.h"

namespace localizer {
namespace {

class TdatHighLightingTest : public testing::DatabaseTest {
protected:
    void AddPattern(const TTableDef& table, const std::string& pattern) {
        TZRTable rows(common->Database(), table);
        rows.Open();
        rows.Append();
        rows.FieldByName("PropertyName").SetAsString(pattern);
        rows.Post();
    }

    TdatHighLighting highLighting{*common};
};

TEST_P(TdatHighLightingTest, MatchesTheDefaultListsOfANewDatabase) {
    EXPECT_TRUE(highLighting.IsHighlighted("Button1.Caption"));
    EXPECT_TRUE(highLighting.IsHighlighted("ListView1.Columns[2].Caption"));
    EXPECT_TRUE(highLighting.IsHighlighted("TSaveDialog.Filter"));
    EXPECT_FALSE(highLighting.IsHighlighted("Button1.Name"));
    EXPECT_TRUE(highLighting.IsHidden("Query1.SQL.Strings"));
    EXPECT_TRUE(highLighting.IsHidden("Label1.Font.Name"));
    EXPECT_FALSE(highLighting.IsHidden("Button1.Caption"));
}

TEST_P(TdatHighLightingTest, ReadsThePatternsAnewAndSkipsEmptyOnes) {
    EXPECT_FALSE(highLighting.IsHighlighted("Edit1.Text"));
    AddPattern(HiLightTable(), "");
    AddPattern(HiLightTable(), "?.Text");
    EXPECT_TRUE(highLighting.IsHighlighted("Edit1.Text"));
    EXPECT_FALSE(highLighting.IsHighlighted(""));
    highLighting.BeforeLanguageReload();
    highLighting.AfterLanguageReload();
    EXPECT_TRUE(highLighting.IsHighlighted("edit1.text"));
}

INSTANTIATE_TEST_SUITE_P(Stores, TdatHighLightingTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

// The memory's lookups read index ranges; none scans or sorts a whole table, and the read of the
// whole memory walks indexes without a sort.
#include <gtest/gtest.h>

#include "env/Application.h"
#include "memory/TSqliteConnection.h"
#include "memory/TdatTranslationHistory.h"
#include "MemoryTestSupport.h"

namespace localizer {
namespace {

TEST(QueryPlan, TranslationMemoryLookupsUseIndexes) {
    testing::DatabaseFixture database;
    TheApplication().OnHint = [](const std::string&) {};
    TdatTranslationHistory history(*database.common);
    for (int i = 0; i < 200; ++i) {
        history.AddTranslation("Source " + std::to_string(i), "Quelle " + std::to_string(i), 0x0407);
        history.AddTranslation("Source " + std::to_string(i), "Quelle", 0x0807);
        history.StoreResStrTranslation("SName" + std::to_string(i), 0x0407, "Name");
    }
    std::vector<std::string> list;
    history.GetTranslations("source 7", 0x0C07, list);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(history.HasResStrTranslation("SName7", 0x0407));
    EXPECT_EQ(history.GetResStrTranslation("SName8", 0x0407), "Name");
    EXPECT_FALSE(history.FindStrID("Source 9").empty());
    history.RefreshTables(true);
    TheApplication().OnHint = nullptr;

    auto& store = dynamic_cast<TSqliteConnection&>(database.common->Database().Store());
    int sources = 0;
    store.ForEachTranslatedSource([&](const std::string&, const std::vector<TMemoryTranslation>&) { ++sources; });
    EXPECT_EQ(sources, 400);
    int checked = 0;
    for (const std::string& sql : store.StatementTexts()) {
        if (sql.find("SELECT ") != 0 ||
            (sql.find("\"StrIdx\"") == std::string::npos && sql.find("\"TrnsHist\"") == std::string::npos))
            continue;
        ++checked;
        const bool keyed = sql.find(" WHERE ") != std::string::npos && sql.find(" WHERE rowid") == std::string::npos;
        for (const std::string& step : store.QueryPlan(sql)) {
            if (keyed) {
                const bool allowed = step.rfind("SEARCH", 0) == 0 || step == "SCAN CONSTANT ROW" ||
                                     step.rfind("SCALAR SUBQUERY", 0) == 0 || step == "USE TEMP B-TREE FOR ORDER BY";
                EXPECT_TRUE(allowed) << sql << "\n" << step;
            } else {
                EXPECT_NE(step.find("USING"), std::string::npos) << sql << "\n" << step;
                EXPECT_EQ(step.find("TEMP B-TREE"), std::string::npos) << sql << "\n" << step;
            }
        }
    }
    EXPECT_GE(checked, 5);
}

}  // namespace
}  // namespace localizer

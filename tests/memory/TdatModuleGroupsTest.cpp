/*
 * Checks that TdatModuleGroups::GetGroupFiles replaces a list with one group's file entries in
 * table order, compares group identifiers ignoring case, and gives an empty list for an unknown
 * group.
 */
#include "memory/TdatModuleGroups.h"

#include <gtest/gtest.h>

#include "env/AnsiCase.h"

#include "MemoryTestSupport.h"

namespace localizer {
namespace {

using Strings = std::vector<std::string>;

TEST(TdatModuleGroups, ListsTheEntriesOfAGroupInTableOrder) {
    testing::DatabaseFixture database;
    TdatModuleGroups groups(*database.common);
    // The "stale" entry shows that the list is replaced, not appended to.
    Strings list{"stale"};
    groups.GetGroupFiles("vcl-basics", list);
    EXPECT_EQ(list, (Strings{"%CommonDelphiLibDir%\\buttons.res", "%CommonDelphiLibDir%\\controls.res",
                             "%CommonDelphiLibDir%\\extdlgs.res", "%CommonDelphiLibDir%\\filectrl.res"}));

    // Group identifiers are compared ignoring case; rows of other groups are passed over.
    TZRTable files(database.common->Database(), ModGrps2Table());
    files.Open();
    groups.GetGroupFiles("QuickReport", list);
    ASSERT_EQ(list.size(), 4u);
    // Finds the row of QuickReport's first file to learn the group identifier exactly as stored,
    // without assuming its case.
    files.Locate({"File"}, {list[0]}, false);
    const std::string id = files.FieldByName("GroupId").AsString();
    files.Append();
    // The new row's identifier is lowercased, so only a comparison that ignores case counts it for
    // "QUICKREPORT": 4 + 1 = 5 entries.
    files.FieldByName("GroupId").SetAsString(AnsiLowerCase(id));
    files.FieldByName("File").SetAsString("<VCL-Basics>");
    files.Post();
    groups.GetGroupFiles("QUICKREPORT", list);
    EXPECT_EQ(list.size(), 5u);

    groups.GetGroupFiles("No such group", list);
    EXPECT_EQ(list, Strings{});
}

}  // namespace
}  // namespace localizer

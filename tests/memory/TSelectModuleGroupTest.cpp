#include "memory/TSelectModuleGroup.h"

#include <gtest/gtest.h>

#include "memory/EDatabaseError.h"
#include "MemoryTestSupport.h"

namespace localizer {
namespace {

TEST(TSelectModuleGroup, NamesTheGroupOfTheCurrentRow) {
    testing::DatabaseFixture database;
    TSelectModuleGroup dialog(*database.common);
    EXPECT_EQ(dialog.GetSelectedGroupName(), "QuickReport");
    dialog.Groups().Next();
    EXPECT_EQ(dialog.GetSelectedGroupName(), "VCL-Basics");
    EXPECT_THROW(dialog.Groups().Append(), EDatabaseError);

    TZRTable groups(database.common->Database(), ModGrpsTable());
    groups.Open();
    while (!groups.IsEmpty()) groups.Delete();
    dialog.Groups().Refresh();
    EXPECT_EQ(dialog.GetSelectedGroupName(), "");
}

}  // namespace
}  // namespace localizer

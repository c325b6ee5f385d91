/*
 * Tests TdatConfig, an editing session over module groups (tblModGrps), the files of the current
 * group (tblModGrps2), and the highlight and hide pattern tables. OpenConfig starts the session.
 * Other readers see changes at once, and CommitConfig keeps them while CancelConfig undoes the
 * whole session. NewGroup appends a group row with a generated GroupId, and leaving that row posts
 * it.
 */
#include "memory/TdatConfig.h"

#include <gtest/gtest.h>

#include "memory/EDatabaseError.h"
#include "memory/TdatModuleGroups.h"
#include "MemoryTestSupport.h"

namespace localizer {
namespace {

using Strings = std::vector<std::string>;

class TdatConfigTest : public testing::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        config.OpenConfig();
    }

    // Appends a file to the detail rows of the current group, even while that group is still being
    // inserted.
    void AddFile(const std::string& file) {
        config.tblModGrps2.Append();
        config.tblModGrps2.FieldByName("File").SetAsString(file);
        config.tblModGrps2.Post();
    }
    void NewGroup(const std::string& name) {
        config.NewGroup();
        config.tblModGrps.FieldByName("GroupName").SetAsString(name);
    }
    // Reads a group's files through a separate TdatModuleGroups, which finds "reports" as well as
    // "Reports".
    Strings GroupFiles(const std::string& name) {
        Strings list;
        TdatModuleGroups(*common).GetGroupFiles(name, list);
        return list;
    }

    TdatConfig config{*common};
};

TEST_P(TdatConfigTest, NewGroupWithItsFilesBecomesPermanentOnCommit) {
    NewGroup("Reports");
    EXPECT_EQ(config.tblModGrps.FieldByName("GroupId").AsString().size(), 39u);
    config.tblModGrps.FieldByName("Remarks").SetAsString("report forms");
    AddFile("%CommonDelphiLibDir%\\rep.dfm");  // while the group is still being inserted
    AddFile("<VCL-Basics>");
    EXPECT_EQ(config.tblModGrps2.RecordCount(), 2);
    // VCL-Basics has 4 default files, so the detail now shows 4 rows.
    config.tblModGrps.Locate({"GroupName"}, {std::string("VCL-Basics")}, false);  // posts the group
    EXPECT_EQ(GroupFiles("reports"), (Strings{"%CommonDelphiLibDir%\\rep.dfm", "<VCL-Basics>"}));
    EXPECT_EQ(config.tblModGrps2.RecordCount(), 4) << "the files of the current group";
    config.CommitConfig();
    config.CancelConfig();  // after a commit: nothing to undo
    EXPECT_EQ(GroupFiles("Reports").size(), 2u);
}

TEST_P(TdatConfigTest, CancelUndoesEveryChangeOfTheSession) {
    NewGroup("Reports");
    AddFile("a.dfm");
    config.tblModGrps.Locate({"GroupName"}, {std::string("QuickReport")}, false);
    config.ModifyGroup();
    config.tblModGrps.FieldByName("GroupName").SetAsString("QR");
    config.tblModGrps.Locate({"GroupName"}, {std::string("VCL-Basics")}, false);  // posts
    config.DeleteGroup();
    config.tblHiLight.First();
    config.tblHiLight.Delete();
    EXPECT_EQ(Column(ModGrpsTable(), "GroupName"), (Strings{"QR", "Reports"})) << "others see it at once";
    // 8 default file rows plus "a.dfm" give 9.
    EXPECT_EQ(RowCount(ModGrps2Table()), 9) << "a deleted group's files stay";
    config.CancelConfig();
    EXPECT_EQ(Column(ModGrpsTable(), "GroupName"), (Strings{"QuickReport", "VCL-Basics"}));
    // Cancel removes "a.dfm", restores the group names and VCL-Basics, and puts back the deleted
    // highlight row.
    EXPECT_EQ(RowCount(ModGrps2Table()), 8);
    EXPECT_EQ(RowCount(HiLightTable()), 5);
    EXPECT_EQ(GroupFiles("VCL-Basics").size(), 4u);
}

TEST_P(TdatConfigTest, PendingEntriesArePostedOnCommit) {
    // Neither the highlight row nor the new group is posted, so CommitConfig must post both first:
    // 5+1 highlights and 2+1 groups.
    config.tblHiLight.Append();
    config.tblHiLight.FieldByName("PropertyName").SetAsString("?.Text");
    NewGroup("Typed last");
    config.CommitConfig();
    EXPECT_EQ(RowCount(HiLightTable()), 6);
    EXPECT_EQ(RowCount(ModGrpsTable()), 3);
}

TEST_P(TdatConfigTest, NewGroupWithoutNameIsRefused) {
    config.NewGroup();
    config.tblModGrps.FieldByName("Remarks").SetAsString("no name");
    try {
        // A second NewGroup tries to post the pending group, which has no GroupName.
        config.NewGroup();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'GroupName' must have a value");
    }
    config.CancelConfig();
    EXPECT_EQ(RowCount(ModGrpsTable()), 2);
}

TEST_P(TdatConfigTest, DefaultsAddOnlyWhatIsMissing) {
    // Deletes every highlight row.
    for (config.tblHiLight.First(); !config.tblHiLight.IsEmpty();) config.tblHiLight.Delete();
    config.tblHiLight.Append();
    config.tblHiLight.FieldByName("PropertyName").SetAsString("?.caption");
    config.tblHiLight.Post();
    // "?.caption" counts as "?.Caption", so only the 4 other defaults are added. Calling again
    // adds nothing, and Hide already holds all 19.
    config.AddDefaultHighlightPatterns();
    EXPECT_EQ(config.tblHiLight.RecordCount(), 5);
    config.AddDefaultHighlightPatterns();
    config.AddDefaultHidePatterns();
    EXPECT_EQ(config.tblHiLight.RecordCount(), 5);
    EXPECT_EQ(config.tblHide.RecordCount(), 19);
}

INSTANTIATE_TEST_SUITE_P(Stores, TdatConfigTest, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

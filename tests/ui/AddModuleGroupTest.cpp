/*
 * Tests AddModuleGroup with groups stored in the shared database, each listing file masks and
 * other groups named in angle brackets. Adding a group adds the files matched by every group it
 * reaches, each group expanded once.
 */
#include "ui/mainwindow/AddModuleGroup.h"

#include <filesystem>
#include <fstream>

#include "MainWindowFixture.h"
#include "ModuleGroupRows.h"
#include "model/project/TProjectData.h"

namespace localizer::testing {
namespace {

class AddModuleGroupTest : public MainWindowFixture {
protected:
    void Group(const std::string& id, const std::string& name, std::initializer_list<std::string> files) {
        AddModuleGroupRows(data->Common.Database(), id, name, files);
    }
};

// Reports names Resources, which names Reports and itself; the call must finish and add each match
// once.
TEST_F(AddModuleGroupTest, AddsMatchingFilesAndExpandsEachGroupOnceEvenInACycle) {
    const std::string shared = registry.Dir().File("shared");
    std::filesystem::create_directories(shared);
    // The files are created empty first; the two form files are then overwritten with a real form
    // so they can be opened as modules.
    for (const char* name : {"Report.dfm", "Preview.DFM", "Strings.res", "notes.txt"}) std::ofstream(shared + "/" + name);
    std::filesystem::copy(InProject("AboutDlg.dfm"), shared + "/Report.dfm", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(InProject("AboutDlg.dfm"), shared + "/Preview.DFM", std::filesystem::copy_options::overwrite_existing);
    Group("A", "Reports", {shared + "/*.dfm", "<Resources>"});
    Group("B", "Resources", {shared + "/*.res", "<Reports>", "<Resources>"});
    Open();
    const size_t modules = window->Project().Modules().size();
    // The group is named in lower case and is still found; exactly the two forms are added as
    // modules.
    AddModuleGroup(window->Project(), data->ModuleGroups, "reports");
    EXPECT_EQ(window->Project().Modules().size(), modules + 2);
    EXPECT_TRUE(window->Project().FindModule("Preview.DFM"));
    // The .res file reached through Resources is added to the custom resources; notes.txt matches
    // no mask.
    EXPECT_TRUE(window->Project().CustomResources.Find(shared + "/Strings.res"));
}

}  // namespace
}  // namespace localizer::testing

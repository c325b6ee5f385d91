/*
 * Tests the module group picker. One test checks the dialog alone, which shows the groups from the
 * common database read-only. The other checks the main window's add-module-group command, which
 * expands the chosen group's file masks and nested group references into project modules and
 * custom resources.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QPushButton>

#include <filesystem>
#include <fstream>

#include "MainWindowFixture.h"
#include "ModuleGroupRows.h"
#include "ui/app/InstallDatabaseWindows.h"
#include "ui/dialogs/TSelectModuleGroupForm.h"
#include "ui/grids/TDBGrid.h"

namespace localizer::testing {
namespace {

class TSelectModuleGroupFormTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Wires the database-backed dialogs into the window so its actions can open them.
        InstallDatabaseWindows(*window, *data);
    }
    void Group(const std::string& id, const std::string& name, std::initializer_list<std::string> files) {
        // Writes a group and its file rows straight into the common database; the remarks are
        // derived from the name, so the tests can check the second column.
        AddModuleGroupRows(data->Common.Database(), id, name, files, "remarks of " + name);
    }
    // A dialog handler that picks the group's row in the grid and confirms the way given.
    static std::function<bool(QDialog&)> Choose(const QString& group, bool doubleClick) {
        // Scans column 0 for the group name, makes column 1 of that row current and confirms by
        // double-click or by OK; if no row matches, nothing is confirmed and the handler reports
        // false.
        return [group, doubleClick](QDialog& dialog) {
            auto& form = dynamic_cast<TSelectModuleGroupForm&>(dialog);
            TDBGrid& grid = form.dbgGroups();
            for (int row = 0; row < grid.model()->rowCount(); ++row)
                if (grid.model()->index(row, 0).data().toString() == group) {
                    grid.setCurrentIndex(grid.model()->index(row, 1));
                    if (doubleClick) emit grid.doubleClicked(grid.currentIndex());
                    else form.btnOK()->click();
                }
            return form.result() == QDialog::Accepted;
        };
    }
};

TEST_F(TSelectModuleGroupFormTest, ShowsTheGroupsReadOnlyWithTheirTitles) {
    Group("G1", "Reports", {});
    TSelectModuleGroupForm form(data->Common);
    EXPECT_EQ(form.windowTitle(), "Select Module Group");
    QAbstractItemModel& model = *form.dbgGroups().model();
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Group Name");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Remarks");
    // The row is searched by name rather than assumed to be first.
    int reports = -1;
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data().toString() == "Reports") reports = row;
    ASSERT_GE(reports, 0);
    EXPECT_EQ(model.index(reports, 1).data().toString(), "remarks of Reports");
    EXPECT_FALSE(model.flags(model.index(reports, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(form.GetSelectedGroupName().empty()) << "the first group is current";
}

TEST_F(TSelectModuleGroupFormTest, AddModuleGroupAddsANestedGroupOnceStopsAtAGroupNamingItselfAndCancelAddsNothing) {
    // A shared folder outside the project, holding one form and one empty resource file.
    const std::string shared = registry.Dir().File("shared");
    std::filesystem::create_directories(shared);
    std::filesystem::copy(InProject("AboutDlg.dfm"), shared + "/Report.dfm");
    std::ofstream(shared + "/Strings.res") << "";
    // Reports names itself, and Everything names Reports and itself; the expansion must stop at
    // these references and still add the shared form once.
    Group("A", "Reports", {shared + "/*.dfm", "<Reports>"});
    Group("B", "Everything", {"<Reports>", shared + "/*.res", "<Everything>"});
    Open();
    const size_t modules = window->Project().Modules().size();
    // No handler is queued, so the dialog is cancelled and nothing is added.
    window->Action("AddModuleGroupAction")->trigger();  // cancelled
    EXPECT_EQ(window->Project().Modules().size(), modules);
    // Both confirmation routes are tried; the second adds nothing new, so the count stays one
    // above the start, showing that a module already present is not added again.
    for (bool doubleClick : {false, true}) {
        questions.DialogHandlers.push_back(Choose("Everything", doubleClick));
        window->Action("AddModuleGroupAction")->trigger();
        EXPECT_EQ(window->Project().Modules().size(), modules + 1) << doubleClick;
        EXPECT_TRUE(window->Project().FindModule(shared + "/Report.dfm"));
        EXPECT_TRUE(window->Project().CustomResources.Find(shared + "/Strings.res"));
    }
    // Three dialogs: the cancelled one and one per confirmation route.
    EXPECT_EQ(questions.Dialogs, std::vector<QString>(3, "SelectModuleGroupForm"));
}

}  // namespace
}  // namespace localizer::testing

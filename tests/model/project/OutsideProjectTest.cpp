/*
 * Checks how a project whose sources reach outside its own folder is bounded. IsOutsideProject
 * classifies single paths against the project file. OutsideProjectFiles lists the forms, resources
 * and output directory that lie outside that folder. A full open, generate and save cycle then
 * shows which files appear in the outside folders. The fixture copies the "outside" test data into
 * a temporary directory and puts back, on destruction, the working directory it saw when
 * constructed.
 */
#include "model/project/OutsideProject.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "env/FileNames.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLanguages.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;

using testing::kGerman;

// A project whose uses clause, settings and options reach into the folders around it.
class OutsideProjectTest : public ::testing::Test {
protected:
    // The working directory is captured before anything else runs, so the destructor can restore
    // it whatever a test does to it.
    OutsideProjectTest() : previousDirectory_(fs::current_path()) {
        // Copies the whole data tree recursively, including work/App and its sibling folders, so
        // each test starts from unmodified files.
        fs::copy(fs::path(LOCALIZER_TEST_DATA) / "outside", dir_.Path(), fs::copy_options::recursive);
    }
    ~OutsideProjectTest() override { fs::current_path(previousDirectory_); }

    std::string File(const std::string& name) const { return dir_.File(name); }
    // Every file below the folder, relative to it.
    std::vector<std::string> FilesBelow(const std::string& folder) const {
        std::vector<std::string> files;
        // Paths are made relative to the folder and then sorted, because the iteration order of a
        // directory walk is unspecified and would otherwise make the comparisons flaky.
        for (const auto& entry : fs::recursive_directory_iterator(File(folder)))
            if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), File(folder)).string());
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path previousDirectory_;
    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
};

TEST_F(OutsideProjectTest, OneFunctionTellsThePathsThatLeaveTheProjectsFolder) {
    // The link makes work/App/Linked point at the sibling secret folder. The Linked cases
    // therefore check that a path inside the project folder by name, but leaving it through a
    // symbolic link, counts as outside.
    fs::create_directory_symlink(File("secret"), File("work/App/Linked"));
    const std::string project = File("work/App/App.dpr");
    const struct {
        std::string path;
        bool outside;
    } cases[] = {
        {"Main.dfm", false},
        {"Sub\\Form.dfm", false},
        {"Sub\\..\\Main.dfm", false},
        {".", false},
        {File("work/App/Main.dfm"), false},
        {File("work/App/Sub/../Main.dfm"), false},
        {"..\\Shared\\Shared.dfm", true},
        {"..\\..\\..\\x\\Evil.pas", true},
        {"..\\App\\Main.dfm", false},
        {"..\\AppOther\\Main.dfm", true},
        {"/etc/passwd", true},
        {File("x/Evil.dfm"), true},
        {"Linked\\secret.res", true},
        {"Linked\\..\\Main.dfm", true},
    };
    // Relative paths with backslashes resolve against work/App. For example, "..\\App\\Main.dfm"
    // climbs out and back in and stays inside, while "..\\AppOther" shares the prefix App but
    // names another folder and is outside.
    for (const auto& test : cases) EXPECT_EQ(IsOutsideProject(project, test.path), test.outside) << test.path;
}

TEST_F(OutsideProjectTest, TheProjectListsItsFormsResourcesAndOutputOutsideItsFolder) {
    TProjectData project;
    project.Open(File("work/App/App.dpr"), true);
    // Opening the German language loads the module translations. The expected list then ends with
    // the output directory, the project folder plus ../bin, which lies outside.
    TLanguageSession(project).Open(kGerman, TLanguageAccess::laRead, TModuleLoading::mlAll);
    EXPECT_EQ(OutsideProjectFiles(project, kGerman),
              (std::vector<std::string>{File("work/Shared/Shared.DFM"), File("x/Evil.DFM"), "..\\Listed\\Listed.DFM",
                                        "..\\..\\secret\\secret.res", File("work/App/../bin")}));
    // With language 0 there is no output directory, which leaves the four forms and resources.
    EXPECT_EQ(OutsideProjectFiles(project, 0).size(), 4u) << "no language, no output directory";
}

// Outside its folder the project gets its translations, generated forms and library; reading and
// generating leave nothing else there.
TEST_F(OutsideProjectTest, OutsideItsFolderOnlyTheToolsOwnFilesAreWritten) {
    const std::vector<std::string> shared = FilesBelow("work/Shared");
    TProjectData project;
    project.Open(File("work/App/App.dpr"), true);
    TLanguageSession session(project);
    session.Open(kGerman, TLanguageAccess::laEdit, TModuleLoading::mlAll);
    // Generating writes the German forms and saving writes the translations. The listings below
    // show that each outside form gets exactly its three DEU files, and that the linked secret
    // folder gains nothing.
    project.GenerateLanguage(kGerman);
    session.Save();
    EXPECT_EQ(FilesBelow("work/Shared"), (std::vector<std::string>{"DEU/Shared.DFM", "DEU/Shared.TRD", "DEU/Shared.t5f", "Shared.dfm"}));
    EXPECT_EQ(FilesBelow("x"), (std::vector<std::string>{"DEU/Evil.DFM", "DEU/Evil.TRD", "DEU/Evil.t5f", "Evil.dfm"}));
    EXPECT_EQ(FilesBelow("secret"), std::vector<std::string>{"secret.res"});
    EXPECT_TRUE(fs::exists(File("work/App/Main.TMP"))) << "inside, the form text stays beside the form";
}

}  // namespace
}  // namespace localizer

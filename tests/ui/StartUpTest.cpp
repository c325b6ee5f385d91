#include "ui/app/StartUp.h"

#include <QLineEdit>

#include <filesystem>

#include "MainWindowFixture.h"
#include "memory/DatabaseLocation.h"
#include "ui/dialogs/TfrmTranslatorConfiguration.h"

namespace localizer::testing {
namespace {

TEST(StartUpTest, AFirstStartAsksForTheDatabaseBeforeCreatingItThenOpensTheProject) {
    ScopedRegistry registry;
    ScriptedQuestions questions;
    const std::string chosen = registry.Dir().File("shared");
    const std::string database = chosen + "/ZRTrans.DB";
    std::filesystem::copy(LOCALIZER_SOURCE_DIR "/examples/DemoApp", registry.Dir().File("DemoApp"),
                          std::filesystem::copy_options::recursive);
    questions.DialogHandlers = {[&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "frmTranslatorConfiguration");
        EXPECT_FALSE(std::filesystem::exists(database)) << "the data modules come after the dialog";
        auto& configuration = static_cast<TfrmTranslatorConfiguration&>(dialog);
        configuration.ctlDatabaseDirectory->setText(QString::fromStdString(chosen));
        configuration.btnOKClick();
        return true;
    }};
    TRunningProgram program = StartLocalizer(registry.Dir().File("DemoApp/DemoApp.dpr"));
    ASSERT_TRUE(program.Window);
    EXPECT_EQ(questions.Dialogs.size(), 1u);
    EXPECT_EQ(ReadAliasPath(kDatabaseAlias), database);
    EXPECT_TRUE(std::filesystem::exists(database + "/" + kDatabaseFileName));
    EXPECT_TRUE(program.Window->isVisible());
    EXPECT_EQ(program.Window->windowTitle(), "vorlane Translator for Delphi - DemoApp");
}

TEST(StartUpTest, AConfiguredDatabaseStartsWithoutTheDialog) {
    ScopedRegistry registry;
    ScriptedQuestions questions;
    std::filesystem::create_directories(registry.Dir().File("db/ZRTrans.DB"));
    WriteAlias(kDatabaseAlias, registry.Dir().File("db/ZRTrans.DB"));
    TRunningProgram program = StartLocalizer("");
    ASSERT_TRUE(program.Window);
    EXPECT_TRUE(questions.Dialogs.empty());
    EXPECT_TRUE(program.Window->Project().FileName().empty());
    EXPECT_FALSE(program.Window->Action("SaveProjectAction")->isEnabled());
}

}  // namespace
}  // namespace localizer::testing

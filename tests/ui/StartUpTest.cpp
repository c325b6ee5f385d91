#include "ui/app/StartUp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

#include "MainWindowFixture.h"
#include "env/TRegistry.h"
#include "memory/DatabaseLocation.h"
#include "memory/TPostgresConnection.h"
#include "tests/memory/TestStores.h"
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

// A connection string libpq cannot read might hide a password: it is refused, never stored.
TEST(StartUpTest, AnUnreadableServerConnectionIsRefusedAndNotStored) {
    ScopedRegistry registry;
    ScriptedQuestions questions;
    const std::string chosen = registry.Dir().File("shared");
    questions.DialogHandlers = {[&](QDialog& dialog) {
        auto& configuration = static_cast<TfrmTranslatorConfiguration&>(dialog);
        configuration.rbServer->setChecked(true);
        configuration.ctlConnection->setText("postgresql://translator:S3cret@host/db?sslmode=disable&bogus=1");
        configuration.findChild<QPushButton*>("btnOK")->click();
        EXPECT_EQ(questions.LastMessage().toStdString(),
                  "Invalid database connection: invalid URI query parameter: \"bogus\"");
        configuration.rbLocalDirectory->setChecked(true);
        configuration.ctlDatabaseDirectory->setText(QString::fromStdString(chosen));
        configuration.btnOKClick();
        return true;
    }};
    TRunningProgram program = StartLocalizer("");
    ASSERT_TRUE(program.Window);
    EXPECT_EQ(questions.Messages.size(), 1u);
    EXPECT_EQ(ReadDatabaseConnection(), "");
    EXPECT_EQ(ReadAliasPath(kDatabaseAlias), chosen + "/ZRTrans.DB");
    const std::string settings = ReadFile(RegistryFileName(RegistryRoot::CurrentUser));
    EXPECT_EQ(settings.find("S3cret"), std::string::npos) << settings;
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

TEST(StartUpTest, AFirstStartCanChooseADatabaseServer) {
    TestStore server(StoreKind::Postgres);
    if (!server.Available()) GTEST_SKIP() << kNoServer;
    ScopedRegistry registry;
    ScriptedQuestions questions;
    questions.DialogHandlers = {[&](QDialog& dialog) {
        auto& configuration = static_cast<TfrmTranslatorConfiguration&>(dialog);
        EXPECT_TRUE(configuration.rbLocalDirectory->isChecked());
        EXPECT_FALSE(configuration.ctlConnection->isEnabled());
        configuration.rbServer->setChecked(true);
        EXPECT_TRUE(configuration.ctlConnection->isEnabled());
        EXPECT_FALSE(configuration.ctlDatabaseDirectory->isEnabled());
        configuration.ctlConnection->setText(QString::fromStdString(server.DatabaseLocation()));
        configuration.btnTestConnection->click();
        configuration.btnOKClick();
        return true;
    }};
    TRunningProgram program = StartLocalizer("");
    ASSERT_TRUE(program.Window);
    ASSERT_EQ(questions.Messages.size(), 1u);
    EXPECT_TRUE(questions.Messages[0].Text.endsWith("/localizer_test accepted the connection."))
        << questions.Messages[0].Text.toStdString();
    EXPECT_EQ(ReadDatabaseConnection(), server.DatabaseLocation());
    EXPECT_TRUE(TPostgresConnection(server.DatabaseLocation()).TableExists("StrIdx")) << "the program runs on the server";
}

}  // namespace
}  // namespace localizer::testing

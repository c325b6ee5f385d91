#include "memory/TTranslatorConfiguration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "memory/DatabaseLocation.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

class FakeView : public ITranslatorConfigurationView {
public:
    std::string DatabaseDirectory() const override { return directory; }
    void SetDatabaseDirectory(const std::string& text) override { directory = text; }
    std::string NetDir() const override { return netDir; }
    void SetNetDir(const std::string& text) override { netDir = text; }
    void ShowError(const std::string& message) override { errors.push_back(message); }
    void Close() override { closed = true; }

    std::string directory, netDir;
    std::vector<std::string> errors;
    bool closed = false;
};

TEST(TTranslatorConfiguration, ShowsTheConfiguredOrDefaultDirectories) {
    testing::ScopedRegistry registry;
    ::setenv("XDG_DATA_HOME", "/data", 1);
    FakeView first;
    TTranslatorConfiguration initial(first);
    EXPECT_EQ(first.directory, "/data/localizer/DB");
    EXPECT_EQ(first.netDir, "c:\\");
    ::unsetenv("XDG_DATA_HOME");

    WriteAlias(kDatabaseAlias, "/srv/dict/ZRTrans.DB");
    WriteNetDir("/srv/net");
    FakeView view;
    TTranslatorConfiguration configured(view);
    EXPECT_EQ(view.directory, "/srv/dict");
    EXPECT_EQ(view.netDir, "/srv/net");
}

TEST(TTranslatorConfiguration, OkCreatesTheDatabaseDirectoryAndStoresTheSettings) {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    FakeView view;
    TTranslatorConfiguration dialog(view);
    view.directory = dir.File("shared/dictionary") + "/";
    view.netDir = "/srv/net";
    dialog.btnOKClick();
    EXPECT_TRUE(view.errors.empty());
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(ReadAliasPath(kDatabaseAlias), dir.File("shared/dictionary") + "/ZRTrans.DB") << "no doubled separator";
    EXPECT_TRUE(std::filesystem::is_directory(ReadAliasPath(kDatabaseAlias)));
    EXPECT_EQ(ReadNetDir(), "/srv/net");
}

TEST(TTranslatorConfiguration, ErrorIsShownAndTheDialogStaysOpen) {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    testing::WriteFile(dir.File("file"), "in the way");
    FakeView view;
    TTranslatorConfiguration dialog(view);
    view.directory = dir.File("file");
    dialog.btnOKClick();
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_NE(view.errors[0].find(dir.File("file") + "/ZRTrans.DB"), std::string::npos) << view.errors[0];
    EXPECT_FALSE(view.closed);
    EXPECT_EQ(ReadAliasPath(kDatabaseAlias), "");
    EXPECT_EQ(TTranslatorConfiguration::DirectoryOfChosenFile("/home/me/db/_"), "/home/me/db");
}

}  // namespace
}  // namespace localizer

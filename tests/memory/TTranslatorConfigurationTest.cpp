/*
 * Checks how TTranslatorConfiguration moves settings between stored configuration and a view. The
 * fake view records every value the presenter sets, every message it shows and whether it was
 * closed. The constructor fills the view from the stored alias, net directory, server flag and
 * connection. btnOKClick either stores a local directory or a server connection and then closes
 * the view, or shows one error and leaves the view open. btnTestConnectionClick only reports on
 * the connection.
 */
#include "memory/TTranslatorConfiguration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "memory/DatabaseLocation.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

// Keeps each value the presenter sets in a public field. ShowConnectionMissing is stored as
// "missing" in the same list as ShowError messages, so a test can compare one vector of errors.
class FakeView : public ITranslatorConfigurationView {
public:
    std::string DatabaseDirectory() const override { return directory; }
    void SetDatabaseDirectory(const std::string& text) override { directory = text; }
    std::string NetDir() const override { return netDir; }
    void SetNetDir(const std::string& text) override { netDir = text; }
    bool UseServer() const override { return server; }
    void SetUseServer(bool value) override { server = value; }
    std::string Connection() const override { return connection; }
    void SetConnection(const std::string& text) override { connection = text; }
    void ShowConnectionMissing() override { errors.push_back("missing"); }
    void ShowConnectionTested(const std::string& name) override { tested.push_back(name); }
    void ShowError(const std::string& message) override { errors.push_back(message); }
    void Close() override { closed = true; }

    // These start as true and "stale", so the first test can see the constructor overwrite them
    // with false and "".
    bool server = true;
    std::string directory, netDir, connection = "stale";
    std::vector<std::string> tested;
    std::vector<std::string> errors;
    bool closed = false;
};

TEST(TTranslatorConfiguration, ShowsTheConfiguredOrDefaultDirectories) {
    testing::ScopedRegistry registry;
    ::setenv("XDG_DATA_HOME", "/data", 1);
    FakeView first;
    TTranslatorConfiguration initial(first);
    EXPECT_EQ(first.directory, "/data/localizer/DB");
    // With no stored net directory, the view gets "c:\\".
    EXPECT_EQ(first.netDir, "c:\\");
    EXPECT_FALSE(first.server);
    EXPECT_EQ(first.connection, "");
    ::unsetenv("XDG_DATA_HOME");

    // The alias names the ZRTrans.DB entry, and the view shows its parent, "/srv/dict".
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
    // A connection stored beforehand shows that OK in local mode clears it.
    WriteDatabaseConnection("host=old");
    view.server = false;
    // The directory does not exist yet, and it ends in a slash, so OK must create it and join
    // "ZRTrans.DB" without a doubled separator.
    view.directory = dir.File("shared/dictionary") + "/";
    view.netDir = "/srv/net";
    dialog.btnOKClick();
    EXPECT_TRUE(view.errors.empty());
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(ReadAliasPath(kDatabaseAlias), dir.File("shared/dictionary") + "/ZRTrans.DB") << "no doubled separator";
    // The alias path itself, ".../ZRTrans.DB", must be a directory.
    EXPECT_TRUE(std::filesystem::is_directory(ReadAliasPath(kDatabaseAlias)));
    EXPECT_EQ(ReadNetDir(), "/srv/net");
    EXPECT_EQ(ReadDatabaseConnection(), "") << "the local directory again";
}

TEST(TTranslatorConfiguration, ServerConnectionIsStoredWithoutAPassword) {
    testing::ScopedRegistry registry;
    FakeView view;
    TTranslatorConfiguration dialog(view);
    view.server = true;
    // A blank connection counts as missing, a URI with a password is refused, and an unknown query
    // parameter fails in the parser. Surrounding spaces are trimmed before storing. closed is
    // never reset, so the failing cases must come before the one that closes.
    const struct {
        std::string connection;
        std::string error;  // empty: stored, the dialog closes
    } cases[] = {
        {"  ", "missing"},
        {"postgresql://me:secret@db/team",
         "The connection names a password; keep it in the PostgreSQL password file (~/.pgpass) or in PGPASSWORD "
         "instead."},
        {"postgresql://me:S3cret@db/team?sslmode=disable&bogus=1",
         "Invalid database connection: invalid URI query parameter: \"bogus\""},
        {" postgresql://me@db.example.com/team ", ""},
    };
    for (const auto& test : cases) {
        view.errors.clear();
        view.connection = test.connection;
        dialog.btnOKClick();
        EXPECT_EQ(view.errors, test.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{test.error});
        EXPECT_EQ(view.closed, test.error.empty());
    }
    EXPECT_EQ(ReadDatabaseConnection(), "postgresql://me@db.example.com/team");
    // Server mode writes no directory alias.
    EXPECT_EQ(ReadAliasPath(kDatabaseAlias), "") << "the directory stays as it was";
    // A new presenter reads back the server flag and the trimmed connection.
    FakeView again;
    TTranslatorConfiguration reopened(again);
    EXPECT_TRUE(again.server);
    EXPECT_EQ(again.connection, "postgresql://me@db.example.com/team");
}

TEST(TTranslatorConfiguration, TestConnectionSaysWhetherTheServerAnswers) {
    testing::ScopedRegistry registry;
    FakeView view;
    TTranslatorConfiguration dialog(view);
    // Nothing answers on port 1, and connect_timeout bounds the wait, so the test fails fast with
    // an error.
    view.connection = "host=127.0.0.1 port=1 dbname=team connect_timeout=5";
    dialog.btnTestConnectionClick();
    ASSERT_EQ(view.errors.size(), 1u);
    // An rfind at position 0 checks only that the message starts with the host:port/dbname prefix.
    EXPECT_EQ(view.errors[0].rfind("Cannot reach the database server 127.0.0.1:1/team: ", 0), 0u) << view.errors[0];
    // This part runs only when LOCALIZER_TEST_DATABASE names a reachable server. Success goes to
    // ShowConnectionTested, not to the error list.
    if (const char* server = std::getenv("LOCALIZER_TEST_DATABASE")) {
        view.connection = server;
        dialog.btnTestConnectionClick();
        ASSERT_EQ(view.tested.size(), 1u);
        EXPECT_NE(view.tested[0].find("/localizer_test"), std::string::npos) << view.tested[0];
    }
    EXPECT_FALSE(view.closed);
}

TEST(TTranslatorConfiguration, ErrorIsShownAndTheDialogStaysOpen) {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    // A regular file sits where the directory should be created, so OK fails, and the message
    // names the path it would have used.
    testing::WriteFile(dir.File("file"), "in the way");
    FakeView view;
    TTranslatorConfiguration dialog(view);
    view.directory = dir.File("file");
    dialog.btnOKClick();
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_NE(view.errors[0].find(dir.File("file") + "/ZRTrans.DB"), std::string::npos) << view.errors[0];
    EXPECT_FALSE(view.closed);
    EXPECT_EQ(ReadAliasPath(kDatabaseAlias), "");
    // DirectoryOfChosenFile drops the last path component: "/home/me/db/_" gives "/home/me/db".
    EXPECT_EQ(TTranslatorConfiguration::DirectoryOfChosenFile("/home/me/db/_"), "/home/me/db");
}

}  // namespace
}  // namespace localizer

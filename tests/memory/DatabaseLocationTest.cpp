#include "memory/DatabaseLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "memory/EDatabaseError.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::ScopedRegistry;

TEST(DatabaseLocation, AliasPathAndNetDirLiveInTheSettings) {
    ScopedRegistry registry;
    EXPECT_EQ(ReadAliasPath(kDatabaseAlias), "");
    EXPECT_EQ(ReadNetDir(), "");
    WriteAlias(kDatabaseAlias, "/srv/dict/ZRTrans.DB");
    WriteNetDir("/srv/netdir");
    EXPECT_EQ(ReadAliasPath(kDatabaseAlias), "/srv/dict/ZRTrans.DB");
    EXPECT_EQ(ReadAliasPath("OtherAlias"), "");
    EXPECT_EQ(ReadNetDir(), "/srv/netdir");
    EXPECT_EQ(DatabaseDirectory(), "/srv/dict/ZRTrans.DB");

    WriteAlias(kDatabaseAlias, "/" + std::string(300, 'd'));
    EXPECT_EQ(ReadAliasPath(kDatabaseAlias), "/" + std::string(254, 'd'));
}

TEST(DatabaseLocation, DefaultsToTheUsersDataDirectory) {
    ScopedRegistry registry;
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(DatabaseDirectory(), "/data/home/localizer/DB/ZRTrans.DB");
    ::unsetenv("XDG_DATA_HOME");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/tester", 1);
    EXPECT_EQ(DefaultDatabaseDirectory(), "/home/tester/.local/share/localizer/DB/ZRTrans.DB");
    ::setenv("HOME", home.c_str(), 1);
}

// The settings name a server for every run; the environment variable overrides it for one.
TEST(DatabaseLocation, ServerFromTheSettingsOrTheEnvironmentWithoutAPasswordInTheSettings) {
    ScopedRegistry registry;
    testing::ScopedVariable unset("LOCALIZER_DATABASE", nullptr);
    WriteAlias(kDatabaseAlias, "/srv/dict/ZRTrans.DB");
    EXPECT_EQ(DatabaseLocation(), "/srv/dict/ZRTrans.DB");
    EXPECT_EQ(StoreLocationOf(DatabaseLocation()), "/srv/dict/ZRTrans.DB/" + std::string(kDatabaseFileName));

    WriteDatabaseConnection("postgresql://translator@db.example.com/team");
    EXPECT_EQ(ReadDatabaseConnection(), "postgresql://translator@db.example.com/team");
    EXPECT_EQ(DatabaseLocation(), "postgresql://translator@db.example.com/team");
    EXPECT_EQ(StoreLocationOf(DatabaseLocation()), DatabaseLocation());
    {
        testing::ScopedVariable build("LOCALIZER_DATABASE", "host=ci-db dbname=nightly");
        EXPECT_EQ(DatabaseLocation(), "host=ci-db dbname=nightly");
    }
    for (const char* withPassword : {"postgresql://translator:secret@db.example.com/team", "host=db password=secret"}) {
        try {
            WriteDatabaseConnection(withPassword);
            ADD_FAILURE() << withPassword;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(),
                      "The connection names a password; keep it in the PostgreSQL password file (~/.pgpass) or in "
                      "PGPASSWORD instead.");
        }
    }
    // libpq cannot read these, so whether they hold a password is unknown: none is stored.
    for (const char* unreadable : {"postgresql://translator:S3cret@host/db?sslmode=disable&bogus=1",
                                   "host=db password='S3cret"}) {
        try {
            WriteDatabaseConnection(unreadable);
            ADD_FAILURE() << unreadable;
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message().rfind("Invalid database connection: ", 0), 0u) << e.Message();
            EXPECT_EQ(e.Message().find("S3cret"), std::string::npos) << e.Message();
        }
    }
    EXPECT_EQ(ReadDatabaseConnection(), "postgresql://translator@db.example.com/team");
    WriteDatabaseConnection("");
    EXPECT_EQ(DatabaseLocation(), "/srv/dict/ZRTrans.DB");
}

}  // namespace
}  // namespace localizer

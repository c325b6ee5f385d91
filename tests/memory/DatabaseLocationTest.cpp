#include "memory/DatabaseLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
}  // namespace localizer

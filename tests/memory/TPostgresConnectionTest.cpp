#include "memory/TPostgresConnection.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include "memory/EDatabaseError.h"
#include "StoreTestSupport.h"

namespace localizer {
namespace {

using testing::StoreKind;
using testing::TestStore;

// An option of the test server's connection, such as its port.
std::string ServerOption(const std::string& keyword) {
    PQconninfoOption* options = PQconninfoParse(testing::TestServer().c_str(), nullptr);
    std::string value;
    for (PQconninfoOption* option = options; option && option->keyword; ++option)
        if (keyword == option->keyword && option->val) value = option->val;
    PQconninfoFree(options);
    return value;
}

std::string OpenError(const std::string& connection) {
    try {
        TPostgresConnection store(connection);
        return "opened";
    } catch (const EDBEngineError& e) {
        return e.Message();
    }
}

TEST(TPostgresConnection, SaysWhyItCannotConnect) {
    if (testing::TestServer().empty()) GTEST_SKIP() << testing::kNoServer;
    const std::string port = ServerOption("port");
    const std::string socket = ServerOption("host");
    const std::string unusedPort = std::to_string(std::stoi(port) == 1 ? 2 : 1);
    const struct {
        std::string connection;
        std::string start;
        std::string reason;
    } cases[] = {
        {"host=127.0.0.1 port=" + unusedPort + " dbname=team user=postgres connect_timeout=5",
         "Cannot reach the database server 127.0.0.1:" + unusedPort + "/team: ", "Connection refused"},
        {"postgresql://postgres:s3cret@127.0.0.1:" + port + "/localizer_test",
         "The database server 127.0.0.1:" + port + "/localizer_test refused the login: ",
         "password authentication failed for user \"postgres\""},
        {"host=127.0.0.1 port=" + port + " dbname=localizer_test user=postgres",
         "The database server 127.0.0.1:" + port + "/localizer_test refused the login: ", "no password supplied"},
        {"host=" + socket + " port=" + port + " dbname=missing user=postgres",
         "The database server " + socket + ":" + port + "/missing refused the login: ", "database \"missing\" does not exist"},
        {"host=" + socket + " nonsense", "Invalid database connection: ", "missing \"=\" after \"nonsense\""},
    };
    for (const auto& test : cases) {
        const std::string message = OpenError(test.connection);
        EXPECT_EQ(message.rfind(test.start, 0), 0u) << message;
        EXPECT_NE(message.find(test.reason), std::string::npos) << message;
        EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST(TPostgresConnection, RefusesServersOlderThanTwelve) {
    const struct {
        int version;
        std::string message;
    } cases[] = {
        {90624, "The database server db:5432/team runs PostgreSQL 9.6.24; localizer needs 12 or later."},
        {110005, "The database server db:5432/team runs PostgreSQL 11.5; localizer needs 12 or later."},
        {120000, ""},
        {150018, ""},
    };
    for (const auto& test : cases) EXPECT_EQ(TPostgresConnection::VersionMessage("db:5432/team", test.version), test.message);
}

TEST(IsServerConnection, TellsConnectionsFromFiles) {
    const struct {
        const char* location;
        bool server;
    } cases[] = {
        {"postgresql://db.example.com/team", true},
        {"POSTGRES://db/team", true},
        {"host=db dbname=team", true},
        {"  service = localizer", true},
        {"/home/me/.local/share/localizer/DB/ZRTrans.DB", false},
        {"/srv/a=b/ZRTrans.DB", false},
        {"relative/dir", false},
        {"", false},
    };
    for (const auto& test : cases) EXPECT_EQ(IsServerConnection(test.location), test.server) << test.location;
    EXPECT_TRUE(ConnectionHasPassword("postgresql://me:secret@db/team"));
    EXPECT_TRUE(ConnectionHasPassword("host=db password=secret"));
    EXPECT_FALSE(ConnectionHasPassword("postgresql://me@db/team"));
    EXPECT_FALSE(ConnectionHasPassword("host=db dbname=team"));
}

class TPostgresConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testStore.Available()) GTEST_SKIP() << testing::kNoServer;
        store = std::make_unique<TPostgresConnection>(testStore.StoreLocation());
        store->CreateTable(people);
    }

    TestStore testStore{StoreKind::Postgres};
    std::unique_ptr<TPostgresConnection> store;
    const TTableDef people = testing::PeopleTable();
};

// Text is bytes in the code page of the text: every byte but 0 goes and comes back unchanged,
// and quotes or backslashes in values are only data.
TEST_F(TPostgresConnectionTest, KeepsEveryByteOfATextAndTakesValuesOnlyAsParameters) {
    std::string bytes;
    for (int c = 1; c < 21; ++c) bytes += static_cast<char>(c);
    for (int c = 0x7F; c < 0x100; c += 9) bytes += static_cast<char>(c);
    const std::vector<std::string> names = {bytes.substr(0, 20), bytes.substr(20), "O'B\\\";DROP TABLE x",
                                            "\xC4\xD6\xDC\xE4\xF6\xFC\xDF"};
    for (const std::string& name : names) store->Insert(people, {name, std::string("$1"), {}});
    for (const std::string& name : names) {
        TStoreQuery query;
        query.Table = &people;
        query.Conditions = {{0, name, false}};
        const std::vector<TStoreRow> rows = store->Select(query);
        ASSERT_EQ(rows.size(), 1u) << name;
        EXPECT_EQ(std::get<std::string>(rows[0].Values[0]), name);
        EXPECT_EQ(std::get<std::string>(rows[0].Values[1]), "$1");
    }
    // Case is folded for A-Z only: a-umlaut and A-umlaut stay different.
    EXPECT_EQ(store->Count(people, {{0, std::string("o'b\\\";drop table x"), true}}), 1);
    EXPECT_EQ(store->Count(people, {{0, std::string("\xE4\xF6\xFC\xE4\xF6\xFC\xDF"), true}}), 0);
}

TEST_F(TPostgresConnectionTest, NestedWorkRollsBackOnlyItsOwnPartAndAKeyViolationLeavesTheWorkUsable) {
    store->BeginWork();
    store->Insert(people, {std::string("A"), std::string(), {}});
    store->BeginWork();
    store->Insert(people, {std::string("B"), std::string(), {}});
    store->RollbackWork();
    EXPECT_THROW(store->Insert(people, {std::string("A"), std::string(), 7}), EKeyViolation);
    store->Insert(people, {std::string("C"), std::string(), {}});
    store->CommitWork();
    EXPECT_EQ(store->Count(people, {}), 2);
    {
        TStoreWork work(*store);
        store->Insert(people, {std::string("D"), std::string(), {}});
    }  // not committed
    EXPECT_EQ(store->Count(people, {}), 2);
}

// Units of work follow one another; one that waits too long says the database is locked.
TEST_F(TPostgresConnectionTest, AWriterWaitingTooLongIsToldTheDatabaseIsLocked) {
    TPostgresConnection other(testStore.StoreLocation(), 300);
    store->BeginWork();
    try {
        other.BeginWork();
        ADD_FAILURE() << "no wait";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Message(), "The database is locked by another program.");
    }
    store->CommitWork();
    other.BeginWork();
    other.Insert(people, {std::string("E"), std::string(), {}});
    other.CommitWork();
    EXPECT_EQ(store->Count(people, {}), 1);
}

}  // namespace
}  // namespace localizer

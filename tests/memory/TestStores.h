#pragma once
// The two stores the tests of the database run against: an SQLite file in a temporary directory,
// and a schema of its own on the PostgreSQL server that LOCALIZER_TEST_DATABASE names
// (scripts/with-postgres starts one; make check runs the tests that way). Without the variable
// the server's tests are skipped with a message saying so.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>

#include "tests/support/TestEnvironment.h"

namespace localizer::testing {

enum class StoreKind { Sqlite, Postgres };

inline void PrintTo(StoreKind kind, std::ostream* out) { *out << (kind == StoreKind::Sqlite ? "SQLite" : "PostgreSQL"); }

inline auto AllStores() { return ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres); }

inline std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "SQLite" : "PostgreSQL";
}

constexpr const char* kNoServer = "LOCALIZER_TEST_DATABASE is not set: no PostgreSQL server to test against "
                                  "(run the tests with scripts/with-postgres)";

// The test server's connection string, empty when there is none.
inline std::string TestServer() {
    const char* connection = std::getenv("LOCALIZER_TEST_DATABASE");
    return connection ? connection : "";
}

// Runs one statement on the test server; raises std::runtime_error with the server's message.
inline void RunOnServer(const std::string& connection, const std::string& sql) {
    PGconn* conn = PQconnectdb(connection.c_str());
    std::string error;
    if (PQstatus(conn) != CONNECTION_OK) {
        error = PQerrorMessage(conn);
    } else {
        PGresult* result = PQexec(conn, ("SET client_min_messages = warning; " + sql).c_str());
        if (PQresultStatus(result) != PGRES_COMMAND_OK && PQresultStatus(result) != PGRES_TUPLES_OK)
            error = PQresultErrorMessage(result);
        PQclear(result);
    }
    PQfinish(conn);
    if (!error.empty()) throw std::runtime_error(sql + ": " + error);
}

// A connection string as key=value pairs with its schema search path set.
inline std::string WithSearchPath(const std::string& connection, const std::string& schema) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
    if (!options) {
        const std::string message = error ? error : "out of memory";
        PQfreemem(error);
        throw std::runtime_error("LOCALIZER_TEST_DATABASE: " + message);
    }
    std::string result;
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        if (!option->val || std::string(option->keyword) == "options") continue;
        std::string value;
        for (const char* c = option->val; *c; ++c) {
            if (*c == '\'' || *c == '\\') value += '\\';
            value += *c;
        }
        result += std::string(option->keyword) + "='" + value + "' ";
    }
    PQconninfoFree(options);
    return result + "options='-c search_path=" + schema + "'";
}

// A fresh, empty place for a store of the kind asked for; the server's schema is dropped at the
// end. Without a test server a PostgreSQL store falls back to SQLite and Available() is false.
class TestStore {
public:
    explicit TestStore(StoreKind kind) {
        if (kind != StoreKind::Postgres || TestServer().empty()) {
            available_ = kind == StoreKind::Sqlite;
            return;
        }
        static std::atomic<int> counter{0};
        schema_ = "test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
        RunOnServer(TestServer(), "DROP SCHEMA IF EXISTS " + schema_ + " CASCADE; CREATE SCHEMA " + schema_);
        connection_ = WithSearchPath(TestServer(), schema_);
    }
    ~TestStore() {
        if (schema_.empty()) return;
        try {
            RunOnServer(TestServer(), "DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
        } catch (const std::exception&) {
        }
    }
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    bool Available() const { return available_; }
    bool IsServer() const { return !connection_.empty(); }
    // Where TdatCommon finds the database: the directory, or the server connection.
    std::string DatabaseLocation() const { return IsServer() ? connection_ : dir.Path().string(); }
    // Where a TZRDatabase finds its store: a file in the directory, or the server connection.
    std::string StoreLocation(const std::string& fileName = "test.sqlite") const {
        return IsServer() ? connection_ : dir.File(fileName);
    }
    const std::string& Schema() const { return schema_; }

    TempDir dir;

private:
    bool available_ = true;
    std::string schema_;
    std::string connection_;
};

}  // namespace localizer::testing

// Skips a test whose store cannot be had, with the reason.
#define LOCALIZER_SKIP_WITHOUT_STORE(store) \
    if (!(store).Available()) GTEST_SKIP() << localizer::testing::kNoServer

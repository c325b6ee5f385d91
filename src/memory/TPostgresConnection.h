#pragma once
// The table store on a PostgreSQL server that a team shares. Strings travel as bytes (the
// connection's client encoding is LATIN1, one character a byte) and compare bytewise; the
// case-insensitive indexes and conditions fold the ASCII letters only, as the SQLite store does.
// Units of work hold a lock of the schema's own (an advisory lock) from their start, so writers
// follow one another as on SQLite while readers never wait.
// A connection lost while no unit of work is open is made again once; a unit of work that the
// loss ended fails at its next statement and at its commit.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "memory/FuzzyTrigramSample.h"
#include "memory/TDatabaseConnection.h"

struct pg_conn;
struct pg_result;

namespace localizer {

class TPostgresConnection final : public TDatabaseConnection {
public:
    // connection: a libpq connection string (postgresql://… URI or key=value pairs). The
    // password comes from libpq's password file or PGPASSWORD unless the string holds one.
    // Raises EDBEngineError "Cannot reach the database server <server>: <reason>",
    // "The database server <server> refused the login: <reason>",
    // "The database server <server> runs PostgreSQL <version>; localizer needs 12 or later." or
    // "Invalid database connection: <reason>" for a connection string libpq refuses.
    explicit TPostgresConnection(const std::string& connection, int lockTimeoutMs = 20000);
    ~TPostgresConnection() override;
    TPostgresConnection(const TPostgresConnection&) = delete;
    TPostgresConnection& operator=(const TPostgresConnection&) = delete;

    bool TableExists(const std::string& table) override;
    void CreateTable(const TTableDef& table) override;
    bool HasPrimaryIndex(const std::string& table) override;
    std::vector<std::string> IndexNames(const std::string& table) override;
    void AddIndex(const TTableDef& table, const TIndexDef& index) override;

    std::vector<TStoreRow> Select(const TStoreQuery& query) override;
    int64_t CountRows(const TStoreQuery& query) override;
    int64_t Count(const TTableDef& table, const std::vector<TStoreCondition>& conditions) override;
    std::optional<TStoreRow> Fetch(const TTableDef& table, int64_t id) override;
    int64_t Insert(const TTableDef& table, const std::vector<TFieldValue>& values) override;
    void Update(const TTableDef& table, int64_t id, const std::vector<TFieldValue>& values) override;
    void Delete(const TTableDef& table, int64_t id) override;

    std::string FindSourceId(const std::string& source) override;
    std::vector<TMemoryTranslation> SourceTranslations(const std::string& source, int32_t primaryLangId) override;
    std::optional<std::string> SourceTranslation(const std::string& source, int32_t langId,
                                                 int32_t otherLangId) override;
    std::vector<std::optional<std::string>> SourceTranslationOfEach(const std::vector<std::string>& sources,
                                                                    int32_t langId, int32_t otherLangId) override;
    bool HasSourceTranslation(const std::string& source, int32_t langId, int32_t otherLangId) override;
    std::vector<TMemoryTranslation> SourceIdTranslations(const std::string& id) override;
    bool TranslationExists(const std::string& id, int32_t langId, const std::string& translation) override;
    std::vector<bool> AddMemoryPairs(const std::vector<TMemoryPair>& pairs) override;
    void CheckFuzzyIndex() override;
    bool HasFuzzyIndex() override;
    std::vector<TFuzzyCandidate> FuzzyCandidates(const std::string& source, size_t limit) override;

    void BeginWork() override;
    void CommitWork() override;
    void RollbackWork() override;

    void ForEachTranslatedSource(const TMemorySourceVisitor& visit) override;

    // The server as messages name it: host, port and database, never the password.
    const std::string& ServerName() const { return server_; }
    // The statements prepared so far.
    std::vector<std::string> StatementTexts() const;

    // The oldest server version the store works with, as PQserverVersion counts (120000).
    static constexpr int kMinimumServerVersion = 120000;
    // The message for a server of an unsupported version; empty when the version will do.
    static std::string VersionMessage(const std::string& server, int version);

private:
    class Result;
    using Parameters = std::vector<TFieldValue>;

    void Connect();
    void Reconnect();
    // The name of the statement, prepared on its first use.
    const std::string& PreparedName(const std::string& sql);
    void SendPairs(const std::string& statement, const TMemoryPair* first, const TMemoryPair* last);
    void ReadPairResults(std::vector<bool>& added);
    void StreamTranslatedSources(const TMemorySourceVisitor& visit, bool& visited);
    Result Run(const std::string& sql, const Parameters& parameters);
    Result RunOnce(const std::string& sql, const Parameters& parameters);
    void Execute(const std::string& sql);
    static std::vector<TMemoryTranslation> Translations(const Result& result);
    static std::vector<TFuzzyCandidate> Candidates(const Result& result);
    const std::string& TrigramSchema();
    bool HasFunction(const std::string& name);
    // Samples the indexed sources again when the memory's size changed much.
    void SampleTrigrams();
    [[noreturn]] void Fail(pg_result* result);
    [[noreturn]] void ConnectionLost();

    std::string connection_;
    std::string server_;
    int lockTimeoutMs_;
    pg_conn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> statements_;  // SQL text → prepared name
    int workDepth_ = 0;
    bool workLost_ = false;  // the connection went while a unit of work was open
    std::optional<std::string> trigramSchema_;  // where pg_trgm is, empty without the index
    TFuzzyTrigramSample sample_;
};

// Whether a location names a database server (a postgresql:// or postgres:// URI or a libpq
// key=value string) rather than an SQLite file or a directory.
bool IsServerConnection(const std::string& location);
// Raises EDBEngineError "Invalid database connection: %s" (libpq's reason) for a connection
// string libpq cannot read.
void CheckConnectionString(const std::string& connection);
// Whether a server connection string holds a password (false for one libpq cannot read).
bool ConnectionHasPassword(const std::string& connection);

}  // namespace localizer

#pragma once
// The table store on an SQLite database file that several processes share. Writers wait for
// each other up to the busy timeout. On a local file system the database runs in write-ahead
// mode (readers and one writer at once); on a network file system, where the shared memory of
// that mode does not work across machines, in rollback-journal mode.
#include <string>
#include <unordered_map>
#include <utility>

#include "memory/FuzzyTrigramSample.h"
#include "memory/TDatabaseConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace localizer {

class TSqliteConnection final : public TDatabaseConnection {
public:
    // Creates the file when it does not exist. Raises EDBEngineError
    // "Cannot open database "<file>": <reason>".
    explicit TSqliteConnection(const std::string& fileName, int busyTimeoutMs = 20000);
    ~TSqliteConnection() override;
    TSqliteConnection(const TSqliteConnection&) = delete;
    TSqliteConnection& operator=(const TSqliteConnection&) = delete;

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

    // "wal" or "delete".
    std::string JournalMode();
    // The statements prepared so far, and the query plan SQLite chooses for one.
    std::vector<std::string> StatementTexts() const;
    std::vector<std::string> QueryPlan(const std::string& sql);

private:
    class Statement;

    static std::string QuerySql(const TStoreQuery& query, const std::string& what, bool ordered);
    static void BindQuery(Statement& statement, const TStoreQuery& query);
    sqlite3_stmt* Prepare(const std::string& sql);
    void Execute(const std::string& sql);
    void ChooseJournalMode(const std::string& fileName);
    bool AddMemoryPair(const TMemoryPair& pair);
    static std::vector<TMemoryTranslation> Translations(Statement& statement);
    bool HasTrigramTable();
    // Samples the indexed sources again when the memory's size changed much.
    void SampleTrigrams();

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    int workDepth_ = 0;
    TFuzzyTrigramSample sample_;
};

}  // namespace localizer

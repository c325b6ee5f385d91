/*
 * Stores table rows and a translation memory in one SQLite file. The constructor opens the file,
 * rejects symbolic links and files that are not databases, and chooses the journal mode. Every
 * later call prepares its SQL through Prepare, which caches one statement per distinct SQL text in
 * statements_ until the destructor finalizes them. Each call wraps that statement in a Statement,
 * which binds parameters in order and resets it when it leaves scope. Generic row calls build
 * their SQL from a TTableDef and identify rows by rowid; the memory calls query StrIdx sources and
 * their TrnsHist translations, and a trigram FTS5 table kept current by triggers serves fuzzy
 * lookups. BeginWork, CommitWork and RollbackWork nest through workDepth_: the outer level is a
 * transaction and inner levels are savepoints.
 */
#include "memory/TSqliteConnection.h"

#include <sqlite3.h>
#include <sys/vfs.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>

#include "env/Format.h"
#include "env/WriteTarget.h"
#include "memory/DatabaseTables.h"
#include "memory/EDatabaseError.h"
#include "memory/StoreSql.h"

namespace localizer {
namespace {

// One message for both primary-key and unique-constraint failures, whatever text SQLite reports.
constexpr const char* kSqliteKeyViolation = "Key violation.";

// Only ftString counts as text; Row reads every other type as a 32-bit integer.
bool IsStringField(const TTableDef& table, size_t field) {
    return table.Fields[field].DataType == TFieldType::ftString;
}

// A field as a sort or comparison term: string fields of case-insensitive indexes and
// conditions compare with SQLite's NOCASE, which folds the ASCII letters only.
std::string SortTerm(const TTableDef& table, size_t field, bool caseInsensitive) {
    std::string term = QuoteIdentifier(table.Fields[field].Name);
    // Non-string fields keep binary order, so a case-insensitive key over mixed fields folds only
    // its text columns.
    if (caseInsensitive && IsStringField(table, field)) term += " COLLATE NOCASE";
    return term;
}

// Integer fields become INT, which is NOT NULL when the field is required or part of a key. Every
// other type becomes VARCHAR, whose length SQLite does not enforce, so a CHECK on the value's byte
// length does it instead: with Size 3, 'äbc' has three characters but four UTF-8 bytes, so it
// fails. Text columns are never NULL, default to '', and a required one also rejects ''.
std::string ColumnSql(const TFieldDef& field, bool keyField) {
    const std::string name = QuoteIdentifier(field.Name);
    if (field.DataType == TFieldType::ftInteger)
        return name + " INT" + (field.Required || keyField ? " NOT NULL" : "");
    std::string column = name + " VARCHAR(" + std::to_string(field.Size) + ") NOT NULL DEFAULT ''" +
                         " CHECK (length(CAST(" + name + " AS BLOB)) <= " + std::to_string(field.Size) + ")";
    if (field.Required) column += " CHECK (" + name + " <> '')";
    return column;
}

// Conditions are joined with AND, and no conditions give an empty clause. A null value becomes IS
// NULL with no placeholder, which is why BindConditions binds only non-null values and keeps
// placeholders and values in step.
std::string WhereClause(const TTableDef& table, const std::vector<TStoreCondition>& conditions) {
    std::string clause;
    for (const TStoreCondition& condition : conditions) {
        clause += clause.empty() ? " WHERE " : " AND ";
        clause += IsNullValue(condition.Value) ? QuoteIdentifier(table.Fields[condition.Field].Name) + " IS NULL"
                                               : SortTerm(table, condition.Field, condition.CaseInsensitive) + " = ?";
    }
    return clause;
}

bool IsNetworkFileSystem(const std::string& directory) {
    struct statfs info {};
    // A directory that statfs cannot read counts as local, so the connection then tries WAL.
    if (::statfs(directory.c_str(), &info) != 0) return false;
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0x6969:      // NFS
        case 0x517B:      // SMB
        case 0xFF534D42:  // CIFS
        case 0xFE534D42:  // SMB2
        case 0x01021997:  // 9P
        case 0x00C36400:  // Ceph
        case 0x65735546:  // FUSE (sshfs and others)
        case 0x5346414F:  // AFS
        case 0x73757245:  // Coda
        case 0x564C:      // NCP
            return true;
        default:
            return false;
    }
}

}  // namespace

// A prepared statement in use: bound on creation, reset when it goes.
class TSqliteConnection::Statement {
public:
    // Borrows the connection's cached statement; the connection, not this wrapper, finalizes it.
    Statement(TSqliteConnection& connection, const std::string& sql)
        : connection_(connection), stmt_(connection.Prepare(sql)) {}
    ~Statement() {
        // Resetting ends any unfinished read, and clearing drops old values. The next user of the
        // same cached SQL therefore starts from unbound placeholders, which SQLite treats as NULL.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(const TFieldValue& value) {
        // Placeholders are numbered from 1 in call order, so Bind and BindId calls must follow the
        // order of the ? marks in the SQL.
        const int index = ++bound_;
        int rc = SQLITE_OK;
        // Text is bound with SQLITE_TRANSIENT, so SQLite copies it and a temporary string may be
        // passed. Any value that is neither int32_t nor a string binds NULL.
        if (const auto* number = std::get_if<int32_t>(&value)) rc = sqlite3_bind_int(stmt_, index, *number);
        else if (const auto* text = std::get_if<std::string>(&value))
            rc = sqlite3_bind_text(stmt_, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else rc = sqlite3_bind_null(stmt_, index);
        if (rc != SQLITE_OK) Fail(rc);
    }
    // Binds a 64-bit number; used for rowids and for LIMIT and OFFSET values.
    void BindId(int64_t id) {
        const int rc = sqlite3_bind_int64(stmt_, ++bound_, id);
        if (rc != SQLITE_OK) Fail(rc);
    }
    void BindConditions(const std::vector<TStoreCondition>& conditions) {
        for (const TStoreCondition& condition : conditions)
            if (!IsNullValue(condition.Value)) Bind(condition.Value);
    }

    // True while there is a row.
    bool Step() {
        // Any result other than a row or the end throws through Fail, so callers never see error
        // codes.
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail(rc);
    }

    sqlite3_stmt* Handle() const { return stmt_; }
    int64_t Int64(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // A NULL column reads as an empty string; using the byte count keeps embedded zero bytes.
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    // Expects rowid in column 0 and the table's fields from column 1 on, in definition order. A
    // NULL column gives a default-constructed value, a text field gives its string, and any other
    // field gives a 32-bit integer.
    TStoreRow Row(const TTableDef& table) const {
        TStoreRow row;
        row.Id = Int64(0);
        row.Values.reserve(table.Fields.size());
        for (size_t i = 0; i < table.Fields.size(); ++i) {
            const int column = static_cast<int>(i) + 1;
            if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) row.Values.emplace_back();
            else if (IsStringField(table, i)) row.Values.emplace_back(Text(column));
            else row.Values.emplace_back(static_cast<int32_t>(sqlite3_column_int(stmt_, column)));
        }
        return row;
    }

    // Relies on the extended result codes enabled in the constructor to tell key violations apart
    // from other constraint failures. Masking rc with 0xFF keeps only the primary code, so every
    // extended busy code produces the locked message.
    [[noreturn]] void Fail(int rc) const {
        const int extended = sqlite3_extended_errcode(connection_.db_);
        if (extended == SQLITE_CONSTRAINT_PRIMARYKEY || extended == SQLITE_CONSTRAINT_UNIQUE)
            throw EKeyViolation(kSqliteKeyViolation);
        if ((rc & 0xFF) == SQLITE_BUSY) throw EDBEngineError("The database is locked by another program.");
        throw EDBEngineError(sqlite3_errmsg(connection_.db_));
    }

private:
    TSqliteConnection& connection_;
    sqlite3_stmt* stmt_;
    int bound_ = 0;
};

TSqliteConnection::TSqliteConnection(const std::string& fileName, int busyTimeoutMs) {
    // Closes any handle that the failed open or probe left behind and clears db_, then throws with
    // the file name.
    const auto fail = [&](const std::string& reason) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw EDBEngineError(Format("Cannot open database \"%s\": %s", {fileName, reason}));
    };
    // A database file that is a symbolic link is never written through.
    if (IsSymbolicLink(fileName)) fail(Format(SFileIsSymbolicLink, {fileName}));
    // SQLITE_OPEN_NOFOLLOW also refuses a link at open time, covering one created after the check;
    // the file is created if absent.
    const int rc = sqlite3_open_v2(fileName.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // A failed open can still allocate a handle that carries a message; without one, only the
    // code's generic text is available.
    if (rc != SQLITE_OK) fail(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    // A double-quoted name that names no column is an error, never a string.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    // Locks held by other connections are waited for up to busyTimeoutMs before a call fails as
    // busy.
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    try {
        // Reading the schema finds a file that is no database.
        Statement probe(*this, "SELECT count(*) FROM sqlite_master");
        probe.Step();
    } catch (const EDBEngineError& e) {
        fail(e.Message());
    }
    // Runs after the probe, so a file that is not a database never has its journal mode touched.
    ChooseJournalMode(fileName);
}

TSqliteConnection::~TSqliteConnection() {
    // Every cached statement is finalized before the close; otherwise sqlite3_close_v2 would keep
    // the database open until they were.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

void TSqliteConnection::ChooseJournalMode(const std::string& fileName) {
    // WAL relies on memory shared by all users on one host, so a database in a network directory
    // keeps the rollback journal. The directory comes from the absolute path, so a bare file name
    // checks the current directory.
    const std::filesystem::path directory = std::filesystem::absolute(fileName).parent_path();
    const bool network = IsNetworkFileSystem(directory.string());
    try {
        Execute(network ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL");
        // Write-ahead commits then need no flush to disk each; the database stays consistent.
        if (!network) Execute("PRAGMA synchronous=NORMAL");
    } catch (const EDBEngineError&) {
        // Another process holds the database busy; it keeps the mode it has.
    }
}

// Reports the mode actually in force, such as wal or delete, which can differ from the one
// requested if another process held the database busy.
std::string TSqliteConnection::JournalMode() {
    Statement statement(*this, "PRAGMA journal_mode");
    return statement.Step() ? statement.Text(0) : std::string();
}

// The SQL texts of the cached statements, one for each distinct text prepared so far.
std::vector<std::string> TSqliteConnection::StatementTexts() const {
    std::vector<std::string> texts;
    for (const auto& [sql, stmt] : statements_) texts.push_back(sql);
    return texts;
}

std::vector<std::string> TSqliteConnection::QueryPlan(const std::string& sql) {
    // The plan statement is itself cached under its EXPLAIN text; column 3 of each plan row holds
    // the step description.
    Statement statement(*this, "EXPLAIN QUERY PLAN " + sql);
    std::vector<std::string> plan;
    while (statement.Step()) plan.push_back(statement.Text(3));
    return plan;
}

sqlite3_stmt* TSqliteConnection::Prepare(const std::string& sql) {
    // Statements are cached by exact text, so queries that differ only in values share a
    // statement, while each new table, condition shape or ordering prepares one more.
    if (auto found = statements_.find(sql); found != statements_.end()) return found->second;
    sqlite3_stmt* stmt = nullptr;
    // Only the first SQL statement in the text is prepared; any text after it is ignored.
    const int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, nullptr);
    // A statement that fails to prepare is not cached, so the same text is tried again next time.
    if (rc != SQLITE_OK) throw EDBEngineError(sqlite3_errmsg(db_));
    statements_.emplace(sql, stmt);
    return stmt;
}

void TSqliteConnection::Execute(const std::string& sql) {
    Statement statement(*this, sql);
    while (statement.Step()) {
    }
}

bool TSqliteConnection::TableExists(const std::string& table) {
    // Table names are compared ignoring case, the way SQLite resolves them.
    Statement statement(*this, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    statement.Bind(table);
    return statement.Step();
}

void TSqliteConnection::CreateTable(const TTableDef& table) {
    Execute(CreateTableSql(table, "", ColumnSql));
}

bool TSqliteConnection::HasPrimaryIndex(const std::string& table) {
    // True for an index created by a PRIMARY KEY, or for the one AddIndex creates for the unnamed
    // index, which is UNIQUE and named IndexObjectName(table, "").
    Statement statement(*this,
                        "SELECT 1 FROM pragma_index_list(?) WHERE origin = 'pk' OR name = ? COLLATE NOCASE");
    statement.Bind(table);
    statement.Bind(IndexObjectName(table, ""));
    return statement.Step();
}

std::vector<std::string> TSqliteConnection::IndexNames(const std::string& table) {
    Statement statement(*this, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE");
    statement.Bind(table);
    // Only indexes named '<table>.<name>' count, compared ignoring case, and the part after the
    // dot is returned. SQLite's automatic indexes and a bare '<table>.' are therefore left out.
    const std::string prefix = table + ".";
    std::vector<std::string> names;
    while (statement.Step()) {
        const std::string name = statement.Text(0);
        if (name.size() > prefix.size() && sqlite3_strnicmp(name.c_str(), prefix.c_str(), static_cast<int>(prefix.size())) == 0)
            names.push_back(name.substr(prefix.size()));
    }
    return names;
}

void TSqliteConnection::AddIndex(const TTableDef& table, const TIndexDef& index) {
    // The index with an empty name is created UNIQUE and the others plain. Key fields keep the
    // definition's order, and each string field of a case-insensitive index gets NOCASE.
    std::string sql = std::string(index.Name.empty() ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                      QuoteIdentifier(IndexObjectName(table.Name, index.Name)) + " ON " + QuoteIdentifier(table.Name) + " (";
    for (size_t i = 0; i < index.Fields.size(); ++i) {
        const size_t field = FieldPosition(table, index.Fields[i]);
        sql += (i ? ", " : "") + SortTerm(table, field, index.CaseInsensitive);
    }
    Execute(sql + ")");
}

// The rows of a query from the position on: "SELECT <what> FROM <table> WHERE ... ORDER BY ...".
std::string TSqliteConnection::QuerySql(const TStoreQuery& query, const std::string& what, bool ordered) {
    // Example: a forward case-insensitive query on one string field Name, after a row with Name
    // 'abc' and rowid 7, produces SELECT ... FROM "T" WHERE "Name" COLLATE NOCASE >= ? AND ("Name"
    // COLLATE NOCASE, rowid) > (?, ?) ORDER BY "Name" COLLATE NOCASE, rowid LIMIT ? OFFSET ?,
    // bound with 'abc', 'abc', 7, the limit and the offset.
    const TTableDef& table = *query.Table;
    std::string sql = "SELECT " + what + " FROM " + QuoteIdentifier(table.Name) + WhereClause(table, query.Conditions);
    std::string order;
    std::string position;
    for (size_t field : query.OrderFields) {
        const std::string term = SortTerm(table, field, query.OrderCaseInsensitive);
        // A backward query sorts every term descending and compares with < instead, so it walks
        // the same order in reverse.
        order += term + (query.Backward ? " DESC, " : ", ");
        position += term + ", ";
    }
    // Using rowid as the last key makes the order total, so rows with equal keys still page
    // without being skipped or repeated.
    order += query.Backward ? "rowid DESC" : "rowid";
    // SQLite reads a row-value range off an index only without collations; a bound on the first
    // field lets it start the read at the position all the same.
    const bool bounded = query.After && !query.OrderFields.empty() && query.OrderCaseInsensitive &&
                         IsStringField(table, query.OrderFields[0]);
    // The bound comes before the row-value comparison because BindQuery binds its value right
    // after the conditions.
    if (bounded) {
        sql += query.Conditions.empty() ? " WHERE " : " AND ";
        sql += SortTerm(table, query.OrderFields[0], true) + (query.Backward ? " <= ?" : " >= ?");
    }
    if (query.After) {
        // WHERE is opened here only if neither the conditions nor the bound already opened it.
        sql += query.Conditions.empty() && !bounded ? " WHERE (" : " AND (";
        sql += position + "rowid) " + (query.Backward ? "<" : ">") + " (";
        for (size_t i = 0; i < query.OrderFields.size(); ++i) sql += "?, ";
        sql += "?)";
    }
    // CountRows passes ordered as false: with no ORDER BY or LIMIT, it counts every matching row
    // from the position on.
    if (ordered) sql += " ORDER BY " + order + " LIMIT ? OFFSET ?";
    return sql;
}

void TSqliteConnection::BindQuery(Statement& statement, const TStoreQuery& query) {
    // Binds in the order QuerySql wrote the placeholders: condition values, then the first order
    // field again for the bound, then the order values and After's rowid. The bounded test repeats
    // QuerySql's test and must stay identical to it.
    statement.BindConditions(query.Conditions);
    const bool bounded = query.After && !query.OrderFields.empty() && query.OrderCaseInsensitive &&
                         IsStringField(*query.Table, query.OrderFields[0]);
    // After->Values is indexed by field position, the same positions OrderFields holds.
    if (bounded) statement.Bind(query.After->Values[query.OrderFields[0]]);
    if (query.After) {
        for (size_t field : query.OrderFields) statement.Bind(query.After->Values[field]);
        statement.BindId(query.After->Id);
    }
}

std::vector<TStoreRow> TSqliteConnection::Select(const TStoreQuery& query) {
    Statement statement(*this, QuerySql(query, FieldList(*query.Table), true));
    BindQuery(statement, query);
    // LIMIT and OFFSET bind last, after every placeholder BindQuery filled.
    statement.BindId(static_cast<int64_t>(query.Limit));
    statement.BindId(static_cast<int64_t>(query.Offset));
    std::vector<TStoreRow> rows;
    while (statement.Step()) rows.push_back(statement.Row(*query.Table));
    return rows;
}

int64_t TSqliteConnection::CountRows(const TStoreQuery& query) {
    Statement statement(*this, QuerySql(query, "count(*)", false));
    BindQuery(statement, query);
    return statement.Step() ? statement.Int64(0) : 0;
}

int64_t TSqliteConnection::Count(const TTableDef& table, const std::vector<TStoreCondition>& conditions) {
    Statement statement(*this, "SELECT count(*) FROM " + QuoteIdentifier(table.Name) + WhereClause(table, conditions));
    statement.BindConditions(conditions);
    return statement.Step() ? statement.Int64(0) : 0;
}

std::optional<TStoreRow> TSqliteConnection::Fetch(const TTableDef& table, int64_t id) {
    // Reads one row by rowid; a missing row returns nullopt, not an error.
    Statement statement(*this, "SELECT " + FieldList(table) + " FROM " + QuoteIdentifier(table.Name) + " WHERE rowid = ?");
    statement.BindId(id);
    if (!statement.Step()) return std::nullopt;
    return statement.Row(table);
}

int64_t TSqliteConnection::Insert(const TTableDef& table, const std::vector<TFieldValue>& values) {
    std::string columns;
    std::string parameters;
    // Every field is listed in definition order, so values must hold one value per field in that
    // order.
    for (size_t i = 0; i < table.Fields.size(); ++i) {
        columns += (i ? ", " : "") + QuoteIdentifier(table.Fields[i].Name);
        parameters += i ? ", ?" : "?";
    }
    Statement statement(*this, "INSERT INTO " + QuoteIdentifier(table.Name) + " (" + columns + ") VALUES (" + parameters + ")");
    for (const TFieldValue& value : values) statement.Bind(value);
    statement.Step();
    // A key violation throws from Step before this line is reached; the result is the rowid this
    // connection last inserted.
    return sqlite3_last_insert_rowid(db_);
}

void TSqliteConnection::Update(const TTableDef& table, int64_t id, const std::vector<TFieldValue>& values) {
    std::string assignments;
    // Rewrites all fields, not only the changed ones; values bind first and the rowid binds last,
    // for the WHERE.
    for (size_t i = 0; i < table.Fields.size(); ++i) assignments += (i ? ", " : "") + QuoteIdentifier(table.Fields[i].Name) + " = ?";
    Statement statement(*this, "UPDATE " + QuoteIdentifier(table.Name) + " SET " + assignments + " WHERE rowid = ?");
    for (const TFieldValue& value : values) statement.Bind(value);
    statement.BindId(id);
    statement.Step();
}

void TSqliteConnection::Delete(const TTableDef& table, int64_t id) {
    // Deleting a rowid that does not exist changes nothing and raises no error.
    Statement statement(*this, "DELETE FROM " + QuoteIdentifier(table.Name) + " WHERE rowid = ?");
    statement.BindId(id);
    statement.Step();
}

namespace {

// The identifier of the first source in key order (SourceString, StrID) of those that match the
// source ignoring case. Matching sources are as long as the one sought, so the least of the keys
// as one text is that source's, found without a sort.
std::string SourceIdOf(const std::string& source) {
    // Example: searching for 'open' where the stored rows are 'Open'/'B2' and 'OPEN'/'A1' gives
    // the joined texts 'OpenB2' and 'OPENA1'. The binary minimum is 'OPENA1', since 'P' sorts
    // before 'p', and substr from length('open') + 1 = 5 gives 'A1'. With no match, min is NULL,
    // which callers read as an unknown source.
    return "(SELECT substr(min(s.\"SourceString\" || s.\"StrID\"), length(" + source + ") + 1) FROM \"StrIdx\" s"
           " WHERE s.\"SourceString\" = " + source + " COLLATE NOCASE)";
}

// The first translation of the source for the language, else for the other language.
std::string SourceTranslationOf(const std::string& source, const char* langId, const char* otherLangId) {
    // ORDER BY t."LangId" <> langId sorts rows in langId first, since the test is 0 for them and 1
    // for the other language, then by rowid, so within each language the oldest translation wins.
    return std::string("SELECT t.\"Translation\" FROM \"TrnsHist\" t WHERE t.\"SourceStrID\" = ") + SourceIdOf(source) +
           " COLLATE NOCASE AND t.\"LangId\" IN (" + langId + ", " + otherLangId + ") ORDER BY t.\"LangId\" <> " +
           langId + ", t.rowid LIMIT 1";
}

// Uses ?1 so that the source placeholder, which appears twice in the subquery, takes one binding;
// a caller's first Bind fills it.
const std::string kSourceId = SourceIdOf("?1");

}  // namespace

// Rows of LangId and Translation.
std::vector<TMemoryTranslation> TSqliteConnection::Translations(Statement& statement) {
    std::vector<TMemoryTranslation> translations;
    while (statement.Step())
        translations.push_back({static_cast<int32_t>(statement.Int64(0)), statement.Text(1)});
    return translations;
}

std::string TSqliteConnection::FindSourceId(const std::string& source) {
    // The SQL text is built once; the NULL from an unknown source reads back as an empty
    // identifier.
    static const std::string sql = std::string("SELECT ") + kSourceId;
    Statement statement(*this, sql);
    statement.Bind(source);
    return statement.Step() ? statement.Text(0) : std::string();
}

std::vector<TMemoryTranslation> TSqliteConnection::SourceTranslations(const std::string& source,
                                                                      int32_t primaryLangId) {
    // The mask keeps the low ten bits of LangId, so every language whose low ten bits equal
    // primaryLangId matches. All matched rows share one identifier ignoring case, so the ordering
    // comes down to rowid.
    static const std::string sql =
        std::string("SELECT t.\"LangId\", t.\"Translation\" FROM \"TrnsHist\" t WHERE t.\"SourceStrID\" = ") +
        kSourceId + " COLLATE NOCASE AND (t.\"LangId\" & 1023) = ?2 ORDER BY t.\"SourceStrID\" COLLATE NOCASE, t.rowid";
    Statement statement(*this, sql);
    statement.Bind(source);
    statement.Bind(primaryLangId);
    return Translations(statement);
}

std::optional<std::string> TSqliteConnection::SourceTranslation(const std::string& source, int32_t langId,
                                                                int32_t otherLangId) {
    // Returns nullopt when the source is unknown or has no translation in either language.
    static const std::string sql = SourceTranslationOf("?1", "?2", "?3");
    Statement statement(*this, sql);
    statement.Bind(source);
    statement.Bind(langId);
    statement.Bind(otherLangId);
    if (!statement.Step()) return std::nullopt;
    return statement.Text(0);
}

// Every statement has room for the same number of sources, the last one's unused places left
// NULL, so that one statement is prepared.
std::vector<std::optional<std::string>> TSqliteConnection::SourceTranslationOfEach(
    const std::vector<std::string>& sources, int32_t langId, int32_t otherLangId) {
    // ?1 and ?2 are the languages, and ?3 onward are the sources, numbered by probe i from 0. If
    // kSourcesPerStatement were 4, ten sources would run three times with first at 0, 4 and 8. The
    // last run binds only ?3 and ?4, so probes 2 and 3 stay NULL and are filtered out.
    static const std::string sql = [] {
        std::string probes;
        for (size_t i = 0; i < kSourcesPerStatement; ++i)
            probes += (i ? ", (" : "(") + std::to_string(i) + ", ?" + std::to_string(i + 3) + ")";
        return "WITH probe(i, source) AS (VALUES " + probes + ") SELECT p.i, (" +
               SourceTranslationOf("p.source", "?1", "?2") + ") FROM probe p WHERE p.source IS NOT NULL";
    }();
    // Sources with no translation keep nullopt because their subquery yields NULL; a duplicated
    // source gets its own probe.
    std::vector<std::optional<std::string>> translations(sources.size());
    for (size_t first = 0; first < sources.size(); first += kSourcesPerStatement) {
        const size_t count = std::min(kSourcesPerStatement, sources.size() - first);
        Statement statement(*this, sql);
        // The languages bind first so the sources land on ?3 onward.
        statement.Bind(langId);
        statement.Bind(otherLangId);
        for (size_t i = 0; i < count; ++i) statement.Bind(sources[first + i]);
        while (statement.Step())
            if (sqlite3_column_type(statement.Handle(), 1) != SQLITE_NULL)
                translations[first + static_cast<size_t>(statement.Int64(0))] = statement.Text(1);
    }
    return translations;
}

// Read off the index alone.
bool TSqliteConnection::HasSourceTranslation(const std::string& source, int32_t langId, int32_t otherLangId) {
    // Either language counts and no translation text is read, so neither order nor text matters
    // here.
    static const std::string sql = std::string("SELECT 1 FROM \"TrnsHist\" t WHERE t.\"SourceStrID\" = ") +
                                   kSourceId + " COLLATE NOCASE AND t.\"LangId\" IN (?2, ?3) LIMIT 1";
    Statement statement(*this, sql);
    statement.Bind(source);
    statement.Bind(langId);
    statement.Bind(otherLangId);
    return statement.Step();
}

std::vector<TMemoryTranslation> TSqliteConnection::SourceIdTranslations(const std::string& id) {
    // Every language's translations of the identifier, matched ignoring case, in rowid order.
    Statement statement(*this,
                        "SELECT \"LangId\", \"Translation\" FROM \"TrnsHist\" WHERE \"SourceStrID\" = ? COLLATE NOCASE"
                        " ORDER BY \"SourceStrID\" COLLATE NOCASE, rowid");
    statement.Bind(id);
    return Translations(statement);
}

bool TSqliteConnection::TranslationExists(const std::string& id, int32_t langId, const std::string& translation) {
    // Unlike the lookups above, the identifier and translation compare using the columns' own
    // collations, not NOCASE.
    Statement statement(*this,
                        "SELECT 1 FROM \"TrnsHist\" WHERE \"SourceStrID\" = ? AND \"LangId\" = ? AND "
                        "\"Translation\" = ? LIMIT 1");
    statement.Bind(id);
    statement.Bind(langId);
    statement.Bind(translation);
    return statement.Step();
}

// Four statements a pair in the process: no round trips to save.
std::vector<bool> TSqliteConnection::AddMemoryPairs(const std::vector<TMemoryPair>& pairs) {
    // All pairs share one TStoreWork, committed once after the last pair; each result entry says
    // whether that pair's translation was written.
    std::vector<bool> added;
    added.reserve(pairs.size());
    TStoreWork work(*this);
    for (const TMemoryPair& pair : pairs) added.push_back(AddMemoryPair(pair));
    work.Commit();
    return added;
}

// A source added here has no translations yet: its identifier is new.
bool TSqliteConnection::AddMemoryPair(const TMemoryPair& pair) {
    // A known source reuses its existing identifier, found ignoring case. A pair whose translation
    // that identifier already has, in either language, is skipped and returns false; otherwise the
    // translation is stored under pair.LangId.
    static const std::string addSource = "INSERT INTO \"StrIdx\" (\"SourceString\", \"StrID\") VALUES (?, ?)";
    static const std::string known =
        "SELECT 1 FROM \"TrnsHist\" WHERE \"SourceStrID\" = ?1 AND \"LangId\" IN (?2, ?3) AND \"Translation\" = ?4 "
        "LIMIT 1";
    static const std::string addTranslation =
        "INSERT INTO \"TrnsHist\" (\"SourceStrID\", \"LangId\", \"Translation\") VALUES (?, ?, ?)";
    std::string id = FindSourceId(pair.Source);
    if (id.empty()) {
        // An unknown source is stored under pair.NewId; if the trigram index's insert trigger
        // exists, it indexes the source as well.
        id = pair.NewId;
        Statement statement(*this, addSource);
        statement.Bind(pair.Source);
        statement.Bind(id);
        statement.Step();
    } else {
        Statement statement(*this, known);
        statement.Bind(id);
        statement.Bind(pair.LangId);
        statement.Bind(pair.OtherLangId);
        statement.Bind(pair.Translation);
        // A returned row means the same text is already stored in either language, so nothing is
        // written.
        if (statement.Step()) return false;
    }
    Statement statement(*this, addTranslation);
    statement.Bind(id);
    statement.Bind(pair.LangId);
    statement.Bind(pair.Translation);
    statement.Step();
    return true;
}

namespace {

// The trigram index: an FTS5 table without content of its own over the sources as stored, with
// the quotes of the stored form and the accelerator marks taken out (the stored form is ASCII,
// so each byte is a character of the tokenizer). Triggers keep it in step, in plain SQL, so
// every program writing the database does.
constexpr const char* kTrigramTable = "\"StrIdxTrigrams\"";
// The bare name, as sqlite_master stores it.
constexpr const char* kTrigramTableName = "StrIdxTrigrams";
// CheckFuzzyIndex creates the triggers by position: insert, then delete, then update.
constexpr const char* kTrigramTriggers[] = {"StrIdxTrigrams.insert", "StrIdxTrigrams.delete", "StrIdxTrigrams.update"};

// Removes every quote and ampersand, so a stored "'&Open'" is indexed as Open.
std::string IndexTextOf(const std::string& column) { return "replace(replace(" + column + ", '''', ''), '&', '')"; }
// Leaves out sources that start with a quote followed by .ResourceString.; LIKE ignores ASCII case
// here.
std::string IndexedSource(const std::string& column) { return column + " NOT LIKE '''.ResourceString.%'"; }

std::string AddRow(const std::string& row) {
    const std::string source = row + ".\"SourceString\"";
    // A SELECT without FROM yields its single row only when the WHERE holds, so an excluded source
    // adds nothing. The FTS row takes the StrIdx rowid.
    return std::string("INSERT INTO ") + kTrigramTable + " (rowid, \"Text\") SELECT " + row + ".rowid, " +
           IndexTextOf(source) + " WHERE " + IndexedSource(source) + "; ";
}
std::string RemoveRow(const std::string& row) {
    const std::string source = row + ".\"SourceString\"";
    // A contentless FTS5 table deletes through the 'delete' command, which needs the text exactly
    // as indexed, so it is rebuilt here from the old source the same way AddRow built it.
    return std::string("INSERT INTO ") + kTrigramTable + " (" + kTrigramTable + ", rowid, \"Text\") SELECT 'delete', " +
           row + ".rowid, " + IndexTextOf(source) + " WHERE " + IndexedSource(source) + "; ";
}

// The text the index holds for a stored source, folded as the tokenizer folds it.
std::string FoldedIndexText(const std::string& source) {
    // Mirrors IndexTextOf and also lowercases A to Z, so "'Save &As'" becomes save as.
    std::string text;
    for (char c : source)
        if (c != '\'' && c != '&') text += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

// A trigram as an FTS5 string, matched as text and never read as query syntax: in double quotes,
// inner ones doubled, as SQL quotes a name.
std::string QuotedTerm(const std::string& term) { return QuoteIdentifier(term); }

// The distinct trigrams of an index text.
std::vector<std::string> IndexTrigrams(const std::string& indexText) {
    // Each three-byte window counts once, in first-seen order: save as gives sav, ave, "ve ", "e
    // a" and " as". A text shorter than three bytes gives no trigrams.
    std::vector<std::string> trigrams;
    for (size_t i = 0; i + 3 <= indexText.size(); ++i) {
        std::string term = indexText.substr(i, 3);
        if (std::find(trigrams.begin(), trigrams.end(), term) == trigrams.end()) trigrams.push_back(std::move(term));
    }
    return trigrams;
}

const std::string& TrigramQuery() {
    static const std::string sql =
        std::string("SELECT rowid FROM ") + kTrigramTable + " WHERE " + kTrigramTable + " MATCH ?";
    return sql;
}

}  // namespace

bool TSqliteConnection::HasTrigramTable() {
    // Compares the name exactly, not ignoring case as TableExists does.
    Statement statement(*this, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    statement.Bind(std::string(kTrigramTableName));
    return statement.Step();
}

// The table with all its triggers.
bool TSqliteConnection::HasFuzzyIndex() {
    // The table alone is not enough: each of the three triggers must also exist by name.
    if (!HasTrigramTable()) return false;
    for (const char* trigger : kTrigramTriggers) {
        Statement statement(*this, "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ?");
        statement.Bind(std::string(trigger));
        if (!statement.Step()) return false;
    }
    return true;
}

// A table without its triggers may have missed changes: it is filled again.
void TSqliteConnection::CheckFuzzyIndex() {
    // The check and any rebuild run inside one unit of work, committed only after the triggers
    // exist.
    TStoreWork work(*this);
    if (HasFuzzyIndex()) return;
    // Leftover triggers are dropped first, so none fires while the table is emptied and refilled.
    for (const char* trigger : kTrigramTriggers) Execute("DROP TRIGGER IF EXISTS " + QuoteIdentifier(trigger));
    if (HasTrigramTable()) {
        // 'delete-all' empties a contentless FTS5 table in place.
        Execute(std::string("INSERT INTO ") + kTrigramTable + " (" + kTrigramTable + ") VALUES ('delete-all')");
    } else {
        try {
            // detail='none' records only which rows hold each trigram, and content='' keeps no
            // copy of the text.
            Execute(std::string("CREATE VIRTUAL TABLE ") + kTrigramTable +
                    " USING fts5(\"Text\", content='', tokenize='trigram', detail='none')");
        } catch (const EDBEngineError& e) {
            // A failure to create the table is rethrown as EDatabaseError with the engine's
            // message.
            throw EDatabaseError(e.Message());
        }
    }
    // The table is filled from StrIdx before the triggers exist, using the same text and exclusion
    // the triggers apply.
    Execute(std::string("INSERT INTO ") + kTrigramTable + " (rowid, \"Text\") SELECT rowid, " +
            IndexTextOf("\"SourceString\"") + " FROM \"StrIdx\" WHERE " + IndexedSource("\"SourceString\""));
    Execute(std::string("CREATE TRIGGER ") + QuoteIdentifier(kTrigramTriggers[0]) + " AFTER INSERT ON \"StrIdx\" BEGIN " +
            AddRow("new") + "END");
    Execute(std::string("CREATE TRIGGER ") + QuoteIdentifier(kTrigramTriggers[1]) + " AFTER DELETE ON \"StrIdx\" BEGIN " +
            RemoveRow("old") + "END");
    Execute(std::string("CREATE TRIGGER ") + QuoteIdentifier(kTrigramTriggers[2]) +
            " AFTER UPDATE OF \"SourceString\" ON \"StrIdx\" BEGIN " + RemoveRow("old") + AddRow("new") + "END");
    work.Commit();
}

// All indexed sources of a small memory, else sources at random rows.
void TSqliteConnection::SampleTrigrams() {
    Statement last(*this, "SELECT max(rowid) FROM \"StrIdx\"");
    // The sample is sized by the largest rowid, not a row count, so deleted rows still count;
    // sample_ is rebuilt only when Outdated says so for that size.
    const int64_t size = last.Step() ? last.Int64(0) : 0;
    if (!sample_.Outdated(static_cast<double>(size))) return;
    std::vector<TSampledSource> sources;
    const auto add = [&](int64_t row, const std::string& source) {
        sources.push_back({std::to_string(row), IndexTrigrams(FoldedIndexText(source))});
    };
    // A small memory is read in full, and each source taken represents only itself.
    if (size <= static_cast<int64_t>(kFuzzySampleSize)) {
        Statement all(*this, "SELECT rowid, \"SourceString\" FROM \"StrIdx\" WHERE " + IndexedSource("\"SourceString\""));
        while (all.Step()) add(all.Int64(0), all.Text(1));
        sample_ = TFuzzyTrigramSample(std::move(sources), static_cast<double>(sources.size()), static_cast<double>(size));
        return;
    }
    // Seeded with the size, so the same size draws the same rows each time. A draw may repeat, and
    // one that hits a deleted rowid or an excluded source adds nothing.
    std::mt19937_64 random(static_cast<uint64_t>(size));
    std::uniform_int_distribution<int64_t> pick(1, size);
    for (size_t i = 0; i < kFuzzySampleSize; ++i) {
        Statement row(*this, "SELECT \"SourceString\" FROM \"StrIdx\" WHERE rowid = ? AND " +
                                 IndexedSource("\"SourceString\""));
        const int64_t id = pick(random);
        row.BindId(id);
        if (row.Step()) add(id, row.Text(0));
    }
    // Each drawn row stands for size / draws rows of the table.
    const double represented = static_cast<double>(size) * static_cast<double>(sources.size()) / kFuzzySampleSize;
    sample_ = TFuzzyTrigramSample(std::move(sources), represented, static_cast<double>(size));
}

// The sources sharing the most of the probe's rare trigrams; when those are fewer than asked
// for, sampled sources alike the probe make up the rest.
std::vector<TFuzzyCandidate> TSqliteConnection::FuzzyCandidates(const std::string& source, size_t limit) {
    std::vector<TFuzzyCandidate> candidates;
    // Without the index, no candidates come back, not even exact matches.
    if (limit == 0 || !HasFuzzyIndex()) return candidates;
    // A source that IsTrigramProbe rejects is looked up whole, ignoring ASCII case, oldest first.
    if (!IsTrigramProbe(source)) {
        Statement statement(*this, "SELECT \"SourceString\", \"StrID\" FROM \"StrIdx\" WHERE \"SourceString\" = ? "
                                   "COLLATE NOCASE ORDER BY rowid LIMIT ?");
        statement.Bind(source);
        statement.BindId(static_cast<int64_t>(limit));
        while (statement.Step()) candidates.push_back({statement.Text(0), statement.Text(1)});
        return candidates;
    }
    // The sample is brought up to date before RankedTrigramRows and AlikeRows use it.
    SampleTrigrams();
    const std::vector<std::string> trigrams = IndexTrigrams(FoldedIndexText(source));
    std::vector<int64_t> rows = RankedTrigramRows(
        sample_, trigrams,
        [&](const std::string& trigram, int64_t most) {
            Statement statement(*this, TrigramQuery() + " LIMIT ?");
            statement.Bind(QuotedTerm(trigram));
            // Asks for one row more than most, so a result longer than most shows the trigram has
            // more rows than that.
            statement.BindId(most + 1);
            std::vector<int64_t> found;
            while (statement.Step()) found.push_back(statement.Int64(0));
            return found;
        },
        limit);
    if (rows.size() < limit) {
        std::vector<std::string> known;
        // The sample keys rows by their rowid as decimal text, so the found rows are passed as
        // text and the extra rows are parsed back.
        for (int64_t row : rows) known.push_back(std::to_string(row));
        for (const std::string& row : sample_.AlikeRows(trigrams, known, limit - rows.size()))
            rows.push_back(std::stoll(row));
    }
    for (int64_t row : rows) {
        Statement statement(*this, "SELECT \"SourceString\", \"StrID\" FROM \"StrIdx\" WHERE rowid = ?");
        statement.BindId(row);
        // A row deleted since the lookup is skipped, so fewer than limit candidates can come back.
        if (statement.Step()) candidates.push_back({statement.Text(0), statement.Text(1)});
    }
    return candidates;
}

// The join reads StrIdx in key order and each source's translations off the index "ByID", in
// the order the query asks for: no sort.
void TSqliteConnection::ForEachTranslatedSource(const TMemorySourceVisitor& visit) {
    // Each visit gets one source and identifier with all their translations in rowid order;
    // because the join is inner, sources with no translation are never visited.
    Statement statement(*this,
                        "SELECT s.\"SourceString\", s.\"StrID\", t.\"LangId\", t.\"Translation\" FROM \"StrIdx\" s"
                        " JOIN \"TrnsHist\" t ON t.\"SourceStrID\" = s.\"StrID\" COLLATE NOCASE"
                        " ORDER BY s.\"SourceString\", s.\"StrID\", t.\"SourceStrID\" COLLATE NOCASE, t.rowid");
    std::string source;
    std::string id;
    std::vector<TMemoryTranslation> translations;
    // Compares a column's bytes in place, avoiding a string copy on every row; an empty value can
    // come back as a null pointer, hence the size test before memcmp.
    const auto columnIs = [&](int column, const std::string& text) {
        const auto* value = static_cast<const char*>(sqlite3_column_blob(statement.Handle(), column));
        const auto size = static_cast<size_t>(sqlite3_column_bytes(statement.Handle(), column));
        return size == text.size() && (size == 0 || std::memcmp(value, text.data(), size) == 0);
    };
    bool any = false;
    while (statement.Step()) {
        // A new group starts on the first row, or when the source or identifier differs byte for
        // byte from the previous row; the finished group is visited first.
        if (!any || !columnIs(0, source) || !columnIs(1, id)) {
            if (any) visit(source, translations);
            any = true;
            source = statement.Text(0);
            id = statement.Text(1);
            translations.clear();
        }
        translations.push_back({static_cast<int32_t>(statement.Int64(2)), statement.Text(3)});
    }
    // The last group has no following row to close it, so it is visited here.
    if (any) visit(source, translations);
}

void TSqliteConnection::BeginWork() {
    // Only the outermost level runs BEGIN IMMEDIATE, which claims the write lock at once; nested
    // levels become savepoints work1, work2 and so on. Three calls give BEGIN IMMEDIATE, SAVEPOINT
    // work1 and SAVEPOINT work2, leaving depth 3.
    Execute(workDepth_ == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT work" + std::to_string(workDepth_));
    // The depth rises only after the statement succeeds, so a failed begin leaves it unchanged.
    ++workDepth_;
}

void TSqliteConnection::CommitWork() {
    if (workDepth_ == 0) return;
    // At depth 3 this releases work2 and leaves depth 2; a failing COMMIT leaves the depth as it
    // was.
    Execute(workDepth_ == 1 ? "COMMIT" : "RELEASE work" + std::to_string(workDepth_ - 1));
    --workDepth_;
}

void TSqliteConnection::RollbackWork() {
    if (workDepth_ == 0) return;
    // The depth drops before any statement runs, so the level is gone even if the rollback throws.
    --workDepth_;
    if (workDepth_ == 0) {
        // SQLite can end a transaction itself after some errors, so ROLLBACK runs only while a
        // transaction is still open.
        if (!sqlite3_get_autocommit(db_)) Execute("ROLLBACK");
    } else {
        const std::string savepoint = "work" + std::to_string(workDepth_);
        // ROLLBACK TO undoes the savepoint's changes but keeps the savepoint, so RELEASE then
        // removes it.
        Execute("ROLLBACK TO " + savepoint);
        Execute("RELEASE " + savepoint);
    }
}

}  // namespace localizer

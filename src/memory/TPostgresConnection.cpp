/*
 * Implements the store and the translation memory over a PostgreSQL server through libpq. Table
 * operations build SQL text from TTableDef descriptions with $n text parameters. Every statement
 * passes through Run, which prepares parameterized texts once per session, maps failures to
 * EKeyViolation, EDBEngineError or the internal ConnectionGone, and reconnects once when no unit
 * of work is open. Units of work nest as one transaction with savepoints, and the outermost level
 * also takes an advisory lock. After the connection drops inside a unit, workLost_ makes
 * statements fail until the unit is unwound. Fuzzy lookups use a pg_trgm GIN index together with a
 * client-side sample of trigram frequencies.
 */
#include "memory/TPostgresConnection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "env/Escapes.h"
#include "env/Format.h"
#include "memory/EDatabaseError.h"
#include "memory/StoreSql.h"

namespace localizer {
namespace {

// These are the texts shown to users. Format fills their %s places with the server text from
// ServerOf and libpq's one-line reason.
constexpr const char* kKeyViolation = "Key violation.";
constexpr const char* kLocked = "The database is locked by another program.";
constexpr const char* kUnreachable = "Cannot reach the database server %s: %s";
constexpr const char* kLoginRefused = "The database server %s refused the login: %s";
constexpr const char* kBadVersion = "The database server %s runs PostgreSQL %s; localizer needs 12 or later.";
constexpr const char* kBadConnection = "Invalid database connection: %s";
constexpr const char* kLost = "The connection to the database server %s was lost: %s";
constexpr const char* kLostWork =
    "The connection to the database server %s was lost; the changes of the current operation were not saved.";
constexpr const char* kWorkFailed = "The changes were not saved: a statement of the unit of work failed.";

// The lock that makes writers follow one another: one per schema.
constexpr const char* kWorkLock = "SELECT pg_advisory_xact_lock(1819239018, hashtext(coalesce(current_schema(), '')))";

// Raised inside the store when the server went away; turned into a message by Run.
struct ConnectionGone {};

// The ASCII letters folded to lower case, as SQLite's NOCASE compares.
std::string Fold(const std::string& expression) {
    // Takes any SQL expression text, whether a column, a parameter or a subquery, so both sides of
    // a comparison can be folded the same way. Only the 26 ASCII capitals change; every other byte
    // compares as it is.
    return "translate(" + expression + ", 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')";
}

bool IsString(const TTableDef& table, size_t field) {
    return table.Fields[field].DataType == TFieldType::ftString;
}

// Integer fields are never folded, even when the caller asks for case insensitivity.
std::string Term(const TTableDef& table, size_t field, bool caseInsensitive) {
    const std::string name = QuoteIdentifier(table.Fields[field].Name);
    return caseInsensitive && IsString(table, field) ? Fold(name) : name;
}

// Blank integers sort first, as in SQLite.
std::string OrderTerm(const TTableDef& table, size_t field, bool caseInsensitive, bool backward) {
    std::string term = Term(table, field, caseInsensitive);
    if (backward) term += " DESC";
    // String columns are NOT NULL DEFAULT '' (see ColumnDefinition), so only integers need NULLS
    // placement. Descending order uses NULLS LAST so that it stays the exact reverse of ascending
    // order.
    if (!IsString(table, field)) term += backward ? " NULLS LAST" : " NULLS FIRST";
    return term;
}

// Strings never hold NULL, because blank text is stored as ''. A Required string also refuses ''
// by a CHECK. COLLATE "C" makes comparison and order bytewise. Key fields are NOT NULL even when
// they are not Required.
std::string ColumnDefinition(const TFieldDef& field, bool keyField) {
    const std::string name = QuoteIdentifier(field.Name);
    if (field.DataType == TFieldType::ftInteger)
        return name + " INTEGER" + (field.Required || keyField ? " NOT NULL" : "");
    std::string column = name + " VARCHAR(" + std::to_string(field.Size) + ") COLLATE \"C\" NOT NULL DEFAULT ''";
    if (field.Required) column += " CHECK (" + name + " <> '')";
    return column;
}

// Every value travels as a text parameter. Null becomes nullopt, which RunOnce passes as a null
// pointer, which the server reads as SQL NULL.
std::optional<std::string> Text(const TFieldValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::nullopt;
}

// "$n" numbered on from the parameters already given.
std::string Parameter(std::vector<std::optional<std::string>>& parameters, std::optional<std::string> value) {
    // The number follows the vector's size, so clauses built one after another continue each
    // other's numbering: with two parameters already given, the next one is $3.
    parameters.push_back(std::move(value));
    return "$" + std::to_string(parameters.size());
}

// Joins the conditions with AND. A case-insensitive condition on a string field folds both the
// column and the parameter, so "ABC" finds "abc".
std::string Where(const TTableDef& table, const std::vector<TStoreCondition>& conditions,
                  std::vector<std::optional<std::string>>& parameters) {
    std::string clause;
    for (const TStoreCondition& condition : conditions) {
        clause += clause.empty() ? " WHERE " : " AND ";
        const bool folded = condition.CaseInsensitive && IsString(table, condition.Field);
        // A null condition tests IS NULL and adds no parameter, because "= NULL" would never be
        // true.
        if (IsNullValue(condition.Value)) {
            clause += QuoteIdentifier(table.Fields[condition.Field].Name) + " IS NULL";
        } else {
            const std::string parameter = Parameter(parameters, Text(condition.Value));
            clause += Term(table, condition.Field, condition.CaseInsensitive) + " = " +
                      (folded ? Fold(parameter) : parameter);
        }
    }
    return clause;
}

// libpq's messages end with a line break and continue on indented lines.
std::string OneLine(const char* message) {
    // Line breaks, tabs and returns become one space between words. Leading ones are dropped, and
    // a space is only added before a following character, so none trails. For example,
    // "x\n\tDETAIL: y\n" becomes "x DETAIL: y".
    std::string text = message ? message : "";
    std::string line;
    bool space = false;
    for (char c : text) {
        if (c == '\n' || c == '\t' || c == '\r') {
            space = !line.empty();
            continue;
        }
        if (space) line += ' ';
        space = false;
        line += c;
    }
    return line;
}

// Builds host:port/database for messages. A connection that reports no host is shown as localhost.
std::string ServerOf(pg_conn* conn) {
    const auto value = [](const char* text) { return std::string(text ? text : ""); };
    std::string host = value(PQhost(conn));
    if (host.empty()) host = "localhost";
    return host + ":" + value(PQport(conn)) + "/" + value(PQdb(conn));
}

}  // namespace

// A result owned for its lifetime.
class TPostgresConnection::Result {
public:
    // Owns the result. libpq's PQclear accepts null, and a moved-from object relies on that.
    explicit Result(pg_result* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    Result(Result&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    int Rows() const { return PQntuples(result_); }
    bool IsNull(int row, int column) const { return PQgetisnull(result_, row, column); }
    // Takes the length from PQgetlength rather than stopping at a terminator.
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result_, row, column), static_cast<size_t>(PQgetlength(result_, row, column)));
    }
    // Parses the text form with strtoll. A NULL cell is empty text in libpq and reads as 0.
    int64_t Int64(int row, int column) const { return std::strtoll(PQgetvalue(result_, row, column), nullptr, 10); }
    std::string Status() const { return PQcmdStatus(result_); }

    // Column 0 must be rowid and column i+1 must be field i, so every select list has to put rowid
    // first and the fields after it in table order.
    TStoreRow Row(const TTableDef& table, int row) const {
        TStoreRow result;
        result.Id = Int64(row, 0);
        result.Values.reserve(table.Fields.size());
        for (size_t i = 0; i < table.Fields.size(); ++i) {
            const int column = static_cast<int>(i) + 1;
            // NULL cells become empty values, so integers keep their nulls.
            if (IsNull(row, column)) result.Values.emplace_back();
            else if (IsString(table, i)) result.Values.emplace_back(Text(row, column));
            else result.Values.emplace_back(static_cast<int32_t>(Int64(row, column)));
        }
        return result;
    }

private:
    pg_result* result_;
};

// Rows of LangId and Translation.
std::vector<TMemoryTranslation> TPostgresConnection::Translations(const Result& result) {
    // Column 0 is LangId and column 1 the stored translation, and the rows are kept in result
    // order.
    std::vector<TMemoryTranslation> translations;
    for (int row = 0; row < result.Rows(); ++row)
        translations.push_back({static_cast<int32_t>(result.Int64(row, 0)), result.Text(row, 1)});
    return translations;
}

// A location counts as a server when it is a URI with either postgres scheme (in any case), or
// when it starts, after blanks, with a word of letters, digits or underscores followed, after
// blanks, by '='. So "host=db port=5432" is a server, while "C:\memory.db" and "memory.db" are
// not, because ':' or '.' follows the first word.
bool IsServerConnection(const std::string& location) {
    const auto startsWith = [&](const char* prefix) {
        return location.size() >= std::strlen(prefix) && ::strncasecmp(location.c_str(), prefix, std::strlen(prefix)) == 0;
    };
    if (startsWith("postgresql://") || startsWith("postgres://")) return true;
    size_t i = location.find_first_not_of(" \t");
    if (i == std::string::npos) return false;
    const size_t keyStart = i;
    while (i < location.size() && (std::isalnum(static_cast<unsigned char>(location[i])) || location[i] == '_')) ++i;
    if (i == keyStart) return false;
    i = location.find_first_not_of(" \t", i);
    return i != std::string::npos && location[i] == '=';
}

// PQconninfoParse checks the syntax without connecting. A null result with no message means it
// could not allocate.
void CheckConnectionString(const std::string& connection) {
    char* parseError = nullptr;
    if (PQconninfoOption* options = PQconninfoParse(connection.c_str(), &parseError)) {
        PQconninfoFree(options);
        return;
    }
    // The message is freed before the throw; PQfreemem accepts null.
    const std::string reason = OneLine(parseError ? parseError : "out of memory");
    PQfreemem(parseError);
    throw EDBEngineError(Format(kBadConnection, {reason}));
}

// Returns true only for a non-empty password keyword. A string that does not parse counts as
// having none.
bool ConnectionHasPassword(const std::string& connection) {
    PQconninfoOption* options = PQconninfoParse(connection.c_str(), nullptr);
    if (!options) return false;
    bool found = false;
    for (PQconninfoOption* option = options; option->keyword; ++option)
        if (std::strcmp(option->keyword, "password") == 0 && option->val && *option->val) found = true;
    PQconninfoFree(options);
    return found;
}

// From version 10 on, the number is major*10000+minor; before it, major*10000+minor*100+patch. So
// 90624 shows as 9.6.24 and 110005 as 11.5. The result is empty when the server is new enough.
std::string TPostgresConnection::VersionMessage(const std::string& server, int version) {
    if (version >= kMinimumServerVersion) return {};
    const std::string shown = version >= 100000 ? std::to_string(version / 10000) + "." + std::to_string(version % 10000)
                                                : std::to_string(version / 10000) + "." +
                                                      std::to_string(version / 100 % 100) + "." +
                                                      std::to_string(version % 100);
    return Format(kBadVersion, {server, shown});
}

// Connects at once, so a constructed object holds an open connection, or the constructor throws.
TPostgresConnection::TPostgresConnection(const std::string& connection, int lockTimeoutMs)
    : connection_(connection), lockTimeoutMs_(lockTimeoutMs) {
    Connect();
}

TPostgresConnection::~TPostgresConnection() { PQfinish(conn_); }

// Also serves reconnection. It drops the old connection and forgets the prepared statement names
// and the cached trigram schema, because both belong to a server session.
void TPostgresConnection::Connect() {
    PQfinish(conn_);
    conn_ = nullptr;
    statements_.clear();
    trigramSchema_.reset();
    CheckConnectionString(connection_);
    // Later keywords win over those of the connection string: bytes travel unchanged.
    const char* const keywords[] = {"dbname", "fallback_application_name", "client_encoding", nullptr};
    const char* const values[] = {connection_.c_str(), "localizer", "LATIN1", nullptr};
    // The 1 lets the dbname value be a whole connection string or URI that libpq expands.
    conn_ = PQconnectdbParams(keywords, values, 1);
    if (!conn_) throw EDBEngineError(Format(kBadConnection, {"out of memory"}));
    // Set before the status check so that the failure messages below can name the server.
    server_ = ServerOf(conn_);
    // A connection that fails here is closed: a constructor that throws runs no destructor.
    try {
        if (PQstatus(conn_) != CONNECTION_OK) {
            const std::string reason = OneLine(PQerrorMessage(conn_));
            // If the server asked for a password, or a ping reaches it, the login was refused.
            // Otherwise the server is reported as unreachable.
            const bool answered = PQconnectionNeedsPassword(conn_) || PQpingParams(keywords, values, 1) == PQPING_OK;
            throw EDBEngineError(Format(answered ? kLoginRefused : kUnreachable, {server_, reason}));
        }
        // The server's warnings (a shutdown under way) reach the user as errors, not on stderr.
        PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
        const std::string version = VersionMessage(server_, PQserverVersion(conn_));
        if (!version.empty()) throw EDBEngineError(version);
        // Makes any statement that waits longer than lockTimeoutMs_ for a lock fail with 55P03,
        // which Fail reports as the locked message.
        Execute("SET lock_timeout = " + std::to_string(lockTimeoutMs_));
    } catch (...) {
        // conn_ is set to null so that a later Connect or the destructor does not finish it a
        // second time.
        PQfinish(conn_);
        conn_ = nullptr;
        throw;
    }
}

// Returns the SQL texts prepared on this session, in the map's order.
std::vector<std::string> TPostgresConnection::StatementTexts() const {
    std::vector<std::string> texts;
    for (const auto& [sql, name] : statements_) texts.push_back(sql);
    return texts;
}

// Always throws, and takes ownership of the failed result. The order of checks matters: signs of a
// lost connection come first. Then a unique violation (23505) becomes EKeyViolation, a lock
// timeout (55P03) or deadlock (40P01) becomes the locked message, and anything else becomes the
// server's primary message.
void TPostgresConnection::Fail(pg_result* failed) {
    // Frees the result on every throw below.
    Result result(failed);
    const char* state = failed ? PQresultErrorField(failed, PG_DIAG_SQLSTATE) : nullptr;
    const std::string code = state ? state : "";
    // libpq's own errors carry no state; class 08 and 57P are the server's for a lost connection.
    if (!failed || PQstatus(conn_) != CONNECTION_OK || code.empty() || code.rfind("08", 0) == 0 ||
        code.rfind("57P", 0) == 0)
        throw ConnectionGone{};
    if (code == "23505") throw EKeyViolation(kKeyViolation);
    if (code == "55P03" || code == "40P01") throw EDBEngineError(kLocked);
    const char* primary = PQresultErrorField(failed, PG_DIAG_MESSAGE_PRIMARY);
    throw EDBEngineError(OneLine(primary ? primary : PQerrorMessage(conn_)));
}

// Each SQL text is prepared once per session under the names s1, s2, … taken from the map's size.
// Connect clears the map, so the names start again with a new session. A failed prepare throws
// before the name is stored.
const std::string& TPostgresConnection::PreparedName(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    const std::string name = "s" + std::to_string(statements_.size() + 1);
    pg_result* result = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
    if (PQresultStatus(result) != PGRES_COMMAND_OK) Fail(result);
    PQclear(result);
    return statements_.emplace(sql, name).first->second;
}

// Text with no values and no '$' goes through PQexec. Anything else runs as a prepared statement
// with text parameters, where nullopt becomes a null pointer, meaning SQL NULL.
TPostgresConnection::Result TPostgresConnection::RunOnce(const std::string& sql, const Parameters& parameters) {
    pg_result* result = nullptr;
    if (parameters.empty() && sql.find('$') == std::string::npos) {
        result = PQexec(conn_, sql.c_str());
    } else {
        const std::string& name = PreparedName(sql);
        std::vector<std::optional<std::string>> texts;
        for (const TFieldValue& value : parameters) texts.push_back(Text(value));
        std::vector<const char*> values;
        for (const auto& text : texts) values.push_back(text ? text->c_str() : nullptr);
        result = PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
    }
    // Only COMMAND_OK and TUPLES_OK count as success. Anything else, including a null result, goes
    // to Fail.
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result);
    return Result(result);
}

// Outside a unit of work a lost connection is made again once and the statement repeated.
TPostgresConnection::Result TPostgresConnection::Run(const std::string& sql, const Parameters& parameters) {
    // Once a unit's connection was lost, every statement fails until RollbackWork clears
    // workLost_.
    if (workLost_) throw EDBEngineError(Format(kLostWork, {server_}));
    // Outside a unit, a connection already known to be down is made again before the first try.
    if (workDepth_ == 0 && PQstatus(conn_) != CONNECTION_OK) Reconnect();
    try {
        return RunOnce(sql, parameters);
    } catch (const ConnectionGone&) {
    }
    // Inside a unit, the transaction died with the connection. Repeating the statement on a new
    // connection would commit it without the unit's earlier changes, so the unit is marked lost
    // instead.
    if (workDepth_ > 0) {
        workLost_ = true;
        throw EDBEngineError(Format(kLostWork, {server_}));
    }
    Reconnect();
    try {
        return RunOnce(sql, parameters);
    } catch (const ConnectionGone&) {
        // A second loss right after reconnecting is reported with libpq's own reason.
        throw EDBEngineError(Format(kLost, {server_, OneLine(PQerrorMessage(conn_))}));
    }
}

// Wraps a failing Connect in the lost-connection message. Connect has already closed its attempt.
void TPostgresConnection::Reconnect() {
    try {
        Connect();
    } catch (const EDBEngineError& e) {
        throw EDBEngineError(Format(kLost, {server_, e.Message()}));
    }
}

void TPostgresConnection::Execute(const std::string& sql) { Run(sql, {}); }

// Looks only in the current schema, and compares names ignoring case.
bool TPostgresConnection::TableExists(const std::string& table) {
    return Run("SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = current_schema() AND lower(tablename) = lower($1)",
               {table})
               .Rows() > 0;
}

// Every table starts with an identity rowid. Fetch, Update, Delete and the paging in QuerySql
// address rows by it. BY DEFAULT still allows explicit values.
void TPostgresConnection::CreateTable(const TTableDef& table) {
    Execute(CreateTableSql(table, "rowid BIGINT GENERATED BY DEFAULT AS IDENTITY, ", ColumnDefinition));
}

namespace {

// Lists every index of the table in the current schema with its name and whether it is the primary
// key. The table name is compared ignoring case.
constexpr const char* kIndexesOf =
    "SELECT x.relname, i.indisprimary FROM pg_catalog.pg_index i"
    " JOIN pg_catalog.pg_class t ON t.oid = i.indrelid"
    " JOIN pg_catalog.pg_namespace n ON n.oid = t.relnamespace AND n.nspname = current_schema()"
    " JOIN pg_catalog.pg_class x ON x.oid = i.indexrelid"
    " WHERE lower(t.relname) = lower($1)";

}  // namespace

// True for a real primary key, which the catalogue shows as 't', or for an index named as AddIndex
// names the primary index, compared ignoring case.
bool TPostgresConnection::HasPrimaryIndex(const std::string& table) {
    const Result result = Run(kIndexesOf, {table});
    const std::string primary = IndexObjectName(table, "");
    for (int row = 0; row < result.Rows(); ++row)
        if (result.Text(row, 1) == "t" || ::strcasecmp(result.Text(row, 0).c_str(), primary.c_str()) == 0) return true;
    return false;
}

// Returns only indexes whose names start with the table name and a dot, with that prefix cut off:
// for table StrIdx, "StrIdx.ByID" gives "ByID". An index named by the prefix alone is left out.
std::vector<std::string> TPostgresConnection::IndexNames(const std::string& table) {
    const Result result = Run(kIndexesOf, {table});
    const std::string prefix = table + ".";
    std::vector<std::string> names;
    for (int row = 0; row < result.Rows(); ++row) {
        const std::string name = result.Text(row, 0);
        if (name.size() > prefix.size() && ::strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) == 0)
            names.push_back(name.substr(prefix.size()));
    }
    return names;
}

// Secondary indexes end with the row identifier, so they give the order of the table's cursors.
void TPostgresConnection::AddIndex(const TTableDef& table, const TIndexDef& index) {
    // An empty index name means the primary index. It is made UNIQUE over its own fields, so
    // duplicates make Insert return no row.
    const bool primary = index.Name.empty();
    std::string sql = std::string(primary ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                      QuoteIdentifier(IndexObjectName(table.Name, index.Name)) + " ON " + QuoteIdentifier(table.Name) + " (";
    for (size_t i = 0; i < index.Fields.size(); ++i) {
        const size_t field = FieldPosition(table, index.Fields[i]);
        sql += (i ? ", " : "") + OrderTerm(table, field, index.CaseInsensitive, false);
    }
    // Secondary indexes take rowid as their last column, which makes every entry distinct and
    // matches QuerySql's ORDER BY.
    Execute(sql + (primary ? ")" : ", rowid)"));
}

namespace {

// The rows of a query from its position on: "SELECT <what> FROM <table> WHERE ... ORDER BY ...".
std::string QuerySql(const TStoreQuery& query, const std::string& what, bool ordered,
                     std::vector<std::optional<std::string>>& parameters) {
    const TTableDef& table = *query.Table;
    std::string sql = "SELECT " + what + " FROM " + QuoteIdentifier(table.Name) + Where(table, query.Conditions, parameters);
    // Keyset paging compares the tuple of order terms plus rowid with the After row's values plus
    // its id: > going forward, < going backward. With order field Name, after the row ("abc", 7)
    // the clause is (Name, rowid) > ($1, $2).
    if (query.After) {
        std::string position;
        std::string values;
        for (size_t field : query.OrderFields) {
            const bool folded = query.OrderCaseInsensitive && IsString(table, field);
            position += Term(table, field, query.OrderCaseInsensitive) + ", ";
            // Takes the After row's value of each order field by position, folded in the same way
            // as the column.
            const std::string parameter = Parameter(parameters, Text(query.After->Values[field]));
            values += (folded ? Fold(parameter) : parameter) + ", ";
        }
        sql += query.Conditions.empty() ? " WHERE (" : " AND (";
        sql += position + "rowid) " + (query.Backward ? "<" : ">") + " (" + values +
               Parameter(parameters, std::to_string(query.After->Id)) + ")";
    }
    // CountRows needs neither order nor limit, so it stops here.
    if (!ordered) return sql;
    sql += " ORDER BY ";
    for (size_t field : query.OrderFields) sql += OrderTerm(table, field, query.OrderCaseInsensitive, query.Backward) + ", ";
    sql += query.Backward ? "rowid DESC" : "rowid";
    // LIMIT and OFFSET are parameters, so every page shares one SQL text and one prepared
    // statement.
    sql += " LIMIT " + Parameter(parameters, std::to_string(query.Limit));
    sql += " OFFSET " + Parameter(parameters, std::to_string(query.Offset));
    return sql;
}

// Numbers return as text, which is enough because the server infers each parameter's type from the
// statement.
std::vector<TFieldValue> Values(const std::vector<std::optional<std::string>>& texts) {
    std::vector<TFieldValue> values;
    for (const auto& text : texts) values.push_back(text ? TFieldValue(*text) : TFieldValue());
    return values;
}

}  // namespace

// Runs one page of the query and converts each row through Result::Row with the table's fields.
std::vector<TStoreRow> TPostgresConnection::Select(const TStoreQuery& query) {
    std::vector<std::optional<std::string>> parameters;
    const std::string sql = QuerySql(query, FieldList(*query.Table), true, parameters);
    const Result result = Run(sql, Values(parameters));
    std::vector<TStoreRow> rows;
    rows.reserve(static_cast<size_t>(result.Rows()));
    for (int row = 0; row < result.Rows(); ++row) rows.push_back(result.Row(*query.Table, row));
    return rows;
}

// Counts every row from the position on, because count(*) takes no LIMIT or OFFSET here. No result
// row gives 0.
int64_t TPostgresConnection::CountRows(const TStoreQuery& query) {
    std::vector<std::optional<std::string>> parameters;
    const std::string sql = QuerySql(query, "count(*)", false, parameters);
    const Result result = Run(sql, Values(parameters));
    return result.Rows() ? result.Int64(0, 0) : 0;
}

int64_t TPostgresConnection::Count(const TTableDef& table, const std::vector<TStoreCondition>& conditions) {
    std::vector<std::optional<std::string>> parameters;
    const std::string sql = "SELECT count(*) FROM " + QuoteIdentifier(table.Name) + Where(table, conditions, parameters);
    const Result result = Run(sql, Values(parameters));
    return result.Rows() ? result.Int64(0, 0) : 0;
}

// Looks the row up by rowid. nullopt means no row has that id, for example after a delete.
std::optional<TStoreRow> TPostgresConnection::Fetch(const TTableDef& table, int64_t id) {
    const Result result =
        Run("SELECT " + FieldList(table) + " FROM " + QuoteIdentifier(table.Name) + " WHERE rowid = $1", {std::to_string(id)});
    if (result.Rows() == 0) return std::nullopt;
    return result.Row(table, 0);
}

// A row whose key is taken is left out, so the unit of work around it stays usable.
int64_t TPostgresConnection::Insert(const TTableDef& table, const std::vector<TFieldValue>& values) {
    std::string columns;
    std::string parameters;
    for (size_t i = 0; i < table.Fields.size(); ++i) {
        columns += (i ? ", " : "") + QuoteIdentifier(table.Fields[i].Name);
        parameters += (i ? ", $" : "$") + std::to_string(i + 1);
    }
    // ON CONFLICT DO NOTHING makes a duplicate key return no row instead of raising an error,
    // which on PostgreSQL would abort the enclosing transaction.
    const Result result = Run("INSERT INTO " + QuoteIdentifier(table.Name) + " (" + columns + ") VALUES (" + parameters +
                                  ") ON CONFLICT DO NOTHING RETURNING rowid",
                              values);
    // The empty result is turned into the same key violation that Fail raises for 23505.
    if (result.Rows() == 0) throw EKeyViolation(kKeyViolation);
    return result.Int64(0, 0);
}

// Inside a unit of work the change has a savepoint of its own, so a key violation leaves the
// unit usable, as it does on SQLite.
void TPostgresConnection::Update(const TTableDef& table, int64_t id, const std::vector<TFieldValue>& values) {
    std::string assignments;
    for (size_t i = 0; i < table.Fields.size(); ++i)
        assignments += (i ? ", " : "") + QuoteIdentifier(table.Fields[i].Name) + " = $" + std::to_string(i + 1);
    Parameters parameters = values;
    parameters.emplace_back(std::to_string(id));
    const std::string sql = "UPDATE " + QuoteIdentifier(table.Name) + " SET " + assignments + " WHERE rowid = $" +
                            std::to_string(values.size() + 1);
    // Outside a unit, a failed statement ends nothing else, so it runs directly.
    if (workDepth_ == 0) {
        Run(sql, parameters);
        return;
    }
    // A nested unit for this statement alone. Commit is reached only when the update succeeded.
    TStoreWork work(*this);
    Run(sql, parameters);
    work.Commit();
}

// Deleting an id that no longer exists affects no row and raises nothing.
void TPostgresConnection::Delete(const TTableDef& table, int64_t id) {
    Run("DELETE FROM " + QuoteIdentifier(table.Name) + " WHERE rowid = $1", {std::to_string(id)});
}

namespace {

// The identifier of the first source in key order that matches the source ignoring case.
std::string FoldedSourceIdOf(const std::string& source) {
    // Built as a scalar subquery so it can stand in a select list or a comparison. It is NULL when
    // no source matches. rowid last in the ORDER BY makes the choice fixed even among equal keys.
    return "(SELECT s.\"StrID\" FROM \"StrIdx\" s WHERE " + Fold("s.\"SourceString\"") + " = " + Fold(source) +
           " ORDER BY s.\"SourceString\", s.\"StrID\", s.rowid LIMIT 1)";
}

// Built once, with $1 as the source.
const std::string& SourceId() {
    static const std::string sql = FoldedSourceIdOf("$1");
    return sql;
}

// The first translation of the source for the language, else for the other language.
std::string FoldedSourceTranslationOf(const std::string& source, const std::string& langId, const std::string& otherLangId) {
    // ORDER BY LangId <> langId sorts false before true, so rows in the language come before those
    // in the other language, then by rowid. LIMIT 1 keeps the first.
    return "SELECT t.\"Translation\" FROM \"TrnsHist\" t WHERE " + Fold("t.\"SourceStrID\"") + " = " +
           Fold(FoldedSourceIdOf(source)) + " AND t.\"LangId\" IN (" + langId + ", " + otherLangId + ") ORDER BY t.\"LangId\" <> " +
           langId + ", t.rowid LIMIT 1";
}

}  // namespace

// The scalar subquery always yields one row; its NULL becomes the empty identifier.
std::string TPostgresConnection::FindSourceId(const std::string& source) {
    const Result result = Run("SELECT " + SourceId(), {source});
    return result.Rows() && !result.IsNull(0, 0) ? result.Text(0, 0) : std::string();
}

std::vector<TMemoryTranslation> TPostgresConnection::SourceTranslations(const std::string& source,
                                                                        int32_t primaryLangId) {
    // & 1023 keeps the low 10 bits, so LangId 1033 has the primary language 9. Both sides of the
    // identifier comparison are folded, as in FoldedSourceIdOf.
    static const std::string sql = "SELECT t.\"LangId\", t.\"Translation\" FROM \"TrnsHist\" t WHERE " +
                                   Fold("t.\"SourceStrID\"") + " = " + Fold(SourceId()) +
                                   " AND (t.\"LangId\" & 1023) = $2 ORDER BY " + Fold("t.\"SourceStrID\"") +
                                   ", t.rowid";
    return Translations(Run(sql, {source, primaryLangId}));
}

std::optional<std::string> TPostgresConnection::SourceTranslation(const std::string& source, int32_t langId,
                                                                  int32_t otherLangId) {
    // Parameters are $1 source, $2 language, $3 other language. No row means neither language has
    // a translation.
    static const std::string sql = FoldedSourceTranslationOf("$1", "$2", "$3");
    const Result result = Run(sql, {source, langId, otherLangId});
    if (result.Rows() == 0) return std::nullopt;
    return result.Text(0, 0);
}

// Every statement has room for the same number of sources, the last one's unused places left
// NULL, so that one statement is prepared.
std::vector<std::optional<std::string>> TPostgresConnection::SourceTranslationOfEach(
    const std::vector<std::string>& sources, int32_t langId, int32_t otherLangId) {
    // Places $3 and onward hold the sources. Each probe row pairs a position i with a source. Rows
    // whose source is NULL, which are the unused places of the last batch, are dropped.
    static const std::string sql = [] {
        std::string probes;
        for (size_t i = 0; i < kSourcesPerStatement; ++i)
            probes += (i ? ", (" : "(") + std::to_string(i) + ", $" + std::to_string(i + 3) + "::text)";
        return "WITH probe(i, source) AS (VALUES " + probes + ") SELECT p.i, (" +
               FoldedSourceTranslationOf("p.source", "$1::integer", "$2::integer") + ") FROM probe p WHERE p.source IS NOT NULL";
    }();
    std::vector<std::optional<std::string>> translations(sources.size());
    // Works in batches: kSourcesPerStatement + 1 sources take two statements, and the second has
    // one place filled.
    for (size_t first = 0; first < sources.size(); first += kSourcesPerStatement) {
        const size_t count = std::min(kSourcesPerStatement, sources.size() - first);
        Parameters parameters(kSourcesPerStatement + 2);
        parameters[0] = langId;
        parameters[1] = otherLangId;
        for (size_t i = 0; i < count; ++i) parameters[i + 2] = sources[first + i];
        const Result result = Run(sql, parameters);
        // A source without a translation still returns a row with a NULL value and stays nullopt.
        // The position i maps back to first + i.
        for (int row = 0; row < result.Rows(); ++row)
            if (!result.IsNull(row, 1))
                translations[first + std::stoul(result.Text(row, 0))] = result.Text(row, 1);
    }
    return translations;
}

// True when a row for either language exists. LIMIT 1 stops at the first.
bool TPostgresConnection::HasSourceTranslation(const std::string& source, int32_t langId, int32_t otherLangId) {
    static const std::string sql = "SELECT 1 FROM \"TrnsHist\" t WHERE " + Fold("t.\"SourceStrID\"") + " = " +
                                   Fold(SourceId()) + " AND t.\"LangId\" IN ($2, $3) LIMIT 1";
    return Run(sql, {source, langId, otherLangId}).Rows() > 0;
}

// The identifier is matched ignoring ASCII case, in the same order as SourceTranslations.
std::vector<TMemoryTranslation> TPostgresConnection::SourceIdTranslations(const std::string& id) {
    static const std::string sql = "SELECT \"LangId\", \"Translation\" FROM \"TrnsHist\" WHERE " +
                                   Fold("\"SourceStrID\"") + " = " + Fold("$1") + " ORDER BY " +
                                   Fold("\"SourceStrID\"") + ", rowid";
    return Translations(Run(sql, {id}));
}

// Compares identifier, language and text exactly, without folding, unlike the lookups above.
bool TPostgresConnection::TranslationExists(const std::string& id, int32_t langId, const std::string& translation) {
    return Run("SELECT 1 FROM \"TrnsHist\" WHERE \"SourceStrID\" = $1 AND \"LangId\" = $2 AND \"Translation\" = $3 "
               "LIMIT 1",
               {id, langId, translation})
               .Rows() > 0;
}

// One statement a pair; the pairs of a group go to the server together (libpq's pipeline mode),
// so a group costs one round trip.
std::vector<bool> TPostgresConnection::AddMemoryPairs(const std::vector<TMemoryPair>& pairs) {
    // found picks the existing identifier as SourceId does. added inserts the source under NewId
    // only when nothing was found. id is whichever of the two exists. The final INSERT adds the
    // translation unless the same text is already stored for LangId or OtherLangId, so its row
    // count is 1 when added and 0 otherwise.
    static const std::string sql =
        "WITH found AS (SELECT s.\"StrID\" FROM \"StrIdx\" s WHERE " + Fold("s.\"SourceString\"") + " = " +
        Fold("$1::text") + " ORDER BY s.\"SourceString\", s.\"StrID\", s.rowid LIMIT 1),"
        " added AS (INSERT INTO \"StrIdx\" (\"SourceString\", \"StrID\") SELECT $1::text, $2::text"
        " WHERE NOT EXISTS (SELECT 1 FROM found) RETURNING \"StrID\"),"
        " id AS (SELECT \"StrID\" FROM found UNION ALL SELECT \"StrID\" FROM added)"
        " INSERT INTO \"TrnsHist\" (\"SourceStrID\", \"LangId\", \"Translation\")"
        " SELECT id.\"StrID\", $3::integer, $5::text FROM id WHERE NOT EXISTS (SELECT 1 FROM \"TrnsHist\" t"
        " WHERE t.\"SourceStrID\" = id.\"StrID\" AND t.\"LangId\" IN ($3::integer, $4::integer)"
        " AND t.\"Translation\" = $5::text)";
    // Groups of this size are sent before their results are read, so each group costs one round
    // trip.
    constexpr size_t kGroupSize = 256;  // the group's results fit the socket's buffer
    std::vector<bool> added;
    added.reserve(pairs.size());
    // All groups share one unit. A loss in the middle marks the unit lost, so none of the groups
    // is committed.
    TStoreWork work(*this);
    try {
        // Prepared before pipeline mode, where libpq refuses synchronous calls such as PQprepare.
        const std::string& name = PreparedName(sql);
        for (size_t first = 0; first < pairs.size(); first += kGroupSize) {
            const size_t last = std::min(pairs.size(), first + kGroupSize);
            SendPairs(name, pairs.data() + first, pairs.data() + last);
            ReadPairResults(added);
        }
    } catch (const ConnectionGone&) {
        // Reported like Run's loss inside a unit. The added vector is dropped with the exception.
        workLost_ = true;
        throw EDBEngineError(Format(kLostWork, {server_}));
    }
    work.Commit();
    return added;
}

// Queues every pair of the group without waiting. Any refusal by libpq is treated as a lost
// connection.
void TPostgresConnection::SendPairs(const std::string& statement, const TMemoryPair* first, const TMemoryPair* last) {
    if (PQenterPipelineMode(conn_) != 1) throw ConnectionGone{};
    for (const TMemoryPair* pair = first; pair != last; ++pair) {
        const std::string langId = std::to_string(pair->LangId);
        const std::string otherLangId = std::to_string(pair->OtherLangId);
        const char* const values[] = {pair->Source.c_str(), pair->NewId.c_str(), langId.c_str(), otherLangId.c_str(),
                                      pair->Translation.c_str()};
        // The five texts fill $1 to $5 in the order of the statement. The language ids are
        // formatted above because every parameter travels as text.
        if (PQsendQueryPrepared(conn_, statement.c_str(), 5, values, nullptr, nullptr, 0) != 1) throw ConnectionGone{};
    }
    // The sync ends the group, makes the server answer it, and produces the result that
    // ReadPairResults stops at.
    if (PQpipelineSync(conn_) != 1) throw ConnectionGone{};
}

// Each statement's result is followed by a null; the group ends with the sync's result. After
// a failed statement the others of the group come back aborted.
void TPostgresConnection::ReadPairResults(std::vector<bool>& added) {
    // Keeps the first real error for Fail until after the pipeline is left. Later aborted results
    // are only freed.
    std::unique_ptr<pg_result, void (*)(pg_result*)> failed(nullptr, PQclear);
    bool afterNull = false;
    for (;;) {
        pg_result* result = PQgetResult(conn_);
        // A single null separates the results of two statements. Two nulls in a row, or a null on
        // a dead connection, mean the sync result will never come.
        if (!result) {
            if (afterNull || PQstatus(conn_) != CONNECTION_OK) throw ConnectionGone{};
            afterNull = true;
            continue;
        }
        afterNull = false;
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(result);
            break;
        }
        // A count of "1" means the translation was added, "0" that it was already known. Only
        // successful statements add an entry.
        if (status == PGRES_COMMAND_OK) added.push_back(std::strcmp(PQcmdTuples(result), "1") == 0);
        if (status != PGRES_COMMAND_OK && status != PGRES_PIPELINE_ABORTED && !failed) failed.reset(result);
        else PQclear(result);
    }
    // Pipeline mode is left before Fail raises, so the connection can run ordinary statements
    // again, such as the rollback.
    if (PQexitPipelineMode(conn_) != 1) throw ConnectionGone{};
    if (failed) Fail(failed.release());
}

namespace {

// The trigram index: a GIN index over the sources' sets of pg_trgm trigrams, of the sources as a
// user reads them (the stored form decoded, accelerator marks and control characters left out;
// resource string keys not indexed). The server keeps the expression index in step itself. A
// set gives the postings of one trigram without evaluating the expression again, and ANALYZE
// counts how many sources hold each.
constexpr const char* kTrigramIndex = "StrIdxTrigramSets";
// The index of pg_trgm's operator class that earlier versions made; replaced.
constexpr const char* kFormerTrigramIndex = "StrIdxTrigrams";
// Rebuilds readable text from the stored form with a regular expression. Each quoted run
// contributes its content without '&'. Each $hh contributes the character of that hex byte, with
// anything below 32 raised to a space. The pieces are joined in order, so 'Ab&c'$0A'd' becomes
// "Abc d".
constexpr const char* kSourceTextFunction =
    "CREATE FUNCTION \"localizer_source_text\"(source text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE"
    " AS $f$ SELECT coalesce(string_agg(CASE WHEN m[1] IS NOT NULL THEN replace(m[1], '&', '')"
    " ELSE chr(greatest(('x' || m[2])::bit(8)::int, 32)) END, '' ORDER BY n), '')"
    " FROM regexp_matches(source, '''([^'']*)''|\\$([0-9A-Fa-f]{2})', 'g') WITH ORDINALITY AS r(m, n) $f$";
// Returns one row when pg_trgm is installed, naming its schema.
constexpr const char* kExtensionSchema =
    "SELECT n.nspname FROM pg_catalog.pg_extension e JOIN pg_catalog.pg_namespace n ON n.oid = e.extnamespace"
    " WHERE e.extname = 'pg_trgm'";
// Leaves out the sources beginning with '.ResourceString. in any case. The planner uses the
// partial index only when a query repeats this condition, which is why the queries below include
// it.
constexpr const char* kIndexedSource = "\"SourceString\" NOT ILIKE '''.ResourceString.%'";
// Must match the index expression exactly for the GIN index to serve @> tests.
constexpr const char* kSourceTrigrams = "\"localizer_source_trigrams\"(s.\"SourceString\")";

// The function of the index names its schemas: an index expression is evaluated with any search path.
std::string SourceTrigramsFunction(const std::string& schema, const std::string& extensionSchema) {
    // show_trgm returns the trigram set as text[], the type the GIN index and the @> tests work
    // on.
    return "CREATE FUNCTION \"localizer_source_trigrams\"(source text) RETURNS text[] LANGUAGE sql IMMUTABLE STRICT"
           " PARALLEL SAFE AS $f$ SELECT " + QuoteIdentifier(extensionSchema) + ".show_trgm(" + QuoteIdentifier(schema) +
           ".\"localizer_source_text\"(source)) $f$";
}

// Trigrams travel one a line: pg_trgm's hold letters, digits and spaces only.
std::vector<std::string> Lines(const std::string& text) {
    // Splits on '\n'. An empty text gives no lines, and a trailing newline adds no empty last
    // line.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// What the server reads postings for, one a line: each rare trigram the sample saw in a few
// sources at most alone, the others in pairs (tab-separated). The server visits the row of every
// posting it reads, while the index intersects a pair's postings itself: the rows holding two of
// the frequent ones are read, not all those holding one.
constexpr double kFewHolders = 1000;
// Trigrams that the sample estimates in at most kFewHolders sources go alone. Frequent ones are
// paired, every i<j, when there are three or more, so four of them give six pair keys. With fewer
// than three, they too go alone.
std::vector<std::string> TrigramKeys(const TFuzzyTrigramSample& sample, const std::vector<std::string>& rare) {
    std::vector<std::string> keys;
    std::vector<std::string> paired;
    for (const std::string& trigram : rare) (sample.Documents(trigram) <= kFewHolders ? keys : paired).push_back(trigram);
    if (paired.size() < 3) {
        keys.insert(keys.end(), paired.begin(), paired.end());
        return keys;
    }
    for (size_t i = 0; i < paired.size(); ++i)
        for (size_t j = i + 1; j < paired.size(); ++j) keys.push_back(paired[i] + '\t' + paired[j]);
    return keys;
}

// Puts the separator between the parts and never before the first.
std::string Joined(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : std::string(1, separator)) + part;
    return text;
}

}  // namespace

// The schema pg_trgm is installed in, empty when it is not; with the index missing, empty too.
const std::string& TPostgresConnection::TrigramSchema() {
    // Cached until Connect or CheckFuzzyIndex resets it. It needs both the extension and the index
    // in the current schema.
    if (trigramSchema_) return *trigramSchema_;
    const Result extension = Run(kExtensionSchema, {});
    const Result index = Run("SELECT 1 FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
                             " WHERE n.nspname = current_schema() AND c.relname = $1 AND c.relkind = 'i'",
                             {std::string(kTrigramIndex)});
    trigramSchema_ = extension.Rows() && index.Rows() ? extension.Text(0, 0) : std::string();
    return *trigramSchema_;
}

bool TPostgresConnection::HasFuzzyIndex() { return !TrigramSchema().empty(); }

// Looks only in the current schema and matches the exact name.
bool TPostgresConnection::HasFunction(const std::string& name) {
    return Run("SELECT 1 FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace"
               " WHERE n.nspname = current_schema() AND p.proname = $1",
               {name})
               .Rows() > 0;
}

// pg_trgm goes into the schema "public" when there is one, so dropping a schema of tables never
// takes it away from the others.
void TPostgresConnection::CheckFuzzyIndex() {
    // The cache is dropped so that the check sees the server's present state.
    trigramSchema_.reset();
    if (HasFuzzyIndex()) return;
    // The extension, functions and index are made in one unit, so nothing of them stays behind
    // when a later step fails.
    TStoreWork work(*this);
    const auto extensionSchema = [&] {
        const Result result = Run(kExtensionSchema, {});
        return result.Rows() ? result.Text(0, 0) : std::string();
    };
    std::string schema = extensionSchema();
    if (schema.empty()) {
        const bool hasPublic = Run("SELECT 1 FROM pg_catalog.pg_namespace WHERE nspname = 'public'", {}).Rows() > 0;
        std::string failure;
        {
            // CREATE EXTENSION runs in a nested unit, a savepoint, so that its failure, for
            // example missing rights, leaves the outer transaction usable. The message is kept in
            // case the extension is still missing afterwards.
            TStoreWork create(*this);
            try {
                Execute(std::string("CREATE EXTENSION IF NOT EXISTS pg_trgm") + (hasPublic ? " SCHEMA public" : ""));
                create.Commit();
            } catch (const EDatabaseError& e) {
                failure = e.Message();
            }
        }
        // Another program may have added it meanwhile.
        schema = extensionSchema();
        // Only when no program managed to add it does the saved reason reach the caller.
        if (schema.empty()) throw EDatabaseError(failure);
    }
    // Each function is made only when missing. The trigram function fixes the current schema and
    // pg_trgm's schema into its body.
    if (!HasFunction("localizer_source_text")) Execute(kSourceTextFunction);
    if (!HasFunction("localizer_source_trigrams"))
        Execute(SourceTrigramsFunction(Run("SELECT current_schema()", {}).Text(0, 0), schema));
    // Only the sources kept by kIndexedSource are indexed. IF NOT EXISTS lets this run again after
    // an earlier partial success.
    Execute(std::string("CREATE INDEX IF NOT EXISTS ") + QuoteIdentifier(kTrigramIndex) +
            " ON \"StrIdx\" USING gin (\"localizer_source_trigrams\"(\"SourceString\")) WHERE " + kIndexedSource);
    // The earlier index is removed in the same unit that makes its replacement.
    Execute(std::string("DROP INDEX IF EXISTS ") + QuoteIdentifier(kFormerTrigramIndex));
    work.Commit();
    // The cache and the sample are reset, so the next lookup finds the new index and samples
    // afresh.
    trigramSchema_.reset();
    sample_ = TFuzzyTrigramSample();
}

// Rows of SourceString and StrID.
std::vector<TFuzzyCandidate> TPostgresConnection::Candidates(const Result& result) {
    std::vector<TFuzzyCandidate> candidates;
    for (int row = 0; row < result.Rows(); ++row) candidates.push_back({result.Text(row, 0), result.Text(row, 1)});
    return candidates;
}

// A Bernoulli sample of the indexed sources, about kFuzzySampleSize of them by the server's
// count of the table's rows; sampled anew when that count changed much.
void TPostgresConnection::SampleTrigrams() {
    // reltuples is the server's estimate of the table's rows, not an exact count.
    const double size =
        std::strtod(Run("SELECT reltuples FROM pg_catalog.pg_class WHERE oid = to_regclass('\"StrIdx\"')", {})
                        .Text(0, 0)
                        .c_str(),
                    nullptr);
    // TFuzzyTrigramSample decides whether the size has moved enough to sample again.
    if (!sample_.Outdated(size)) return;
    // Rows drawn at random from the whole table (a LIMIT alone would keep the first rows of the
    // draw, those at its start), the trigrams computed of the kept ones only; never counted (-1)
    // or small: every row.
    const double percent = size > 0 ? std::min(100.0, 125.0 * kFuzzySampleSize / size) : 100.0;
    // count(*) OVER () is computed before the LIMIT, so drawn is every row that the sampler and
    // the filter let through. ctid identifies each kept row for the lookups below.
    static const std::string sql =
        std::string("SELECT s.ctid::text, array_to_string(") + kSourceTrigrams + ", E'\\n'), s.drawn FROM (SELECT"
        " ctid, \"SourceString\", count(*) OVER () AS drawn FROM \"StrIdx\" TABLESAMPLE BERNOULLI ($1::real) WHERE " +
        kIndexedSource + " ORDER BY random() LIMIT $2) s";
    char text[32];
    // The percent is sent as text with six decimals and cast to real by the statement.
    std::snprintf(text, sizeof text, "%.6f", percent);
    const Result result = Run(sql, {std::string(text), static_cast<int32_t>(kFuzzySampleSize)});
    std::vector<TSampledSource> sources;
    for (int row = 0; row < result.Rows(); ++row) sources.push_back({result.Text(row, 0), Lines(result.Text(row, 1))});
    // The kept rows stand for the drawn ones, and those for the table.
    const double represented = result.Rows() ? static_cast<double>(result.Int64(0, 2)) * 100.0 / percent : 0;
    sample_ = TFuzzyTrigramSample(std::move(sources), represented, size);
}

// The sources sharing the most of the probe's rare trigrams (by the sample's estimate), ranked on
// the server, each trigram's postings read up to the budget; when those are fewer than asked
// for, sampled sources alike the probe make up the rest.
std::vector<TFuzzyCandidate> TPostgresConnection::FuzzyCandidates(const std::string& source, size_t limit) {
    // No request, or no index, gives no candidates before any statement runs.
    if (limit == 0 || !HasFuzzyIndex()) return {};
    // Capped at 2^20 so that the limit fits the int32 parameter.
    const auto most = static_cast<int32_t>(std::min<size_t>(limit, 1 << 20));
    // A source too short or without letters or digits falls back to an equality test that ignores
    // ASCII case, in rowid order.
    if (!IsTrigramProbe(source)) {
        static const std::string sql = "SELECT s.\"SourceString\", s.\"StrID\" FROM \"StrIdx\" s WHERE " +
                                       Fold("s.\"SourceString\"") + " = " + Fold("$1") + " ORDER BY s.rowid LIMIT $2";
        return Candidates(Run(sql, {source, most}));
    }
    // The sample is refreshed first, because it supplies the frequencies that choose the keys.
    SampleTrigrams();
    // The probe's trigrams come from the same server function as the index, so they match its
    // entries.
    const std::vector<std::string> trigrams =
        Lines(Run("SELECT array_to_string(\"localizer_source_trigrams\"($1::text), E'\\n')", {source}).Text(0, 0));
    std::vector<TFuzzyCandidate> candidates;
    std::vector<std::string> rows;
    const std::vector<std::string> keys = TrigramKeys(sample_, RareTrigrams(sample_, trigrams));
    if (!keys.empty()) {
        // For each key, the lateral subquery reads at most $2 rows holding all of the key's
        // trigrams. Rows are counted across keys, the top $3 by count are kept with ctid breaking
        // ties, then they are joined back for their text. The ctid column lets the sample step
        // skip these rows.
        static const std::string sql =
            std::string("SELECT s.\"SourceString\", s.\"StrID\", r.c::text FROM (SELECT x.c, count(*) AS n FROM"
                        " unnest(string_to_array($1, E'\\n')) AS g(t) CROSS JOIN LATERAL (SELECT s.ctid AS c FROM"
                        " \"StrIdx\" s WHERE ") +
            kSourceTrigrams + " @> string_to_array(g.t, E'\\t') AND s." + kIndexedSource +
            " LIMIT $2) x GROUP BY x.c ORDER BY count(*) DESC, x.c LIMIT $3) r JOIN \"StrIdx\" s ON s.ctid = r.c"
            " ORDER BY r.n DESC, r.c";
        const Result result = Run(sql, {Joined(keys, '\n'), static_cast<int32_t>(kFuzzyPostingBudget), most});
        candidates = Candidates(result);
        for (int row = 0; row < result.Rows(); ++row) rows.push_back(result.Text(row, 2));
    }
    // Only when the ranked query found fewer than the limit does the sample supply sources, and
    // only as many as are missing.
    if (candidates.size() < limit) {
        const std::vector<std::string> alike = sample_.AlikeRows(trigrams, rows, limit - candidates.size());
        if (!alike.empty()) {
            // The ctids travel as one space-separated text cast to tid[]. The kIndexedSource
            // condition keeps resource string keys out here as well.
            static const std::string sql = std::string("SELECT s.\"SourceString\", s.\"StrID\" FROM \"StrIdx\" s WHERE"
                                                       " s.ctid = ANY(string_to_array($1, ' ')::tid[]) AND s.") +
                                           kIndexedSource;
            for (TFuzzyCandidate& candidate : Candidates(Run(sql, {Joined(alike, ' ')})))
                candidates.push_back(std::move(candidate));
        }
    }
    return candidates;
}

// Follows Run's policy but loops here, because a retry must restart the stream. The checks before
// it mirror Run's.
void TPostgresConnection::ForEachTranslatedSource(const TMemorySourceVisitor& visit) {
    if (workLost_) throw EDBEngineError(Format(kLostWork, {server_}));
    if (workDepth_ == 0 && PQstatus(conn_) != CONNECTION_OK) Reconnect();
    bool visited = false;
    // again is true from the second pass on, so the connection is made again at most once.
    for (bool again = false;; again = true) {
        try {
            StreamTranslatedSources(visit, visited);
            return;
        } catch (const ConnectionGone&) {
        }
        if (workDepth_ > 0) {
            workLost_ = true;
            throw EDBEngineError(Format(kLostWork, {server_}));
        }
        // Made again once, unless the visitor has seen rows already.
        if (visited || again) throw EDBEngineError(Format(kLost, {server_, OneLine(PQerrorMessage(conn_))}));
        // Reconnect runs only when the visitor has seen nothing, so no source is delivered twice.
        Reconnect();
    }
}

// One statement whose rows come one at a time (libpq's single-row mode): the client holds one
// source's rows, never the whole memory.
void TPostgresConnection::StreamTranslatedSources(const TMemorySourceVisitor& visit, bool& visited) {
    // The ORDER BY keeps each source's rows together, which the grouping below relies on, and puts
    // them in key order.
    static const std::string sql =
        "SELECT s.\"SourceString\", s.\"StrID\", t.\"LangId\", t.\"Translation\" FROM \"StrIdx\" s JOIN \"TrnsHist\" t"
        " ON " + Fold("t.\"SourceStrID\"") + " = " + Fold("s.\"StrID\"") +
        " ORDER BY s.\"SourceString\", s.\"StrID\", s.rowid, t.rowid";
    // Sent without waiting, so rows can be read one by one. A refused send counts as a lost
    // connection.
    const std::string& name = PreparedName(sql);
    if (PQsendQueryPrepared(conn_, name.c_str(), 0, nullptr, nullptr, nullptr, 0) != 1) throw ConnectionGone{};
    // Every result is read, also after an error here or in the visitor: the connection is then
    // ready for the next statement.
    struct Drain {
        pg_conn* conn;
        // Runs on every exit from the function, including Fail and exceptions from the visitor.
        ~Drain() {
            while (pg_result* rest = PQgetResult(conn)) PQclear(rest);
        }
    } drain{conn_};
    // Single-row mode has to be chosen right after sending and before the first PQgetResult.
    if (PQsetSingleRowMode(conn_) != 1) throw ConnectionGone{};
    std::string source;
    std::string id;
    std::vector<TMemoryTranslation> translations;
    // Compares the stored text with a raw cell without building a string for each row.
    const auto same = [](const std::string& text, const char* value, int length) {
        return text.size() == static_cast<size_t>(length) && std::memcmp(text.data(), value, text.size()) == 0;
    };
    while (pg_result* row = PQgetResult(conn_)) {
        const ExecStatusType status = PQresultStatus(row);
        // After the last row comes a TUPLES_OK result with no rows; it is freed and the loop reads
        // on until null.
        if (status == PGRES_TUPLES_OK) {
            PQclear(row);
            continue;
        }
        // Any other status raises through Fail, which frees the result.
        if (status != PGRES_SINGLE_TUPLE) Fail(row);
        const Result result(row);
        const char* sourceValue = PQgetvalue(row, 0, 0);
        const char* idValue = PQgetvalue(row, 0, 1);
        // A new group starts on the first row, or when the source or identifier differs from the
        // previous row.
        if (translations.empty() || !same(source, sourceValue, PQgetlength(row, 0, 0)) ||
            !same(id, idValue, PQgetlength(row, 0, 1))) {
            if (!translations.empty()) {
                visited = true;
                // The finished group is handed over before the next begins, so the visitor sees
                // each source once.
                visit(source, translations);
            }
            source = result.Text(0, 0);
            id = result.Text(0, 1);
            translations.clear();
        }
        translations.push_back({static_cast<int32_t>(result.Int64(0, 2)), result.Text(0, 3)});
    }
    // A null result on a dead connection is a loss, not the end of the rows.
    if (PQstatus(conn_) != CONNECTION_OK) throw ConnectionGone{};
    if (!translations.empty()) {
        visited = true;
        visit(source, translations);
    }
}

// Depth 0 starts a transaction and takes the advisory lock, which the server releases at commit or
// rollback. Deeper levels are savepoints named by depth, so the second level is work1.
void TPostgresConnection::BeginWork() {
    if (workDepth_ > 0) {
        Execute("SAVEPOINT work" + std::to_string(workDepth_));
        ++workDepth_;
        return;
    }
    // The depth rises before the lock is taken, so that RollbackWork, on failure, finds a
    // transaction to end.
    Execute("BEGIN");
    ++workDepth_;
    try {
        Execute(kWorkLock);
    } catch (...) {
        RollbackWork();
        throw;
    }
}

// Without an open unit nothing happens. After a loss it throws and leaves the depth alone, so the
// caller's rollbacks unwind it.
void TPostgresConnection::CommitWork() {
    if (workDepth_ == 0) return;
    if (workLost_) throw EDBEngineError(Format(kLostWork, {server_}));
    if (workDepth_ > 1) {
        // Releases the savepoint that BeginWork made at this level, named with the lower depth.
        Execute("RELEASE work" + std::to_string(workDepth_ - 1));
        --workDepth_;
        return;
    }
    // A transaction that a failed statement ended is rolled back by COMMIT.
    const Result result = Run("COMMIT", {});
    workDepth_ = 0;
    if (result.Status() != "COMMIT") throw EDBEngineError(kWorkFailed);
}

// Without an open unit nothing happens.
void TPostgresConnection::RollbackWork() {
    if (workDepth_ == 0) return;
    --workDepth_;
    // After a loss there is nothing to send. The flag stays set until the outermost level is
    // unwound: with depth 2, the first call keeps it and the second clears it.
    if (workLost_) {
        workLost_ = workDepth_ > 0;
        return;
    }
    if (workDepth_ == 0) {
        // ROLLBACK is sent only when libpq reports a transaction open, including an aborted one.
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE) Execute("ROLLBACK");
    } else {
        const std::string savepoint = "work" + std::to_string(workDepth_);
        // ROLLBACK TO undoes the changes since the savepoint but keeps it, so RELEASE then removes
        // it.
        Execute("ROLLBACK TO " + savepoint);
        Execute("RELEASE " + savepoint);
    }
}

}  // namespace localizer

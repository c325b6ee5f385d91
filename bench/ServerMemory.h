/*
 * Builds the generated benchmark memory in a PostgreSQL schema and runs the bare-libpq statements
 * that the server store is measured against. ConnectServer opens the connection, and
 * FillServerMemory streams the two tables through CopyIn. ServerBareAddition prepares its four
 * statements through ServerStatement and runs them for each pair. Every server call goes through
 * CheckServer, which aborts the whole process on any failure, so no error value is ever returned.
 * The caller owns the PGconn, and nothing here closes it.
 */
#pragma once
// The benchmark memory (GeneratedMemory.h) on a PostgreSQL server, in a schema of its own, and
// the bare-libpq statements the benchmarks compare the server store with.
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GeneratedMemory.h"

namespace localizer::bench {

// Besides ordinary success, this accepts PGRES_COPY_IN, which a started COPY FROM STDIN returns. A
// null result reads as PGRES_FATAL_ERROR in libpq, so it aborts as well.
inline void CheckServer(PGconn* conn, PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_COPY_IN) {
        std::fprintf(stderr, "postgresql: %s\n", PQerrorMessage(conn));
        std::abort();
    }
}

inline void ExecuteOnServer(PGconn* conn, const std::string& sql) {
    PGresult* result = PQexec(conn, sql.c_str());
    CheckServer(conn, result);
    PQclear(result);
}

// A failed connection aborts the process instead of returning a handle that cannot be used.
inline PGconn* ConnectServer(const std::string& connection) {
    PGconn* conn = PQconnectdb(connection.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "postgresql: %s\n", PQerrorMessage(conn));
        std::abort();
    }
    // With LATIN1 as the client encoding, the server converts the texts sent and received to and
    // from that encoding.
    PQsetClientEncoding(conn, "LATIN1");
    // The processor does nothing, so server notices are not printed during the runs.
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    return conn;
}

// One table's rows sent with COPY, tab-separated (the generated texts hold no tab or backslash).
class CopyIn {
public:
    // Once this returns, the connection is in copy mode, and End must be called before it runs any
    // other statement.
    CopyIn(PGconn* conn, const std::string& tableAndColumns) : conn_(conn) {
        PGresult* result = PQexec(conn, ("COPY " + tableAndColumns + " FROM STDIN").c_str());
        CheckServer(conn, result);
        PQclear(result);
    }
    void Row(const std::string& line) {
        buffer_ += line;
        buffer_ += '\n';
        // Rows are batched into chunks of about 1 MiB (1 << 20 = 1,048,576 bytes). The check runs
        // after appending, so a chunk can exceed that by one row.
        if (buffer_.size() > (1 << 20)) Flush();
    }
    // The remaining rows are sent, and the COPY is ended with no error message. PQgetResult then
    // returns the status of the whole COPY, which is where a bad row surfaces.
    void End() {
        Flush();
        if (PQputCopyEnd(conn_, nullptr) != 1) std::abort();
        PGresult* result = PQgetResult(conn_);
        CheckServer(conn_, result);
        PQclear(result);
    }

private:
    void Flush() {
        // An empty buffer sends nothing. A value of 1 from PQputCopyData means the data was
        // queued, and anything else aborts.
        if (!buffer_.empty() && PQputCopyData(conn_, buffer_.data(), static_cast<int>(buffer_.size())) != 1) std::abort();
        buffer_.clear();
    }
    PGconn* conn_;
    std::string buffer_;
};

// Fills the empty schema the start-up check made: the rows in key order, the secondary indexes
// dropped first (the next start-up check adds them again).
inline void FillServerMemory(PGconn* conn) {
    // These four indexes must exist, because a missing one makes DROP INDEX fail, and that aborts.
    // Dropping them spares the COPY from maintaining them row by row.
    for (const char* index : {"StrIdx.BySourceString", "TrnsHist.ByIDLangAndTranslation", "TrnsHist.ByID", "TrnsHist.LangId"})
        ExecuteOnServer(conn, std::string("DROP INDEX \"") + index + "\"");
    struct Entry {
        std::string id;
        int number;
    };
    // Each entry pairs a new identifier with the source number it was made for, and that number
    // later chooses the translations.
    std::vector<Entry> entries(kMemorySources);
    CopyIn sources(conn, "\"StrIdx\" (\"SourceString\", \"StrID\")");
    for (int i = 0; i < kMemorySources; ++i) {
        entries[i] = {NewUniqueID(), i};
        // Numbers below kMemoryResourceStrings become ".ResourceString." names, and the rest are
        // ordinary source texts.
        sources.Row(EncodeDbLiteral(i < kMemoryResourceStrings ? ".ResourceString." + ResourceName(i) : Source(i)) +
                    "\t" + entries[i].id);
    }
    sources.End();
    // Sorting by identifier writes TrnsHist in SourceStrID order, whereas StrIdx was written in
    // source-number order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    CopyIn translations(conn, "\"TrnsHist\" (\"SourceStrID\", \"LangId\", \"Translation\")");
    for (const Entry& entry : entries) {
        const bool resource = entry.number < kMemoryResourceStrings;
        translations.Row(entry.id + "\t" + std::to_string(kGermany) + "\t" +
                         EncodeDbLiteral(Translation("Quelltext ", entry.number)));
        // Every source gets two rows, so TrnsHist holds 2 × kMemorySources. A resource string's
        // second row is for kFrance, and any other source's is for kSwitzerland.
        translations.Row(entry.id + "\t" + std::to_string(resource ? kFrance : kSwitzerland) + "\t" +
                         EncodeDbLiteral(Translation(resource ? "Texte " : "Quelltext CH ", entry.number)));
    }
    translations.End();
}

// A prepared statement of the bare peer.
class ServerStatement {
public:
    ServerStatement(PGconn* conn, const std::string& name, const std::string& sql) : conn_(conn), name_(name) {
        // Prepared names are per connection, so preparing the same name twice on one connection
        // fails and aborts.
        PGresult* result = PQprepare(conn, name.c_str(), sql.c_str(), 0, nullptr);
        CheckServer(conn, result);
        PQclear(result);
    }
    // Runs with text parameters; the number of rows, their first column in *column, all columns in *rows.
    int Run(const std::vector<std::string>& parameters, std::vector<std::string>* column = nullptr,
            std::vector<std::vector<std::string>>* rows = nullptr) {
        std::vector<const char*> values;
        for (const std::string& parameter : parameters) values.push_back(parameter.c_str());
        // Null lengths and formats mean text parameters, and the final 0 asks for text results.
        // The pointers in values point into parameters, which outlive the call.
        PGresult* result =
            PQexecPrepared(conn_, name_.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
        CheckServer(conn_, result);
        const int count = PQntuples(result);
        // Values are appended, not replacing what the vectors already hold.
        if (column)
            for (int row = 0; row < count; ++row) column->emplace_back(PQgetvalue(result, row, 0));
        if (rows)
            for (int row = 0; row < count; ++row) {
                std::vector<std::string>& values = rows->emplace_back();
                for (int field = 0; field < PQnfields(result); ++field) values.emplace_back(PQgetvalue(result, row, field));
            }
        // The strings were copied out first, because PQgetvalue's pointers become invalid once the
        // result is cleared.
        PQclear(result);
        return count;
    }

private:
    PGconn* conn_;
    std::string name_;
};

// The ASCII letters folded, as the server store's case-insensitive indexes hold them.
inline std::string FoldSql(const std::string& expression) {
    // Only A–Z map to a–z, so non-ASCII letters keep their case. For example, 'Ab' folds to 'ab'.
    return "translate(" + expression + ", 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')";
}

// The statements of one addition (find the source, add it, find the translation, add it),
// the texts in their stored form.
class ServerBareAddition {
public:
    // The statement names are fixed, so only one instance can exist per connection. A second one
    // aborts when it prepares them.
    explicit ServerBareAddition(PGconn* conn)
        : conn_(conn),
          findSource_(conn, "find_source",
                      "SELECT \"StrID\" FROM \"StrIdx\" WHERE " + FoldSql("\"SourceString\"") + " = " + FoldSql("$1") +
                          " LIMIT 1"),
          addSource_(conn, "add_source", "INSERT INTO \"StrIdx\" (\"SourceString\", \"StrID\") VALUES ($1, $2)"),
          findTranslation_(conn, "find_translation",
                           "SELECT 1 FROM \"TrnsHist\" WHERE \"SourceStrID\" = $1 AND \"LangId\" = $2 AND "
                           "\"Translation\" = $3"),
          addTranslation_(conn, "add_translation",
                          "INSERT INTO \"TrnsHist\" (\"SourceStrID\", \"LangId\", \"Translation\") VALUES ($1, $2, $3)") {}
    // Add calls made between Begin and Commit share one transaction, and without Begin each
    // statement commits by itself.
    void Begin() { ExecuteOnServer(conn_, "BEGIN"); }
    void Commit() { ExecuteOnServer(conn_, "COMMIT"); }
    // Example: for a new source, findSource_ returns no rows, so a new identifier is inserted with
    // it. The German row is then inserted only if an identical one is not found, so adding the
    // same pair twice adds nothing.
    void Add(const std::string& source, const std::string& translation) {
        std::vector<std::string> ids;
        findSource_.Run({source}, &ids);
        const std::string id = ids.empty() ? NewUniqueID() : ids[0];
        if (ids.empty()) addSource_.Run({source, id});
        const std::string language = std::to_string(kGermany);
        if (findTranslation_.Run({id, language, translation}) == 0) addTranslation_.Run({id, language, translation});
    }

private:
    PGconn* conn_;
    ServerStatement findSource_, addSource_, findTranslation_, addTranslation_;
};

}  // namespace localizer::bench

/*
 * Builds the benchmark memory in three steps: TdatCommon creates the empty schema, FillMemory
 * bulk-loads the rows through raw SQLite, and a second TdatCommon restores the indexes.
 * CopyCachedMemory runs that build only when its cache lacks the "complete" marker, then copies
 * the finished database file into the caller's directory. Statement wraps one prepared SQLite
 * statement with chainable binds and aborts through Check on any error. BareAddition keeps six
 * Statements prepared on one connection and runs the find-or-insert sequence for each source and
 * translation pair, so the model's additions can be timed against plain SQL.
 */
#pragma once
// A translation memory of 1,000,000 source strings for the benchmarks (100,000 of them resource
// string keys ".ResourceString.<name>") with two translations each, and the bare-SQLite statements
// the benchmarks compare the memory with.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "env/Escapes.h"
#include "env/LangId.h"
#include "env/UniqueId.h"
#include "memory/DatabaseLocation.h"
#include "memory/TdatCommon.h"

namespace localizer::bench {

// Sources 0 to 99,999 are stored as ".ResourceString." keys and the rest as Source(i), which gives
// 900,000 plain texts.
constexpr int kMemorySources = 1000000;
constexpr int kMemoryResourceStrings = 100000;  // of the sources, ".ResourceString." keys
constexpr LangID kGermany = 0x0407, kSwitzerland = 0x0807, kFrance = 0x040C;

// The number is zero-padded to seven digits, so Source(42) is "Source text 0000042 of the
// benchmark" and every text has the same length.
inline std::string Source(int i) {
    char text[64];
    std::snprintf(text, sizeof text, "Source text %07d of the benchmark", i);
    return text;
}
// ResourceName(42) is "SResource000042", which makes the stored key
// ".ResourceString.SResource000042".
inline std::string ResourceName(int i) {
    char text[32];
    std::snprintf(text, sizeof text, "SResource%06d", i);
    return text;
}
inline std::string Translation(const char* prefix, int i) { return prefix + std::to_string(i); }

// SQLITE_DONE and SQLITE_ROW count as success, so the results of sqlite3_step can be checked too;
// any other code prints the connection's message and aborts the process.
inline void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

// Fills the memory of an empty schema: one transaction, the rows in key order, the secondary
// indexes left out (the start-up check of TdatCommon adds them).
inline void FillMemory(const std::string& databaseFile) {
    sqlite3* db = nullptr;
    Check(sqlite3_open(databaseFile.c_str(), &db), db);
    // No journal, no syncing and a cache of about 1,000,000 KiB (a negative cache_size is in KiB).
    // BEGIN comes last so that every insert up to the COMMIT falls in one transaction.
    for (const char* sql :
         {"PRAGMA journal_mode=DELETE", "PRAGMA journal_mode=OFF", "PRAGMA synchronous=OFF",
          "PRAGMA cache_size=-1000000", "DROP INDEX \"StrIdx.BySourceString\"",
          "DROP INDEX \"TrnsHist.ByIDLangAndTranslation\"", "DROP INDEX \"TrnsHist.ByID\"",
          "DROP INDEX \"TrnsHist.LangId\"", "BEGIN"})
        Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
    struct Entry {
        std::string id;
        int number;
    };
    // Keeps each source's generated ID with its number, so the translation rows can later be
    // written sorted by ID and still know which texts they belong to.
    std::vector<Entry> entries(kMemorySources);
    sqlite3_stmt* source = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO StrIdx (SourceString, StrID) VALUES (?, ?)", -1, &source, nullptr), db);
    for (int i = 0; i < kMemorySources; ++i) {
        entries[i] = {NewUniqueID(), i};
        // i = 5 stores ".ResourceString.SResource000005" and i = 100000 stores Source(100000).
        // Both go in the stored form that EncodeDbLiteral produces.
        const std::string text =
            EncodeDbLiteral(i < kMemoryResourceStrings ? ".ResourceString." + ResourceName(i) : Source(i));
        // text is a local that changes with every loop pass, so SQLite must copy it (TRANSIENT).
        // entries[i].id lives past the step and the reset, so STATIC binding needs no copy.
        sqlite3_bind_text(source, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(source, 2, entries[i].id.c_str(), -1, SQLITE_STATIC);
        Check(sqlite3_step(source), db);
        sqlite3_reset(source);
    }
    sqlite3_finalize(source);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    sqlite3_stmt* translation = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO TrnsHist (SourceStrID, LangId, Translation) VALUES (?, ?, ?)", -1,
                             &translation, nullptr),
          db);
    for (const Entry& entry : entries) {
        const bool resource = entry.number < kMemoryResourceStrings;
        // Every source gets a German row. Resource strings add French "Texte n", and the others
        // add Swiss "Quelltext CH n": number 7 gives "Quelltext 7" and "Texte 7", and number
        // 200000 gives "Quelltext 200000" and "Quelltext CH 200000".
        const std::pair<LangID, std::string> rows[] = {
            {kGermany, Translation("Quelltext ", entry.number)},
            {resource ? kFrance : kSwitzerland, Translation(resource ? "Texte " : "Quelltext CH ", entry.number)}};
        for (const auto& [language, text] : rows) {
            sqlite3_bind_text(translation, 1, entry.id.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(translation, 2, static_cast<int>(language));
            // The encoded text is a temporary that lasts only until the end of this statement, so
            // it must be bound TRANSIENT for SQLite to copy it.
            sqlite3_bind_text(translation, 3, EncodeDbLiteral(text).c_str(), -1, SQLITE_TRANSIENT);
            Check(sqlite3_step(translation), db);
            sqlite3_reset(translation);
        }
    }
    sqlite3_finalize(translation);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// Builds the whole memory in an empty directory: schema, rows, secondary indexes. Seconds taken.
inline double BuildMemory(const std::filesystem::path& directory) {
    const auto start = std::chrono::steady_clock::now();
    { TdatCommon schema(directory.string()); }
    FillMemory((directory / kDatabaseFileName).string());
    { TdatCommon indexes(directory.string()); }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A copy of the memory in a directory, built once into the build directory and reused by later runs.
inline void CopyCachedMemory(const std::filesystem::path& directory) {
    // The cache sits under the build directory given by LOCALIZER_BINARY_DIR, so it survives
    // between benchmark runs.
    const std::filesystem::path cache = std::filesystem::path(LOCALIZER_BINARY_DIR) / "bench-cache" / "memory-1M";
    const std::filesystem::path complete = cache / "complete";
    // The marker is written only after a build has finished. If it is missing, whether on a first
    // run or after an interrupted build, the whole cache is wiped and built again.
    if (!std::filesystem::exists(complete)) {
        std::filesystem::remove_all(cache);
        std::filesystem::create_directories(cache);
        const double seconds = BuildMemory(cache);
        std::ofstream(complete) << seconds << "\n";
        std::fprintf(stderr, "memory of %d sources built into %s in %.1f s\n", kMemorySources, cache.c_str(), seconds);
    }
    // Only the database file is copied, replacing any file already in the target directory.
    std::filesystem::copy_file(cache / kDatabaseFileName, directory / kDatabaseFileName,
                               std::filesystem::copy_options::overwrite_existing);
}

// Owns one prepared statement and finalises it on destruction, so copying is deleted. Text and Int
// return *this, so binds can be chained straight into Step.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) { Check(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr), db); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& Text(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Int(int index, int value) {
        sqlite3_bind_int(stmt_, index, value);
        return *this;
    }
    // True while a row is available, false once the statement is done; any error aborts inside
    // Check.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        Check(rc, db_);
        return rc == SQLITE_ROW;
    }
    // A NULL column comes back as an empty string.
    std::string Column(int index) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return text ? text : "";
    }
    int64_t Int64(int index) const { return sqlite3_column_int64(stmt_, index); }
    void Reset() { sqlite3_reset(stmt_); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The statements of one addition to the memory: find the source, add it, find the translation,
// add it. Texts are passed in their stored form (EncodeDbLiteral).
class BareAddition {
public:
    // All six statements are prepared once per connection. The 20-second busy timeout makes a
    // locked database wait, not return SQLITE_BUSY, which Check would abort on.
    explicit BareAddition(sqlite3* db)
        : begin_(db, "BEGIN IMMEDIATE"),
          commit_(db, "COMMIT"),
          findSource_(db, "SELECT StrID FROM StrIdx WHERE SourceString = ? COLLATE NOCASE LIMIT 1"),
          addSource_(db, "INSERT INTO StrIdx (SourceString, StrID) VALUES (?, ?)"),
          findTranslation_(db, "SELECT 1 FROM TrnsHist WHERE SourceStrID = ? AND LangId = ? AND Translation = ?"),
          addTranslation_(db, "INSERT INTO TrnsHist (SourceStrID, LangId, Translation) VALUES (?, ?, ?)") {
        sqlite3_busy_timeout(db, 20000);
    }
    // BEGIN IMMEDIATE takes the write lock at once, so Adds between Begin and Commit run in one
    // transaction.
    void Begin() { Run(begin_); }
    void Commit() { Run(commit_); }
    // The source is matched case-insensitively and the first match is used; otherwise a new ID is
    // created. The translation is inserted only when that exact ID, language and text row is
    // absent, so repeating an Add adds nothing.
    void Add(const std::string& source, const std::string& translation, LangID language = kGermany) {
        std::string id;
        if (findSource_.Text(1, source).Step()) id = findSource_.Column(0);
        findSource_.Reset();
        if (id.empty()) {
            id = NewUniqueID();
            Run(addSource_.Text(1, source).Text(2, id));
        }
        const int lang = static_cast<int>(language);
        const bool known = findTranslation_.Text(1, id).Int(2, lang).Text(3, translation).Step();
        findTranslation_.Reset();
        if (!known) Run(addTranslation_.Text(1, id).Int(2, lang).Text(3, translation));
    }

private:
    // Steps once and resets, so the same prepared statement can be bound and run again.
    static void Run(Statement& statement) {
        statement.Step();
        statement.Reset();
    }
    Statement begin_, commit_, findSource_, addSource_, findTranslation_, addTranslation_;
};

}  // namespace localizer::bench

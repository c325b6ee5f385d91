// Translation memory: a memory of 1,000,000 source strings with two translations each, built
// once into a temporary database. Per call (median and 99th percentile): GetTranslations,
// HasResStrTranslation, AddTranslation of 20,000 pairs one by one (new pairs, then the same pairs
// again); and a language save: 20,000 new pairs in one batch, as a whole. The peer is bare SQLite
// on the same file in the same run: one prepared, indexed statement per lookup, and for an
// addition the same statements the memory needs (find the source, add it, find the translation,
// add it) in one transaction per pair, or for the save in one transaction for all.
//
// Run: make bench && build-bench/bench/bench_translation_memory
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "env/Application.h"
#include "env/Escapes.h"
#include "env/UniqueId.h"
#include "env/UserNotices.h"
#include "memory/DatabaseLocation.h"
#include "memory/TdatCommon.h"
#include "memory/TdatTranslationHistory.h"
#include "support/TestEnvironment.h"

using namespace localizer;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSources = 1000000;
constexpr int kResourceStrings = 100000;  // of the sources, ".ResourceString." keys
constexpr int kCalls = 20000;
constexpr LangID kGermany = 0x0407, kSwitzerland = 0x0807, kFrance = 0x040C;

std::string Source(int i) {
    char text[64];
    std::snprintf(text, sizeof text, "Source text %07d of the benchmark", i);
    return text;
}
std::string ResourceName(int i) {
    char text[32];
    std::snprintf(text, sizeof text, "SResource%06d", i);
    return text;
}
std::string Translation(const char* prefix, int i) { return prefix + std::to_string(i); }

void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

struct Memory {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    std::unique_ptr<TdatCommon> common;
    std::unique_ptr<TdatTranslationHistory> history;
    sqlite3* bare = nullptr;
    double buildSeconds = 0;

    Memory() {
        SetWarningHandler([](const std::string&) {});
        TheApplication().OnHint = [](const std::string&) {};
        const auto start = Clock::now();
        { TdatCommon schema(dir.Path().string()); }
        Fill();
        // The start-up check adds the secondary indexes left out while filling.
        common = std::make_unique<TdatCommon>(dir.Path().string());
        history = std::make_unique<TdatTranslationHistory>(*common);
        buildSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        Check(sqlite3_open(dir.File(kDatabaseFileName).c_str(), &bare), bare);
        // As the memory's own connection: commits in write-ahead mode need no flush each.
        Check(sqlite3_exec(bare, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), bare);
        std::error_code ignored;
        const auto bytes = std::filesystem::file_size(dir.File(kDatabaseFileName), ignored);
        std::fprintf(stderr, "memory of %d sources and %d translations built in %.1f s, %.0f MB\n", kSources,
                     2 * kSources, buildSeconds, static_cast<double>(bytes) / 1e6);
    }
    ~Memory() { sqlite3_close(bare); }

    // One transaction, the rows in key order, the secondary indexes made afterwards.
    void Fill() {
        sqlite3* db = nullptr;
        Check(sqlite3_open(dir.File(kDatabaseFileName).c_str(), &db), db);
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
        std::vector<Entry> entries(kSources);
        sqlite3_stmt* source = nullptr;
        Check(sqlite3_prepare_v2(db, "INSERT INTO StrIdx (SourceString, StrID) VALUES (?, ?)", -1, &source, nullptr), db);
        for (int i = 0; i < kSources; ++i) {
            entries[i] = {NewUniqueID(), i};
            const std::string text =
                EncodeDbLiteral(i < kResourceStrings ? ".ResourceString." + ResourceName(i) : Source(i));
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
            const bool resource = entry.number < kResourceStrings;
            const std::pair<LangID, std::string> rows[] = {
                {kGermany, Translation("Quelltext ", entry.number)},
                {resource ? kFrance : kSwitzerland, Translation(resource ? "Texte " : "Quelltext CH ", entry.number)}};
            for (const auto& [language, text] : rows) {
                sqlite3_bind_text(translation, 1, entry.id.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_int(translation, 2, static_cast<int>(language));
                sqlite3_bind_text(translation, 3, EncodeDbLiteral(text).c_str(), -1, SQLITE_TRANSIENT);
                Check(sqlite3_step(translation), db);
                sqlite3_reset(translation);
            }
        }
        sqlite3_finalize(translation);
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        sqlite3_close(db);
    }
};

Memory& TheMemory() {
    static Memory memory;
    return memory;
}

// Random keys, the same sequence for the memory and for its peer.
std::vector<int> Keys(int from, int to) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(from, to - 1);
    std::vector<int> keys(kCalls);
    for (int& key : keys) key = pick(random);
    return keys;
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times each call; reports the median and the 99th percentile in microseconds, of the elapsed
// time and of the processor time of the thread (which leaves out waits for other programs on a
// busy machine).
template <typename Call>
void PerCall(benchmark::State& state, Call call) {
    std::vector<double> elapsed, processor;
    elapsed.reserve(kCalls);
    processor.reserve(kCalls);
    int i = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const double startCpu = ThreadSeconds();
        call(i++);
        const double cpu = ThreadSeconds() - startCpu;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        elapsed.push_back(seconds * 1e6);
        processor.push_back(cpu * 1e6);
    }
    for (auto* times : {&elapsed, &processor}) std::sort(times->begin(), times->end());
    state.counters["median_us"] = elapsed[elapsed.size() / 2];
    state.counters["p99_us"] = elapsed[elapsed.size() * 99 / 100];
    state.counters["cpu_median_us"] = processor[processor.size() / 2];
    state.counters["cpu_p99_us"] = processor[processor.size() * 99 / 100];
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) { Check(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr), db); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement& Text(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Int(int index, int value) {
        sqlite3_bind_int(stmt_, index, value);
        return *this;
    }
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        Check(rc, db_);
        return rc == SQLITE_ROW;
    }
    std::string Column(int index) const { return reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index)); }
    void Reset() { sqlite3_reset(stmt_); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void BM_GetTranslations(benchmark::State& state) {
    Memory& memory = TheMemory();
    const std::vector<int> keys = Keys(kResourceStrings, kSources);
    std::vector<std::string> list;
    PerCall(state, [&](int i) {
        memory.history->GetTranslations(Source(keys[i]), kGermany, list);
        if (list.size() != 2) state.SkipWithError("translations missing");
    });
}

void BM_GetTranslations_BareSqlite(benchmark::State& state) {
    Memory& memory = TheMemory();
    const std::vector<int> keys = Keys(kResourceStrings, kSources);
    Statement query(memory.bare,
                    "SELECT t.Translation FROM StrIdx s JOIN TrnsHist t ON t.SourceStrID = s.StrID COLLATE NOCASE "
                    "WHERE s.SourceString = ? COLLATE NOCASE AND (t.LangId & 1023) = ?");
    std::vector<std::string> list;
    PerCall(state, [&](int i) {
        list.clear();
        query.Text(1, EncodeDbLiteral(Source(keys[i]))).Int(2, 7);
        while (query.Step()) list.push_back(DecodeDbLiteral(query.Column(0)));
        query.Reset();
        if (list.size() != 2) state.SkipWithError("translations missing");
    });
}

void BM_HasResStrTranslation(benchmark::State& state) {
    Memory& memory = TheMemory();
    const std::vector<int> keys = Keys(0, kResourceStrings);
    PerCall(state, [&](int i) {
        if (!memory.history->HasResStrTranslation(ResourceName(keys[i]), kGermany)) state.SkipWithError("not found");
    });
}

void BM_HasResStrTranslation_BareSqlite(benchmark::State& state) {
    Memory& memory = TheMemory();
    const std::vector<int> keys = Keys(0, kResourceStrings);
    Statement query(memory.bare,
                    "SELECT 1 FROM StrIdx s JOIN TrnsHist t ON t.SourceStrID = s.StrID COLLATE NOCASE "
                    "WHERE s.SourceString = ? COLLATE NOCASE AND t.LangId = ? LIMIT 1");
    PerCall(state, [&](int i) {
        query.Text(1, EncodeDbLiteral(".ResourceString." + ResourceName(keys[i]))).Int(2, kGermany);
        const bool found = query.Step();
        query.Reset();
        if (!found) state.SkipWithError("not found");
    });
}

// New pairs, then (second run of the same benchmark) the same pairs once more.
void BM_AddTranslation(benchmark::State& state) {
    Memory& memory = TheMemory();
    const int offset = static_cast<int>(state.range(0));
    PerCall(state, [&](int i) {
        memory.history->AddTranslation("Saved item " + std::to_string(offset + i), "Gespeichert " + std::to_string(i),
                                       kGermany);
    });
}

// The statements of one addition: find the source, add it, find the translation, add it.
class BareAddition {
public:
    explicit BareAddition(sqlite3* db)
        : begin_(db, "BEGIN IMMEDIATE"),
          commit_(db, "COMMIT"),
          findSource_(db, "SELECT StrID FROM StrIdx WHERE SourceString = ? COLLATE NOCASE LIMIT 1"),
          addSource_(db, "INSERT INTO StrIdx (SourceString, StrID) VALUES (?, ?)"),
          findTranslation_(db, "SELECT 1 FROM TrnsHist WHERE SourceStrID = ? AND LangId = ? AND Translation = ?"),
          addTranslation_(db, "INSERT INTO TrnsHist (SourceStrID, LangId, Translation) VALUES (?, ?, ?)") {
        sqlite3_busy_timeout(db, 20000);
    }
    void Begin() { Run(begin_); }
    void Commit() { Run(commit_); }
    void Add(const std::string& source, const std::string& translation) {
        std::string id;
        if (findSource_.Text(1, source).Step()) id = findSource_.Column(0);
        findSource_.Reset();
        if (id.empty()) {
            id = NewUniqueID();
            Run(addSource_.Text(1, source).Text(2, id));
        }
        const bool known = findTranslation_.Text(1, id).Int(2, kGermany).Text(3, translation).Step();
        findTranslation_.Reset();
        if (!known) Run(addTranslation_.Text(1, id).Int(2, kGermany).Text(3, translation));
    }

private:
    static void Run(Statement& statement) {
        statement.Step();
        statement.Reset();
    }
    Statement begin_, commit_, findSource_, addSource_, findTranslation_, addTranslation_;
};

void BM_AddTranslation_BareSqlite(benchmark::State& state) {
    const int offset = static_cast<int>(state.range(0));
    BareAddition bare(TheMemory().bare);
    PerCall(state, [&](int i) {
        bare.Begin();
        bare.Add(EncodeDbLiteral("Bare item " + std::to_string(offset + i)), EncodeDbLiteral("Gespeichert " + std::to_string(i)));
        bare.Commit();
    });
}

// A language save: 20,000 new pairs sent in one batch; the save's whole elapsed time.
void BM_SaveNewPairs(benchmark::State& state) {
    Memory& memory = TheMemory();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        {
            TMemoryBatch batch(memory.history.get());
            for (int i = 0; i < kCalls; ++i)
                memory.history->AddTranslation("Batch item " + std::to_string(i), "Gespeichert " + std::to_string(i),
                                               kGermany);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// The same statements as BM_AddTranslation_BareSqlite, all pairs in one transaction.
void BM_SaveNewPairs_BareSqlite(benchmark::State& state) {
    BareAddition bare(TheMemory().bare);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        bare.Begin();
        for (int i = 0; i < kCalls; ++i)
            bare.Add(EncodeDbLiteral("Bare batch item " + std::to_string(i)), EncodeDbLiteral("Gespeichert " + std::to_string(i)));
        bare.Commit();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

}  // namespace

BENCHMARK(BM_GetTranslations)->Iterations(kCalls)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetTranslations_BareSqlite)->Iterations(kCalls)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HasResStrTranslation)->Iterations(kCalls)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HasResStrTranslation_BareSqlite)->Iterations(kCalls)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddTranslation)->Arg(0)->Arg(0)->Iterations(kCalls)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddTranslation_BareSqlite)->Arg(0)->Arg(0)->Iterations(kCalls)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_SaveNewPairs)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNewPairs_BareSqlite)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Translation memory: a memory of 1,000,000 source strings with two translations each, built
// once into a temporary database. Per call (median and 99th percentile): GetTranslations,
// HasResStrTranslation, AddTranslation of 20,000 pairs one by one (new pairs, then the same pairs
// again); and a language save: 20,000 new pairs in one batch, as a whole. The peer is bare SQLite
// on the same file in the same run: one prepared, indexed statement per lookup, and for an
// addition the same statements the memory needs (find the source, add it, find the translation,
// add it) in one transaction per pair, or for the save in one transaction for all.
// With a PostgreSQL server in LOCALIZER_TEST_DATABASE the same memory is built on the server
// too, in a schema of its own, and the lookups and the save run there against a bare libpq peer
// (prepared statements over the same case-insensitive indexes).
//
// Run: make bench && build-bench/bench/bench_translation_memory
// With the server: PG_CLUSTER_FSYNC=on scripts/with-postgres build-bench/bench/bench_translation_memory
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GeneratedMemory.h"
#include "ServerMemory.h"
#include "IterationTimes.h"
#include "env/Application.h"
#include "env/UserNotices.h"
#include "memory/TdatTranslationHistory.h"
#include "tests/support/TestEnvironment.h"

using namespace localizer;
using namespace localizer::bench;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSources = bench::kMemorySources;
constexpr int kResourceStrings = bench::kMemoryResourceStrings;
constexpr int kCalls = 20000;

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
        buildSeconds = BuildMemory(dir.Path());
        common = std::make_unique<TdatCommon>(dir.Path().string());
        history = std::make_unique<TdatTranslationHistory>(*common);
        Check(sqlite3_open(dir.File(kDatabaseFileName).c_str(), &bare), bare);
        // As the memory's own connection: commits in write-ahead mode need no flush each.
        Check(sqlite3_exec(bare, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), bare);
        std::error_code ignored;
        const auto bytes = std::filesystem::file_size(dir.File(kDatabaseFileName), ignored);
        std::fprintf(stderr, "memory of %d sources and %d translations built in %.1f s, %.0f MB\n", kSources,
                     2 * kSources, buildSeconds, static_cast<double>(bytes) / 1e6);
    }
    ~Memory() { sqlite3_close(bare); }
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

// Times each call; reports the median and the 99th percentile in microseconds, of the elapsed
// time and of the processor time of the thread.
template <typename Call>
void PerCall(benchmark::State& state, Call call) {
    IterationTimes times;
    int i = 0;
    for (auto _ : state) times.Time(state, [&] { call(i++); });
    state.counters["median_us"] = IterationTimes::At(times.elapsed, 0.5) * 1e6;
    state.counters["p99_us"] = IterationTimes::At(times.elapsed, 0.99) * 1e6;
    state.counters["cpu_median_us"] = IterationTimes::At(times.processor, 0.5) * 1e6;
    state.counters["cpu_p99_us"] = IterationTimes::At(times.processor, 0.99) * 1e6;
}

// The memory's lookups, on either store.
void GetTranslations(benchmark::State& state, TdatTranslationHistory& history) {
    const std::vector<int> keys = Keys(kResourceStrings, kSources);
    std::vector<std::string> list;
    PerCall(state, [&](int i) {
        history.GetTranslations(Source(keys[i]), kGermany, list);
        if (list.size() != 2) state.SkipWithError("translations missing");
    });
}

void HasResStrTranslation(benchmark::State& state, TdatTranslationHistory& history) {
    const std::vector<int> keys = Keys(0, kResourceStrings);
    PerCall(state, [&](int i) {
        if (!history.HasResStrTranslation(ResourceName(keys[i]), kGermany)) state.SkipWithError("not found");
    });
}

void BM_GetTranslations(benchmark::State& state) { GetTranslations(state, *TheMemory().history); }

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

void BM_HasResStrTranslation(benchmark::State& state) { HasResStrTranslation(state, *TheMemory().history); }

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

void BM_AddTranslation_BareSqlite(benchmark::State& state) {
    const int offset = static_cast<int>(state.range(0));
    BareAddition bare(TheMemory().bare);
    PerCall(state, [&](int i) {
        bare.Begin();
        bare.Add(EncodeDbLiteral("Bare item " + std::to_string(offset + i)), EncodeDbLiteral("Gespeichert " + std::to_string(i)));
        bare.Commit();
    });
}

// A language save: 20,000 new pairs queued in one batch, as a save sends them; the save's whole
// elapsed time.
void SaveNewPairs(benchmark::State& state, TdatTranslationHistory& history) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        {
            TMemoryBatch batch(&history);
            for (int i = 0; i < kCalls; ++i)
                history.QueueTranslation("Batch item " + std::to_string(i), "Gespeichert " + std::to_string(i), kGermany);
            batch.Commit();
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void BM_SaveNewPairs(benchmark::State& state) { SaveNewPairs(state, *TheMemory().history); }

// A peer's save: the four statements of an addition for each pair, all pairs in one transaction.
template <typename Addition>
void SaveNewPairsBare(benchmark::State& state, Addition& bare) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        bare.Begin();
        for (int i = 0; i < kCalls; ++i)
            bare.Add(EncodeDbLiteral("Bare batch item " + std::to_string(i)), EncodeDbLiteral("Gespeichert " + std::to_string(i)));
        bare.Commit();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void BM_SaveNewPairs_BareSqlite(benchmark::State& state) {
    BareAddition bare(TheMemory().bare);
    SaveNewPairsBare(state, bare);
}

// The memory on the server.
struct ServerMemory {
    std::string schema = "bench_" + std::to_string(::getpid());
    std::string connection;
    std::unique_ptr<TdatCommon> common;
    std::unique_ptr<TdatTranslationHistory> history;
    PGconn* bare = nullptr;

    ServerMemory() {
        SetWarningHandler([](const std::string&) {});
        TheApplication().OnHint = [](const std::string&) {};
        const std::string server = std::getenv("LOCALIZER_TEST_DATABASE");
        PGconn* admin = ConnectServer(server);
        ExecuteOnServer(admin, "DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema);
        PQfinish(admin);
        connection = server + " options='-c search_path=" + schema + "'";
        const Clock::time_point start = Clock::now();
        { TdatCommon empty(connection); }
        PGconn* fill = ConnectServer(connection);
        FillServerMemory(fill);
        { TdatCommon indexes(connection); }
        ExecuteOnServer(fill, "ANALYZE");
        PQfinish(fill);
        std::fprintf(stderr, "memory built on the server in %.1f s\n",
                     std::chrono::duration<double>(Clock::now() - start).count());
        common = std::make_unique<TdatCommon>(connection);
        history = std::make_unique<TdatTranslationHistory>(*common);
        bare = ConnectServer(connection);
    }
    ~ServerMemory() {
        history.reset();
        common.reset();
        ExecuteOnServer(bare, "DROP SCHEMA " + schema + " CASCADE");
        PQfinish(bare);
    }
};

ServerMemory& TheServerMemory() {
    static ServerMemory memory;
    return memory;
}

void BM_GetTranslations_Server(benchmark::State& state) { GetTranslations(state, *TheServerMemory().history); }

void BM_GetTranslations_BareLibpq(benchmark::State& state) {
    ServerMemory& memory = TheServerMemory();
    const std::vector<int> keys = Keys(kResourceStrings, kSources);
    ServerStatement query(memory.bare, "get_translations",
                          "SELECT t.\"Translation\" FROM \"StrIdx\" s JOIN \"TrnsHist\" t ON " +
                              FoldSql("t.\"SourceStrID\"") + " = " + FoldSql("s.\"StrID\"") + " WHERE " +
                              FoldSql("s.\"SourceString\"") + " = " + FoldSql("$1") + " AND (t.\"LangId\" & 1023) = $2");
    std::vector<std::string> list;
    PerCall(state, [&](int i) {
        std::vector<std::string> rows;
        query.Run({EncodeDbLiteral(Source(keys[i])), "7"}, &rows);
        list.clear();
        for (const std::string& row : rows) list.push_back(DecodeDbLiteral(row));
        if (list.size() != 2) state.SkipWithError("translations missing");
    });
}

void BM_HasResStrTranslation_Server(benchmark::State& state) {
    HasResStrTranslation(state, *TheServerMemory().history);
}

void BM_HasResStrTranslation_BareLibpq(benchmark::State& state) {
    ServerMemory& memory = TheServerMemory();
    const std::vector<int> keys = Keys(0, kResourceStrings);
    ServerStatement query(memory.bare, "has_translation",
                          "SELECT 1 FROM \"StrIdx\" s JOIN \"TrnsHist\" t ON " + FoldSql("t.\"SourceStrID\"") + " = " +
                              FoldSql("s.\"StrID\"") + " WHERE " + FoldSql("s.\"SourceString\"") + " = " +
                              FoldSql("$1") + " AND t.\"LangId\" = $2 LIMIT 1");
    const std::string language = std::to_string(kGermany);
    PerCall(state, [&](int i) {
        if (query.Run({EncodeDbLiteral(".ResourceString." + ResourceName(keys[i])), language}) != 1)
            state.SkipWithError("not found");
    });
}

void BM_SaveNewPairs_Server(benchmark::State& state) { SaveNewPairs(state, *TheServerMemory().history); }

void BM_SaveNewPairs_BareLibpq(benchmark::State& state) {
    ServerBareAddition bare(TheServerMemory().bare);
    SaveNewPairsBare(state, bare);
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

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (std::getenv("LOCALIZER_TEST_DATABASE")) {
        const auto perCall = [](benchmark::internal::Benchmark* b) {
            b->Iterations(kCalls)->UseManualTime()->Unit(benchmark::kMicrosecond);
        };
        perCall(benchmark::RegisterBenchmark("BM_GetTranslations_Server", BM_GetTranslations_Server));
        perCall(benchmark::RegisterBenchmark("BM_GetTranslations_BareLibpq", BM_GetTranslations_BareLibpq));
        perCall(benchmark::RegisterBenchmark("BM_HasResStrTranslation_Server", BM_HasResStrTranslation_Server));
        perCall(benchmark::RegisterBenchmark("BM_HasResStrTranslation_BareLibpq", BM_HasResStrTranslation_BareLibpq));
        benchmark::RegisterBenchmark("BM_SaveNewPairs_Server", BM_SaveNewPairs_Server)
            ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SaveNewPairs_BareLibpq", BM_SaveNewPairs_BareLibpq)
            ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Fuzzy matches of the translation memory.
// Speed: on the 1,000,000-source memory of bench_translation_memory (GeneratedMemory.h), the best
// 5 matches at 70 % or more (FindFuzzyMatches) for 2,000 probes: 1,000 sources of the memory with
// one to three words changed and 1,000 unrelated texts; median and 99th percentile per probe. The
// peers, in the same run on the same data: on SQLite one bare FTS5 MATCH of all the probe's
// trigrams (ORDER BY rank, as many candidates as the memory takes), on PostgreSQL one bare libpq
// query of pg_trgm's similarity operator ranked by similarity; each followed by the same scoring.
// Index: the time the start-up check takes to build the index of the 1,000,000 sources, and how
// much the database grows.
// Quality: on a memory of 100,000 generated sentences, whether the best match found scores what
// the best of all sources scores (brute force over every source with the same measure).
//
// Run: build/bench/bench_fuzzy_matches [--recall-only | --sqlite-only | --server-only]; the
// PostgreSQL part with the server only: scripts/with-postgres build/bench/bench_fuzzy_matches
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "GeneratedMemory.h"
#include "IterationTimes.h"
#include "ServerMemory.h"
#include "env/Application.h"
#include "env/Escapes.h"
#include "env/SystemCodePages.h"
#include "env/UserNotices.h"
#include "memory/FuzzyMatches.h"
#include "memory/TdatTranslationHistory.h"
#include "memory/TextSimilarity.h"
#include "tests/support/TestEnvironment.h"

using namespace localizer;
using namespace localizer::bench;
using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kCount = 5;
constexpr int kMinimum = 70;
constexpr size_t kCandidates = 80;  // as FindFuzzyMatches asks the store for 5 matches

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// A pseudo-word of two to four syllables.
std::string RandomWord(std::mt19937& random) {
    static const char* const syllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "te", "vi", "do", "fe", "ga", "hu",
                                            "pi", "qua", "ro", "si", "tu", "ve", "wo", "xe", "ya", "ze", "bri", "cla",
                                            "dro", "fle", "gri", "pla", "sto", "tre", "ing", "ion", "er", "al"};
    std::uniform_int_distribution<int> count(2, 4), pick(0, static_cast<int>(std::size(syllables)) - 1);
    std::string word;
    for (int i = count(random); i > 0; --i) word += syllables[pick(random)];
    return word;
}

// The text with one to three of its words replaced by others.
std::string ChangedWords(const std::string& text, std::mt19937& random, const std::vector<std::string>& vocabulary) {
    std::vector<std::string> words = Words(text);
    std::uniform_int_distribution<int> changes(1, 3);
    std::uniform_int_distribution<size_t> position(0, words.size() - 1), word(0, vocabulary.size() - 1);
    for (int i = changes(random); i > 0; --i) words[position(random)] = vocabulary[word(random)];
    return Joined(words);
}

std::string UnrelatedText(std::mt19937& random, const std::vector<std::string>& vocabulary) {
    std::uniform_int_distribution<int> length(3, 8);
    std::uniform_int_distribution<size_t> word(0, vocabulary.size() - 1);
    std::vector<std::string> words;
    for (int i = length(random); i > 0; --i) words.push_back(vocabulary[word(random)]);
    return Joined(words);
}

// How many of the best kCount scored candidates have a German translation.
size_t TopTranslated(std::vector<std::pair<double, std::string>>& scored,
                     const std::function<bool(const std::string& id)>& translated) {
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    size_t found = 0;
    for (const auto& [similarity, id] : scored) {
        if (found == kCount) break;
        found += translated(id);
    }
    return found;
}

// The bare peer: every trigram of the probe in one MATCH, ranked by FTS5, then the same scoring.
class BareFts {
public:
    explicit BareFts(sqlite3* db)
        : match_(db, "SELECT s.SourceString, s.StrID FROM StrIdxTrigrams JOIN StrIdx s ON s.rowid = StrIdxTrigrams.rowid"
                     " WHERE StrIdxTrigrams MATCH ? ORDER BY rank LIMIT ?"),
          translations_(db, "SELECT LangId, Translation FROM TrnsHist WHERE SourceStrID = ? COLLATE NOCASE") {}

    size_t Matches(const std::string& probe) {
        std::string text;
        for (char c : EncodeDbLiteral(probe))
            if (c != '\'' && c != '&') text += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        std::string query;
        for (size_t i = 0; i + 3 <= text.size(); ++i) {
            std::string term = "\"";
            for (char c : text.substr(i, 3)) term += c == '"' ? std::string("\"\"") : std::string(1, c);
            query += (query.empty() ? "" : " OR ") + term + "\"";
        }
        if (query.empty()) return 0;
        const std::u32string readable = ReadableText(1252, probe);
        std::vector<std::pair<double, std::string>> scored;
        match_.Text(1, query).Int(2, static_cast<int>(kCandidates));
        while (match_.Step()) {
            const double similarity =
                TextSimilarityAtLeast(readable, ReadableText(1252, DecodeDbLiteral(match_.Column(0))), kMinimum / 100.0);
            if (SimilarityPercent(similarity) >= kMinimum) scored.emplace_back(similarity, match_.Column(1));
        }
        match_.Reset();
        return TopTranslated(scored, [&](const std::string& id) {
            bool any = false;
            translations_.Text(1, id);
            while (translations_.Step()) any = any || (translations_.Int64(0) & 1023) == 7;
            translations_.Reset();
            return any;
        });
    }

private:
    Statement match_, translations_;
};

std::vector<std::string> MillionProbes() {
    std::mt19937 random(7);
    std::vector<std::string> vocabulary;
    for (int i = 0; i < 500; ++i) vocabulary.push_back(RandomWord(random));
    std::vector<std::string> probes;
    std::uniform_int_distribution<int> source(kMemoryResourceStrings, kMemorySources - 1);
    for (int i = 0; i < 1000; ++i) probes.push_back(ChangedWords(Source(source(random)), random, vocabulary));
    for (int i = 0; i < 1000; ++i) probes.push_back(UnrelatedText(random, vocabulary));
    return probes;
}

// FindFuzzyMatches for the first `measured` probes of each thousand, and the peer, in turn on the
// same probe, for the first `sampled` of them.
void TimeProbes(const char* store, TMemoryQueries& memory, const char* peerName,
                const std::function<size_t(const std::string&)>& peer, size_t sampled, size_t measured = 1000) {
    const std::vector<std::string> all = MillionProbes();
    std::vector<std::string> probes;
    for (size_t i = 0; i < all.size(); ++i)
        if (i % 1000 < measured) probes.push_back(all[i]);
    for (size_t i = 0; i < probes.size(); i += 20) {  // warms the cache
        FindFuzzyMatches(memory, probes[i], kGermany, kCount, kMinimum);
        if (i % measured < sampled) peer(probes[i]);
    }
    std::vector<double> ours, oursSample, peerSample;
    size_t oursFound = 0, oursSampleFound = 0, peerFound = 0;
    for (size_t i = 0; i < probes.size(); ++i) {
        auto start = Clock::now();
        const size_t found = FindFuzzyMatches(memory, probes[i], kGermany, kCount, kMinimum).size();
        ours.push_back(Since(start));
        oursFound += found;
        if (i % measured >= sampled) continue;
        oursSample.push_back(ours.back());
        oursSampleFound += found;
        start = Clock::now();
        peerFound += peer(probes[i]);
        peerSample.push_back(Since(start));
    }
    std::printf("%s, %zu probes, top %zu at >= %d %%: memory median %.2f ms, p99 %.2f ms (%zu matches)\n", store,
                probes.size(), kCount, kMinimum, IterationTimes::At(ours, 0.5) * 1e3, IterationTimes::At(ours, 0.99) * 1e3, oursFound);
    std::printf("%s, %zu probes: memory median %.2f ms, p99 %.2f ms (%zu matches); %s median %.2f ms, p99 %.2f ms "
                "(%zu matches); ratio of medians %.3f, of p99 %.3f\n",
                store, oursSample.size(), IterationTimes::At(oursSample, 0.5) * 1e3,
                IterationTimes::At(oursSample, 0.99) * 1e3, oursSampleFound, peerName,
                IterationTimes::At(peerSample, 0.5) * 1e3, IterationTimes::At(peerSample, 0.99) * 1e3, peerFound,
                IterationTimes::At(oursSample, 0.5) / IterationTimes::At(peerSample, 0.5),
                IterationTimes::At(oursSample, 0.99) / IterationTimes::At(peerSample, 0.99));
    std::fflush(stdout);
}

void SpeedOnTheMillion() {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    CopyCachedMemory(dir.Path());
    const std::string file = dir.File(kDatabaseFileName);
    // The copy as a database made before the index: the start-up check builds it.
    {
        sqlite3* db = nullptr;
        Check(sqlite3_open(file.c_str(), &db), db);
        Check(sqlite3_exec(db,
                           "DROP TRIGGER \"StrIdxTrigrams.insert\"; DROP TRIGGER \"StrIdxTrigrams.delete\";"
                           " DROP TRIGGER \"StrIdxTrigrams.update\"; DROP TABLE StrIdxTrigrams; VACUUM",
                           nullptr, nullptr, nullptr),
              db);
        sqlite3_close(db);
    }
    const auto before = std::filesystem::file_size(file);
    const auto buildStart = Clock::now();
    TdatCommon common(dir.Path().string());
    const double buildSeconds = Since(buildStart);
    sqlite3* bare = nullptr;
    Check(sqlite3_open(file.c_str(), &bare), bare);
    Check(sqlite3_exec(bare, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), bare);
    const auto after = std::filesystem::file_size(file);
    std::printf("SQLite: index of %d sources built in %.1f s; database %.0f MB -> %.0f MB (+%.0f %%)\n", kMemorySources,
                buildSeconds, before / 1e6, after / 1e6, 100.0 * (static_cast<double>(after) / before - 1));
    std::fflush(stdout);
    BareFts peer(bare);
    // The peer ranks every source holding any trigram of the probe, seconds per probe on this
    // memory: a sample of each kind (default 20).
    const char* sample = std::getenv("BENCH_PEER_PROBES");
    TimeProbes("SQLite", common.Database().Store(), "bare FTS5 MATCH + scoring",
               [&](const std::string& probe) { return peer.Matches(probe); }, sample ? std::stoul(sample) : 20);
    sqlite3_close(bare);
}

// The bare peer on the server: one libpq query of pg_trgm's similarity operator over the same
// expression index, ranked by pg_trgm, then the same scoring.
class BarePgTrgm {
public:
    explicit BarePgTrgm(PGconn* conn)
        : match_(conn, "fuzzy_candidates",
                 "SELECT s.\"SourceString\", s.\"StrID\" FROM \"StrIdx\" s WHERE"
                 " \"localizer_source_text\"(s.\"SourceString\") OPERATOR(public.%) $1::text"
                 " AND s.\"SourceString\" NOT ILIKE '''.ResourceString.%'"
                 " ORDER BY public.similarity(\"localizer_source_text\"(s.\"SourceString\"), $1::text) DESC, s.rowid"
                 " LIMIT $2"),
          translations_(conn, "fuzzy_translations",
                        "SELECT \"LangId\" FROM \"TrnsHist\" WHERE " + FoldSql("\"SourceStrID\"") + " = " +
                            FoldSql("$1")) {}

    size_t Matches(const std::string& probe) {
        std::string text;
        for (char c : probe)
            if (c != '&') text += static_cast<unsigned char>(c) < 32 ? ' ' : c;
        const std::u32string readable = ReadableText(1252, probe);
        std::vector<std::vector<std::string>> rows;
        match_.Run({text, std::to_string(kCandidates)}, nullptr, &rows);
        std::vector<std::pair<double, std::string>> scored;
        for (const std::vector<std::string>& row : rows) {
            const double similarity =
                TextSimilarityAtLeast(readable, ReadableText(1252, DecodeDbLiteral(row[0])), kMinimum / 100.0);
            if (SimilarityPercent(similarity) >= kMinimum) scored.emplace_back(similarity, row[1]);
        }
        return TopTranslated(scored, [&](const std::string& id) {
            std::vector<std::string> languages;
            translations_.Run({id}, &languages);
            return std::any_of(languages.begin(), languages.end(),
                               [](const std::string& language) { return (std::stoi(language) & 1023) == 7; });
        });
    }

private:
    ServerStatement match_, translations_;
};

int64_t ServerBytes(PGconn* conn, const std::string& sql) {
    PGresult* result = PQexec(conn, sql.c_str());
    CheckServer(conn, result);
    const int64_t bytes = std::stoll(PQgetvalue(result, 0, 0));
    PQclear(result);
    return bytes;
}

void SpeedOnTheMillionServer() {
    const std::string server = std::getenv("LOCALIZER_TEST_DATABASE");
    const std::string schema = "bench_fuzzy_" + std::to_string(::getpid());
    PGconn* admin = ConnectServer(server);
    ExecuteOnServer(admin, "DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema);
    const std::string connection = server + " options='-c search_path=" + schema + "'";
    PGconn* bare = ConnectServer(connection);
    {
        const auto start = Clock::now();
        { TdatCommon empty(connection); }
        ExecuteOnServer(bare, "DROP INDEX \"StrIdxTrigramSets\"");
        FillServerMemory(bare);
        // An index of that name stands in for the trigram index while the start-up check adds the
        // others: the trigram index is built alone below.
        ExecuteOnServer(bare, "CREATE INDEX \"StrIdxTrigramSets\" ON \"StrIdx\" (rowid) WHERE false");
        { TdatCommon indexes(connection); }
        ExecuteOnServer(bare, "DROP INDEX \"StrIdxTrigramSets\"");
        ExecuteOnServer(bare, "VACUUM ANALYZE");
        std::fprintf(stderr, "memory built on the server in %.1f s\n", Since(start));
    }
    const std::string sizeSql = "SELECT sum(pg_total_relation_size(c.oid))::bigint FROM pg_class c JOIN pg_namespace n"
                                " ON n.oid = c.relnamespace WHERE n.nspname = '" + schema + "' AND c.relkind = 'r'";
    const int64_t before = ServerBytes(bare, sizeSql);
    const auto buildStart = Clock::now();
    TdatCommon common(connection);
    const double buildSeconds = Since(buildStart);
    const int64_t after = ServerBytes(bare, sizeSql);
    std::printf("PostgreSQL: index of %d sources built in %.1f s; tables with indexes %.0f MB -> %.0f MB (+%.0f %%)\n",
                kMemorySources, buildSeconds, before / 1e6, after / 1e6,
                100.0 * (static_cast<double>(after) / static_cast<double>(before) - 1));
    // The peer's index: pg_trgm's operator class over the readable text, as one would index it.
    const auto peerStart = Clock::now();
    ExecuteOnServer(bare, "CREATE INDEX \"PeerTrigrams\" ON \"StrIdx\" USING gin (\"localizer_source_text\"("
                          "\"SourceString\") public.gin_trgm_ops) WHERE \"SourceString\" NOT ILIKE '''.ResourceString.%'");
    std::printf("PostgreSQL: the peer's pg_trgm index built in %.1f s\n", Since(peerStart));
    ExecuteOnServer(bare, "ANALYZE");
    BarePgTrgm peer(bare);
    // Probes alike most of the memory take the peer seconds: a sample of each kind (default 5).
    const char* sample = std::getenv("BENCH_SERVER_PROBES");
    TimeProbes("PostgreSQL", common.Database().Store(), "bare pg_trgm query + scoring",
               [&](const std::string& probe) { return peer.Matches(probe); }, sample ? std::stoul(sample) : 5);
    ExecuteOnServer(admin, "DROP SCHEMA " + schema + " CASCADE");
    PQfinish(bare);
    PQfinish(admin);
}

void RecallOnAHundredThousand() {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    std::mt19937 random(11);
    std::vector<std::string> vocabulary;
    for (int i = 0; i < 3000; ++i) vocabulary.push_back(RandomWord(random));
    std::vector<std::string> sources;
    {
        TdatCommon common(dir.Path().string());
        TdatTranslationHistory history(common);
        std::vector<TTranslationPair> pairs;
        while (sources.size() < 100000) {
            std::string text = UnrelatedText(random, vocabulary);
            if (!FitsTranslationMemory(text)) continue;
            pairs.push_back({text, "T" + std::to_string(sources.size()), 0x0407});
            sources.push_back(std::move(text));
            if (pairs.size() == 5000) {
                history.AddTranslations(pairs);
                pairs.clear();
            }
        }
    }
    TdatCommon common(dir.Path().string());
    std::vector<std::u32string> readable;
    for (const std::string& source : sources) readable.push_back(ReadableText(1252, source));
    std::uniform_int_distribution<size_t> pick(0, sources.size() - 1);
    int probes = 0, agreeing = 0, withMatch = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string probe = i % 4 == 3 ? UnrelatedText(random, vocabulary) : ChangedWords(sources[pick(random)], random, vocabulary);
        const std::u32string text = ReadableText(1252, probe);
        double best = 0;
        for (const std::u32string& source : readable) best = std::max(best, TextSimilarityAtLeast(text, source, kMinimum / 100.0));
        const int bestScore = SimilarityPercent(best) >= kMinimum ? SimilarityPercent(best) : -1;
        const std::vector<TFuzzyMatch> found = FindFuzzyMatches(common.Database().Store(), probe, 0x0407, kCount, kMinimum);
        const int foundScore = found.empty() ? -1 : found.front().Score;
        ++probes;
        withMatch += bestScore >= 0;
        agreeing += foundScore == bestScore;
    }
    std::printf("recall on 100,000 sources: the best match found scores as the best of all sources for %d of %d probes "
                "(%.1f %%; %d of them have a match of %d %% or more)\n",
                agreeing, probes, 100.0 * agreeing / probes, withMatch, kMinimum);
}

}  // namespace

int main(int argc, char** argv) {
    SetWarningHandler([](const std::string&) {});
    TheApplication().OnHint = [](const std::string&) {};
    const std::string only = argc > 1 ? argv[1] : "";
    if (only.empty() || only == "--recall-only") RecallOnAHundredThousand();
    if (only == "--recall-only") return 0;
    if (only.empty() || only == "--sqlite-only") SpeedOnTheMillion();
    if ((only.empty() || only == "--server-only") && std::getenv("LOCALIZER_TEST_DATABASE")) SpeedOnTheMillionServer();
    return 0;
}

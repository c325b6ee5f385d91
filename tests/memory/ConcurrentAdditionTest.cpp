// Four processes add overlapping translations to one new database at the same time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>

#include "env/Application.h"
#include "env/Escapes.h"
#include "memory/DatabaseTables.h"
#include "memory/TdatCommon.h"
#include "memory/TdatTranslationHistory.h"
#include "TestStores.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

constexpr int kProcesses = 4;
// Batched runs add this many per process, as one save.
constexpr int kTranslations = 5000;  // per process and save
// Unbatched runs add fewer, since each pair is its own unit of work.
constexpr int kSingly = 1000;        // per process, each pair its own unit of work

// The same index yields the same pair in every process, so overlapping ranges add identical pairs.
std::string Source(int i) { return "Source text " + std::to_string(i); }
std::string Translation(int i) { return "Quelltext " + std::to_string(i); }

// Runs in the child: waits for the start signal, then adds its pairs, one by one or as one batch
// (a language save). Exit status 0 on success.
[[noreturn]] void AddAll(const std::string& location, int first, int count, int startSignal, bool batched) {
    // Exit status: 2 after a check message, 1 after an exception, 3 when no start byte arrives.
    int status = 0;
    try {
        TdatCommon common(location, [&](const std::string& message) {
            std::fprintf(stderr, "check: %s\n", message.c_str());
            status = 2;
        });
        TdatTranslationHistory history(common);
        char go = 0;
        // Blocks until the parent writes; each child has its database open before this, so the
        // additions start together.
        if (::read(startSignal, &go, 1) != 1) ::_exit(3);
        TMemoryBatch batch(batched ? &history : nullptr);
        for (int i = first; i < first + count; ++i) history.AddTranslation(Source(i), Translation(i), 0x0407);
        batch.Commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "child: %s\n", e.what());
        status = 1;
    }
    ::_exit(status);
}

class ConcurrentAddition : public ::testing::TestWithParam<testing::StoreKind> {
protected:
    // Each process starts half its pairs after the one before, so every pair is added by two.
    void AddInProcessesAtOnce(bool batched) {
        LOCALIZER_SKIP_WITHOUT_STORE(store);
        const int count = batched ? kTranslations : kSingly;
        testing::ScopedRegistry registry;
        TheApplication().OnHint = [](const std::string&) {};
        int signal[2];
        ASSERT_EQ(::pipe(signal), 0);
        pid_t children[kProcesses];
        for (int p = 0; p < kProcesses; ++p) {
            children[p] = ::fork();
            ASSERT_GE(children[p], 0);
            if (children[p] == 0) {
                ::close(signal[1]);
                // AddAll never returns. With count 1000, process p adds indices p·500 to
                // p·500+999: 0–999, 500–1499, 1000–1999 and 1500–2499.
                AddAll(store.DatabaseLocation(), p * count / 2, count, signal[0], batched);
            }
        }
        ::close(signal[0]);
        // One byte per child; closing the write end afterwards leaves no writer.
        ASSERT_EQ(::write(signal[1], "gggg", kProcesses), kProcesses);
        ::close(signal[1]);
        for (pid_t child : children) {
            int status = -1;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        TheApplication().OnHint = nullptr;

        // With count 1000: (4+1)·1000/2 = 2500, the indices 0 to 2499.
        const int distinct = (kProcesses + 1) * count / 2;
        TdatCommon common(store.DatabaseLocation());
        TZRTable sources(common.Database(), StrIdxTable());
        sources.Open();
        std::set<std::string> seen;
        for (; !sources.Eof(); sources.Next()) seen.insert(sources.FieldByName("SourceString").AsString());
        EXPECT_EQ(seen.size(), static_cast<size_t>(distinct));
        EXPECT_EQ(sources.RecordCount(), distinct) << "each source once";
        TZRTable translations(common.Database(), TrnsHistTable());
        translations.Open();
        EXPECT_EQ(translations.RecordCount(), distinct) << "each translation once";
        TdatTranslationHistory history(common);
        std::vector<std::string> list;
        // Index 1001 lies in the ranges of processes 1 and 2, yet it must come back with a single
        // translation.
        history.GetTranslations(Source(count + 1), 0x0407, list);
        EXPECT_EQ(list, std::vector<std::string>{Translation(count + 1)});
    }

    testing::TestStore store{GetParam()};
};

TEST_P(ConcurrentAddition, OthersFindTheRowAndGoOn) { AddInProcessesAtOnce(false); }

TEST_P(ConcurrentAddition, BatchedSavesAllSucceedAndStoreEachPairOnce) { AddInProcessesAtOnce(true); }

INSTANTIATE_TEST_SUITE_P(Stores, ConcurrentAddition, testing::AllStores(), testing::StoreKindName);

}  // namespace
}  // namespace localizer

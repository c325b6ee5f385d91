// Two processes add the same translations to one new database at the same time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>

#include "env/Application.h"
#include "env/Escapes.h"
#include "memory/DatabaseTables.h"
#include "memory/TdatCommon.h"
#include "memory/TdatTranslationHistory.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

constexpr int kTranslations = 5000;

std::string Source(int i) { return "Source text " + std::to_string(i); }
std::string Translation(int i) { return "Quelltext " + std::to_string(i); }

// Runs in the child: waits for the start signal, then adds every pair, one by one or as one batch
// (a language save). Exit status 0 on success.
[[noreturn]] void AddAll(const std::string& directory, int startSignal, bool batched) {
    int status = 0;
    try {
        TdatCommon common(directory, [&](const std::string& message) {
            std::fprintf(stderr, "check: %s\n", message.c_str());
            status = 2;
        });
        TdatTranslationHistory history(common);
        char go = 0;
        if (::read(startSignal, &go, 1) != 1) ::_exit(3);
        TMemoryBatch batch(batched ? &history : nullptr);
        for (int i = 0; i < kTranslations; ++i) history.AddTranslation(Source(i), Translation(i), 0x0407);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "child: %s\n", e.what());
        status = 1;
    }
    ::_exit(status);
}

void AddInTwoProcessesAtOnce(bool batched) {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    TheApplication().OnHint = [](const std::string&) {};
    int signal[2];
    ASSERT_EQ(::pipe(signal), 0);
    pid_t children[2];
    for (pid_t& child : children) {
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(signal[1]);
            AddAll(dir.Path().string(), signal[0], batched);
        }
    }
    ::close(signal[0]);
    ASSERT_EQ(::write(signal[1], "gg", 2), 2);
    ::close(signal[1]);
    for (pid_t child : children) {
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    TheApplication().OnHint = nullptr;

    TdatCommon common(dir.Path().string());
    TZRTable sources(common.Database(), StrIdxTable());
    sources.Open();
    std::set<std::string> seen;
    for (; !sources.Eof(); sources.Next()) seen.insert(sources.FieldByName("SourceString").AsString());
    EXPECT_EQ(seen.size(), static_cast<size_t>(kTranslations));
    EXPECT_EQ(sources.RecordCount(), kTranslations) << "each source once";
    TZRTable translations(common.Database(), TrnsHistTable());
    translations.Open();
    EXPECT_EQ(translations.RecordCount(), kTranslations) << "each translation once";
    TdatTranslationHistory history(common);
    std::vector<std::string> list;
    history.GetTranslations(Source(4321), 0x0407, list);
    EXPECT_EQ(list, std::vector<std::string>{Translation(4321)});
}

TEST(ConcurrentAddition, SecondProcessFindsTheRowAndGoesOn) { AddInTwoProcessesAtOnce(false); }

TEST(ConcurrentAddition, TwoBatchedSavesBothSucceedAndStoreEachPairOnce) { AddInTwoProcessesAtOnce(true); }

}  // namespace
}  // namespace localizer

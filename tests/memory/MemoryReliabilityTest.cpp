// A language save killed half-way, and a server restarted under an open program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "env/Application.h"
#include "memory/DatabaseTables.h"
#include "memory/EDatabaseError.h"
#include "memory/TdatTranslationHistory.h"
#include "MemoryTestSupport.h"
#include "tests/support/TestLanguages.h"

namespace localizer {
namespace {

using testing::kGerman;

std::string Saved(int i) { return "Saved text " + std::to_string(i); }

class KilledSave : public testing::DatabaseTest {};

// The child saves 2,000 pairs in one batch and is killed after the first 1,000.
TEST_P(KilledSave, LeavesNothingHalfWrittenAndTheOthersGoOn) {
    TheApplication().OnHint = [](const std::string&) {};
    int halfway[2];
    int never[2];
    ASSERT_EQ(::pipe(halfway), 0);
    ASSERT_EQ(::pipe(never), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            TdatCommon own(location, [](const std::string&) {});
            TdatTranslationHistory memory(own);
            TMemoryBatch batch(&memory);
            for (int i = 0; i < 2000; ++i) {
                memory.AddTranslation(Saved(i), "Gespeichert", kGerman);
                if (i == 999) {
                    if (::write(halfway[1], "h", 1) != 1) ::_exit(3);
                    char wait = 0;
                    if (::read(never[0], &wait, 1) < 0) ::_exit(4);
                }
            }
        } catch (...) {
        }
        ::_exit(1);
    }
    char signal = 0;
    ASSERT_EQ(::read(halfway[0], &signal, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));

    TdatTranslationHistory history(*common);
    history.AddTranslation("Open", "\xD6" "ffnen", kGerman);
    std::vector<std::string> list;
    history.GetTranslations("Open", kGerman, list);
    EXPECT_EQ(list, std::vector<std::string>{"\xD6" "ffnen"});
    history.GetTranslations(Saved(10), kGerman, list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(RowCount(StrIdxTable()), 1);
    EXPECT_EQ(RowCount(TrnsHistTable()), 1);
    TheApplication().OnHint = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Stores, KilledSave, testing::AllStores(), testing::StoreKindName);

// A server of its own, as the test restarts and stops it.
class PrivateServer {
public:
    PrivateServer() : directory_("/tmp/localizer-pg-restart-" + std::to_string(::getpid())) {
        const std::string command = Script() + " start " + directory_;
        FILE* output = ::popen(command.c_str(), "r");
        char line[1024] = {};
        if (output && std::fgets(line, sizeof line, output)) connection_ = line;
        if (output) ::pclose(output);
        while (!connection_.empty() && connection_.back() == '\n') connection_.pop_back();
    }
    ~PrivateServer() { Run("stop"); }
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    const std::string& Connection() const { return connection_; }
    bool Run(const std::string& command) const { return std::system((Script() + " " + command + " " + directory_).c_str()) == 0; }

private:
    static std::string Script() { return std::string(LOCALIZER_SOURCE_DIR) + "/scripts/pg-cluster"; }

    std::string directory_;
    std::string connection_;
};

class ServerRestart : public ::testing::Test {
protected:
    void SetUp() override {
        if (testing::TestServer().empty()) GTEST_SKIP() << testing::kNoServer;
        ASSERT_FALSE(server.Connection().empty()) << "the private server did not start";
        TheApplication().OnHint = [](const std::string&) {};
        common = std::make_unique<TdatCommon>(server.Connection(), [](const std::string&) {});
        history = std::make_unique<TdatTranslationHistory>(*common);
        history->AddTranslation("Open", "\xD6" "ffnen", kGerman);
    }
    void TearDown() override { TheApplication().OnHint = nullptr; }

    std::vector<std::string> Translations(const std::string& source) {
        std::vector<std::string> list;
        history->GetTranslations(source, kGerman, list);
        return list;
    }

    testing::ScopedRegistry registry;
    PrivateServer server;
    std::unique_ptr<TdatCommon> common;
    std::unique_ptr<TdatTranslationHistory> history;
};

TEST_F(ServerRestart, TheNextOperationConnectsAgainAndGoesOn) {
    ASSERT_TRUE(server.Run("restart"));
    history->AddTranslation("Close", "Schlie\xDF" "en", kGerman);
    EXPECT_EQ(Translations("Close"), std::vector<std::string>{"Schlie\xDF" "en"});
    EXPECT_EQ(Translations("Open"), std::vector<std::string>{"\xD6" "ffnen"});
}

TEST_F(ServerRestart, ASaveThatLostItsConnectionFailsClearlyAndStoresNothing) {
    try {
        TMemoryBatch batch(history.get());
        history->AddTranslation("Close", "Schlie\xDF" "en", kGerman);
        ASSERT_TRUE(server.Run("restart"));
        history->AddTranslation("Save", "Speichern", kGerman);
        ADD_FAILURE() << "the loss went unnoticed";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Message().rfind("The connection to the database server ", 0), 0u) << e.Message();
        EXPECT_NE(e.Message().find("the changes of the current operation were not saved"), std::string::npos);
    }
    EXPECT_TRUE(Translations("Close").empty());
    EXPECT_EQ(Translations("Open"), std::vector<std::string>{"\xD6" "ffnen"}) << "the next operation goes on";
}

// A language save sends its pairs in groups: the loss shows when the commit sends the last group.
TEST_F(ServerRestart, QueuedPairsThatLostTheirConnectionFailClearlyWhenTheBatchEnds) {
    std::string error;
    try {
        TMemoryBatch batch(history.get());
        for (int i = 0; i < 1500; ++i) history->QueueTranslation("Line " + std::to_string(i), "Zeile", kGerman);
        EXPECT_TRUE(server.Run("restart"));
        batch.Commit();
    } catch (const EDBEngineError& e) {
        error = e.Message();
    }
    EXPECT_NE(error.find("the changes of the current operation were not saved"), std::string::npos) << error;
    EXPECT_TRUE(Translations("Line 0").empty()) << "the first group went with the lost transaction";
    EXPECT_TRUE(Translations("Line 1499").empty());
    EXPECT_EQ(Translations("Open"), std::vector<std::string>{"\xD6" "ffnen"});
}

TEST_F(ServerRestart, AServerThatStaysAwayIsReported) {
    ASSERT_TRUE(server.Run("stop"));
    try {
        Translations("Open");
        ADD_FAILURE() << "no error";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Message().rfind("The connection to the database server ", 0), 0u) << e.Message();
        EXPECT_NE(e.Message().find("Cannot reach the database server"), std::string::npos) << e.Message();
    }
}

}  // namespace
}  // namespace localizer

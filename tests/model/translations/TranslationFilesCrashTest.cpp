// A process killed while it saves translation files leaves every file either old or new.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "model/translations/TranslationFileFormat.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLanguages.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

using testing::kGerman;

// A form with enough items that writing its files takes a while.
std::string LargeForm() {
    std::string form = "object MainForm: TMainForm\r\n  Caption = 'Main'\r\n";
    for (int i = 0; i < 400; ++i)
        form += "  object Label" + std::to_string(i) + ": TLabel\r\n    Caption = 'Label number " + std::to_string(i) +
                "'\r\n  end\r\n";
    return form + "end\r\n";
}

std::string LargeDrc() {
    std::string drc = "/* VER130 */\r\nSTRINGTABLE\r\nBEGIN\r\n";
    for (int i = 0; i < 400; ++i) drc += "\t" + std::to_string(1000 + i) + ",\t\"String " + std::to_string(i) + std::string(60, '.') + "\"\r\n";
    return drc + "END\r\n";
}

void TranslateAll(TProjectData& project, const std::string& suffix) {
    TComponentHelper& root = *project.Modules().at(0).Module->Root;
    std::vector<std::string> paths;
    root.ItemPaths(paths);
    for (const std::string& path : paths) {
        TCHValue* value = root.FindValue(path);
        if (value->PropType == ptString) value->SetTranslation(value->Original() + suffix);
    }
    for (size_t i = 0; i < project.ResourceStrings.Count(); ++i) {
        TResourceStrListItem& item = project.ResourceStrings.Item(i);
        item.SetTranslation(item.Original() + suffix);
    }
}

// The suffix every translation of a complete file carries; fails on a damaged or mixed file.
std::string SuffixOfRecordFile(const std::string& file, size_t expectedRecords) {
    const std::string bytes = ReadFile(file);
    TRecordFileReader reader(bytes);
    std::set<std::string> suffixes;
    TTranslationRecord record;
    size_t count = 0;
    while (reader.Next(record)) {
        suffixes.insert(record.Text.substr(record.Text.size() - 2));
        ++count;
    }
    EXPECT_EQ(count, expectedRecords) << file;
    EXPECT_EQ(suffixes.size(), 1u) << file;
    return suffixes.empty() ? "" : *suffixes.begin();
}

std::string SuffixOfPairFile(const std::string& file, size_t expectedPairs) {
    const std::string bytes = ReadFile(file);
    TPairFileReader reader(bytes);
    std::set<std::string> suffixes;
    std::string identifier, text;
    size_t count = 0;
    while (reader.Next(identifier, text)) {
        suffixes.insert(text.substr(text.size() - 2));
        ++count;
    }
    EXPECT_EQ(count, expectedPairs) << file;
    EXPECT_EQ(suffixes.size(), 1u) << file;
    return suffixes.empty() ? "" : *suffixes.begin();
}

class TranslationFilesCrashTest : public ::testing::Test {
protected:
    TranslationFilesCrashTest() {
        WriteFile(dir_.File("Big.dpr"), "program Big;\r\nuses\r\n  Main in 'Main.pas' {MainForm};\r\nbegin\r\nend.\r\n");
        WriteFile(dir_.File("Main.dfm"), LargeForm());
        WriteFile(dir_.File("Big.drc"), LargeDrc());
        project_.Open(dir_.File("Big.dpr"), true);
        session_.Open(kGerman, TLanguageAccess::laEdit, TModuleLoading::mlAll);
        formFile_ = fs::path(project_.LanguageFileName(dir_.File("Main.dfm"), kGerman)).replace_extension(".TRD");
        stringFile_ = fs::path(project_.LanguageFileName(dir_.File("Big.dpr"), kGerman)).replace_extension(".TRS");
        Save(" A");
    }

    void Save(const std::string& suffix) {
        TranslateAll(project_, suffix);
        session_.Save();
    }

    // The files in save order.
    std::vector<std::string> Files() const {
        return {formFile_, fs::path(formFile_).replace_extension(".t5f"), stringFile_,
                fs::path(stringFile_).replace_extension(".t5s")};
    }

    // The suffix of each file; every file must be complete.
    std::vector<std::string> Versions() const {
        const auto files = Files();
        return {SuffixOfPairFile(files[0], 401), SuffixOfRecordFile(files[1], 401), SuffixOfPairFile(files[2], 400),
                SuffixOfRecordFile(files[3], 400)};
    }

    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
    TProjectData project_;
    TLanguageSession session_{project_};
    std::string formFile_;
    std::string stringFile_;
};

TEST_F(TranslationFilesCrashTest, KillingTheWriterAtRandomTimesLeavesOldOrNewFiles) {
    // Kill times spread over a few saves, however fast this build saves: one that changes every
    // file (a save of unchanged files writes nothing), then back to the first version.
    const auto start = std::chrono::steady_clock::now();
    Save(" B");
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    Save(" A");
    std::uniform_int_distribution<useconds_t> killTime(static_cast<useconds_t>(saveTime.count() / 2),
                                                       static_cast<useconds_t>(saveTime.count() * 4));
    std::mt19937 random(20261213);
    std::set<std::string> seen;
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Each round starts with the other version, so a slow machine that completes only one
            // save per round still leaves both versions behind over the rounds.
            for (int i = round;; ++i) Save(i % 2 ? " A" : " B");
        }
        usleep(killTime(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (const std::string& version : Versions()) seen.insert(version);
    }
    EXPECT_EQ(seen, (std::set<std::string>{" A", " B"})) << "both versions were seen after kills";
}

// The file-size limit kills the writer with SIGXFSZ in the middle of writing the first file that
// grows beyond it: the files before it are new, that file and the ones after it old.
TEST_F(TranslationFilesCrashTest, AWriterKilledInsideAFileLeavesThatFileAsItWas) {
    const auto files = Files();
    for (size_t killed = 0; killed < files.size(); ++killed) {
        Save(" A");
        std::vector<off_t> sizes;
        for (const std::string& file : files) sizes.push_back(static_cast<off_t>(fs::file_size(file)));
        // Larger than every file before the one to kill, smaller than that one.
        const off_t limit = sizes[killed] - 100;
        for (size_t i = 0; i < killed; ++i) ASSERT_LT(sizes[i] + 100, limit) << "the fixture's files grow in save order";
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            const rlimit fileSize{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            setrlimit(RLIMIT_FSIZE, &fileSize);
            Save(" B");
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "killed while writing file " << killed;
        const auto versions = Versions();
        for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(versions[i], i < killed ? " B" : " A") << files[i];
    }
}

}  // namespace
}  // namespace localizer

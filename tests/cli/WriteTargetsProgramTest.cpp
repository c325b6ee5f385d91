// The console programs on a copy of the demo project crafted as an attacker would: symbolic links
// at every path they write, a read-only translation file, a full disk. No run writes through a
// link or replaces a read-only file, and each says which file it refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::ShellQuote;
using testing::WriteFile;

constexpr const char* kVictimText = "the user's own file\n";

struct TargetsRun {
    int status = -1;
    std::string output;  // standard output and standard error
};

std::string TargetsProgram(const std::string& name) { return std::string(LOCALIZER_BINARY_DIR) + "/src/cli/" + name; }

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class WriteTargetsProgram : public ::testing::Test {
protected:
    WriteTargetsProgram() {
        fs::copy(fs::path(LOCALIZER_SOURCE_DIR) / "examples/DemoApp", dir_.Path() / "DemoApp",
                 fs::copy_options::recursive);
        WriteFile(Victim(), kVictimText);
    }

    std::string File(const std::string& name) const { return dir_.File("DemoApp/" + name); }
    std::string Project() const { return ShellQuote(File("DemoApp.dpr")); }
    std::string Victim() const { return dir_.File("victim.txt"); }
    std::string Refused(const std::string& name) const {
        return File(name) + " is a symbolic link and is not written through";
    }
    // A link in place of the file (an earlier run may have written it).
    void Plant(const std::string& name) {
        fs::remove(File(name));
        fs::create_symlink(Victim(), File(name));
    }

    TargetsRun Run(const std::string& program, const std::string& arguments) const {
        TargetsRun run;
        run.status = testing::RunCommand(TargetsProgram(program) + " " + arguments + " 2>&1", &run.output);
        return run;
    }
    // The link is still there and the file it points to unchanged.
    void ExpectUntouched(const std::string& name) const {
        EXPECT_TRUE(fs::is_symlink(File(name))) << name;
        EXPECT_EQ(ReadFile(Victim()), kVictimText);
    }

    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
};

// Every program reads the forms, and reading leaves the form text beside each form.
TEST_F(WriteTargetsProgram, ReadingAProjectNeverWritesThroughALinkBesideAForm) {
    struct Case {
        const char* program;
        std::string arguments;
    };
    const Case cases[] = {
        {"localizer-check", Project() + " -LDEU"},
        {"localizer-cli", Project() + " -LDEU"},
        {"localizer-xchg", Project() + " -LDEU -W"},
    };
    Plant("Main.TMP");      // beside the binary form
    Plant("BaseDlg.TMP");   // beside a text form
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const TargetsRun run = Run(c.program, c.arguments);
        EXPECT_NE(run.status, 2) << run.output;
        EXPECT_TRUE(Has(run.output, Refused("Main.TMP"))) << run.output;
        EXPECT_TRUE(Has(run.output, Refused("BaseDlg.TMP"))) << run.output;
        ExpectUntouched("Main.TMP");
        ExpectUntouched("BaseDlg.TMP");
        EXPECT_TRUE(fs::is_regular_file(File("OrderDlg.TMP"))) << "the other forms' text is left as before";
    }
}

TEST_F(WriteTargetsProgram, GeneratingNeverWritesThroughALink) {
    struct Case {
        const char* link;
        const char* arguments;
        std::string refused;  // empty: the link is not in the way
    };
    const Case cases[] = {
        {"DEU/Main.TMP", " -LDEU -G -C", ""},
        {"DEU/Main.DFM", " -LDEU -G", Refused("DEU/Main.DFM")},
        {"DEU/DemoApp.DEU", " -LDEU -G -C", "Error: " + Refused("DEU/DemoApp.DEU")},
        {"DEU/DemoApp.StringRes.RES", " -LDEU -G", Refused("DEU/DemoApp.StringRes.RES")},
        {"DEU/DemoApp.dpr", " -LDEU -G", Refused("DEU/DemoApp.dpr")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        Plant(c.link);
        const TargetsRun run = Run("localizer-cli", Project() + c.arguments);
        EXPECT_EQ(run.status, c.refused.empty() ? 0 : 1) << run.output;
        if (!c.refused.empty()) {
            EXPECT_TRUE(Has(run.output, c.refused)) << run.output;
        }
        ExpectUntouched(c.link);
        fs::remove(File(c.link));
    }
    const TargetsRun again = Run("localizer-cli", Project() + " -LDEU -G -C");
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_TRUE(fs::is_regular_file(File("DEU/DemoApp.DEU"))) << "without the links the library is built";
}

TEST_F(WriteTargetsProgram, TheExchangeToolNeverWritesThroughALink) {
    const TargetsRun written = Run("localizer-xchg", Project() + " -LDEU -W");
    ASSERT_EQ(written.status, 0) << written.output;
    const std::string exchangeFile = "DEU/DemoApp_DEU_trx.txt";
    ASSERT_TRUE(fs::exists(File(exchangeFile))) << written.output;
    const std::string text = ReadFile(File(exchangeFile));

    // The exchange file itself.
    Plant(exchangeFile);
    const TargetsRun refused = Run("localizer-xchg", Project() + " -LDEU -W");
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_TRUE(Has(refused.output, Refused(exchangeFile))) << refused.output;
    ExpectUntouched(exchangeFile);
    fs::remove(File(exchangeFile));

    // A translation file that reads as the real one but lies elsewhere.
    WriteFile(File(exchangeFile), text);
    const std::string elsewhere = dir_.File("Main.t5f");
    fs::copy_file(File("DEU/Main.t5f"), elsewhere);
    const std::string before = ReadFile(elsewhere);
    fs::remove(File("DEU/Main.t5f"));
    fs::create_symlink(elsewhere, File("DEU/Main.t5f"));
    const TargetsRun readBack = Run("localizer-xchg", Project() + " -LDEU -R -Ayes");
    EXPECT_EQ(readBack.status, 1) << readBack.output;
    EXPECT_TRUE(Has(readBack.output, Refused("DEU/Main.t5f"))) << readBack.output;
    EXPECT_TRUE(fs::is_symlink(File("DEU/Main.t5f")));
    EXPECT_EQ(ReadFile(elsewhere), before);
}

TEST_F(WriteTargetsProgram, AReadOnlyTranslationFileIsKept) {
    ASSERT_EQ(Run("localizer-xchg", Project() + " -LDEU -W").status, 0);
    // A translation the import changes: a file that would stay the same is not written at all.
    const std::string exchangeFile = File("DEU/DemoApp_DEU_trx.txt");
    std::string exchange = ReadFile(exchangeFile);
    const std::string caption = "\"Demo-Bestellungen\"";
    ASSERT_NE(exchange.find(caption), std::string::npos);
    exchange.replace(exchange.find(caption), caption.size(), "\"Demo-Auftr\xE4ge\"");
    WriteFile(exchangeFile, exchange);
    const std::string translation = File("DEU/Main.t5f");
    const std::string before = ReadFile(translation);
    fs::permissions(translation, fs::perms(0444));
    const TargetsRun run = Run("localizer-xchg", Project() + " -LDEU -R -Ayes");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(Has(run.output, translation + " is read-only")) << run.output;
    EXPECT_EQ(ReadFile(translation), before);
    EXPECT_EQ(fs::status(translation).permissions(), fs::perms(0444));
}

// The language directory on a tiny file system that is full, mounted in a namespace of the run's
// own (unshare: no privileges needed where user namespaces are allowed).
TEST_F(WriteTargetsProgram, AFullDiskIsSaid) {
    if (testing::RunCommand("unshare -rm sh -c 'mount -t tmpfs -o size=16k tmpfs " + ShellQuote(File("DEU")) +
                            "' 2>/dev/null") != 0)
        GTEST_SKIP() << "needs unshare with user and mount namespaces";
    const std::string script = "mount -t tmpfs -o size=16k tmpfs " + ShellQuote(File("DEU")) +
                               " && head -c 1048576 /dev/zero >" + ShellQuote(File("DEU/fill")) + " 2>/dev/null; " +
                               TargetsProgram("localizer-cli") + " " + Project() + " -LDEU -G -C 2>&1";
    std::string output;
    const int status = testing::RunCommand("unshare -rm sh -c " + ShellQuote(script), &output);
    EXPECT_EQ(status, 1) << output;
    // The first file written there may be the language's lock or a generated file: either is said.
    EXPECT_TRUE(Has(output, "Cannot create file " + File("DEU/"))) << output;
    EXPECT_TRUE(Has(output, ": the disk is full")) << output;
}

}  // namespace
}  // namespace localizer

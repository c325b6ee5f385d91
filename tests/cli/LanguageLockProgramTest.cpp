// Runs the built programs at the same time on one project's language, as two translators or a
// translator and a build server would: what one saves, the other never saves over.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "env/FileNames.h"
#include "env/Files.h"
#include "env/LockFile.h"
#include "env/ProgramPath.h"
#include "model/exchange/ExchangeFileMessages.h"
#include "tests/model/exchange/ExchangeFileTestSupport.h"
#include "tests/support/RunCommand.h"

namespace localizer {
namespace {

using namespace std::chrono_literals;
using testing::ReadFile;
using testing::ShellQuote;
using testing::WriteFile;

// A program started in the background; Finish waits for it.
class Started {
public:
    explicit Started(const std::string& command) : pipe_(::popen((command + " 2>&1").c_str(), "r")) {}
    ~Started() {
        if (pipe_) Finish();
    }
    // The exit status; the output goes to output.
    int Finish() {
        char buffer[4096];
        while (size_t got = std::fread(buffer, 1, sizeof buffer, pipe_)) output.append(buffer, got);
        const int status = ::pclose(pipe_);
        pipe_ = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output;

private:
    FILE* pipe_;
};

std::string Program(const char* name) { return std::string(LOCALIZER_BINARY_DIR) + "/src/cli/" + name; }

// The text from the line that opens the section to the empty line that ends it.
std::string Section(const std::string& text, const std::string& opening) {
    const size_t start = text.find(opening + "\r\n");
    const size_t end = text.find("\r\n\r\n", start);
    if (start == std::string::npos || end == std::string::npos) throw std::runtime_error("no section " + opening);
    return text.substr(start, end + 4 - start);
}

void ReplaceText(std::string& text, const std::string& from, const std::string& to) {
    const size_t pos = text.find(from);
    if (pos == std::string::npos) throw std::runtime_error("no " + from);
    text.replace(pos, from.size(), to);
}

// The exchange project with a second form.
class LanguageLock : public testing::ExchangeProject {
protected:
    LanguageLock() {
        WriteFile(File("Trans.dpr"),
                  "program Trans;\r\nuses\r\n  Main in 'Main.pas' {MainForm},\r\n  Second in 'Second.pas' {SecondForm};\r\n"
                  "begin\r\nend.\r\n");
        WriteFile(File("Second.dfm"), "object SecondForm: TSecondForm\r\n  Caption = 'Second'\r\nend\r\n");
    }
    std::string Project() const { return ShellQuote(File("Trans.dpr")); }
    // Writes the language's exchange file and gives its text.
    std::string Written() {
        std::string output;
        EXPECT_EQ(testing::RunCommand(Program("localizer-xchg") + " " + Project() + " -LDEU -W 2>&1", &output), 0)
            << output;
        return ReadFile(File("DEU/Trans_DEU_trx.txt"));
    }
    // An exchange file with the head and one form's section of the written one, its caption
    // translated.
    std::string OneForm(const std::string& written, const std::string& form, const std::string& caption,
                        const std::string& translation) {
        std::string section = Section(written, "[" + form + ".DFM]");
        const std::string item = form + "Form.Caption\t\"" + caption + "\"\t";
        ReplaceText(section, item + "\"" + caption + "\"", item + "\"" + translation + "\"");
        const std::string fileName = File(form + "_DEU.txt");
        WriteFile(fileName, written.substr(0, written.find(kResourceStringsSection)) + section);
        return fileName;
    }
    std::string Caption(const std::string& form) {
        TProjectData project;
        Open(project);
        TModuleHelper* module = project.FindModule(form + ".dfm");
        if (!module || !module->Root) return "no form " + form;
        return module->Root->FindValue(form + "Form.Caption")->Translation();
    }
};

// Each run reads every form's translations and saves them all: without the lock, the one that
// saves last puts back the other's stale copy. Either both changes stay, or a run that waited in
// vain says who held the language; none is lost in silence.
TEST_F(LanguageLock, TwoReadBacksAtOnceLoseNoTranslatorsWork) {
    testing::ScopedVariable wait("LOCALIZER_LOCK_WAIT", "120");
    const std::string written = Written();
    for (int round = 1; round <= 6; ++round) {
        const std::string main = "Haupt " + std::to_string(round), second = "Zweites " + std::to_string(round);
        const std::string mainFile = OneForm(written, "Main", "Main \\x7C \\x22window\\x22", main);
        const std::string secondFile = OneForm(written, "Second", "Second", second);
        Started first(Program("localizer-xchg") + " " + Project() + " -LDEU -R" + ShellQuote(mainFile) + " -Ayes");
        Started other(Program("localizer-xchg") + " " + Project() + " -LDEU -R" + ShellQuote(secondFile) + " -Ayes");
        const int firstStatus = first.Finish(), otherStatus = other.Finish();
        for (const auto& [status, output, form, expected] :
             {std::tuple{firstStatus, first.output, "Main", main}, std::tuple{otherStatus, other.output, "Second", second}}) {
            if (status == 0) {
                EXPECT_EQ(Caption(form), expected) << "round " << round << ": the change of a successful run is lost";
            } else {
                EXPECT_NE(output.find("The DEU translations of Trans.dpr are in use by "), std::string::npos) << output;
            }
        }
    }
    EXPECT_FALSE(std::filesystem::exists(File("DEU/Trans.lock"))) << "given back";
}

// The programs that save a language wait for it, then fail naming who has it; those that only
// read it go on.
TEST_F(LanguageLock, AHeldLanguageStopsTheSavingProgramsWithItsHolder) {
    testing::ScopedVariable wait("LOCALIZER_LOCK_WAIT", "0");
    const std::string mainFile = OneForm(Written(), "Main", "Main \\x7C \\x22window\\x22", "Haupt");
    const std::string saved = ReadFile(File("DEU/Main.t5f"));
    const std::string holder = "The DEU translations of Trans.dpr are in use by " + CurrentUserName() + " on " +
                               TLockFile::CurrentProcess().Host + " (process " + std::to_string(::getpid()) + ", " +
                               ExtractFileName(ProgramFileName()) + ").";
    const struct {
        std::string command;
        bool refused;
    } cases[] = {
        {Program("localizer-xchg") + " " + Project() + " -LDEU -R" + ShellQuote(mainFile) + " -Ayes", true},
        {Program("localizer-cli") + " " + Project() + " -LDEU -G", true},
        {Program("localizer-xchg") + " " + Project() + " -LDEU -W" + ShellQuote(File("copy.txt")), false},
    };
    {
        TLockFile translator(File("DEU/Trans.lock"), 0ms);
        for (const auto& test : cases) {
            std::string output;
            const int status = testing::RunCommand(test.command + " 2>&1", &output);
            EXPECT_EQ(status, test.refused ? 1 : 0) << test.command << "\n" << output;
            EXPECT_EQ(output.find("\n" + holder + "\n") != std::string::npos, test.refused) << output;
        }
        EXPECT_EQ(ReadFile(File("DEU/Main.t5f")), saved);
        EXPECT_FALSE(std::filesystem::exists(File("DEU/Main.DFM"))) << "nothing generated";
    }
    std::string output;
    EXPECT_EQ(testing::RunCommand(cases[0].command + " 2>&1", &output), 0) << output;
    EXPECT_EQ(Caption("Main"), "Haupt");
}

}  // namespace
}  // namespace localizer

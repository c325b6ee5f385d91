// Runs the built program as a user would and checks what it prints and its exit status.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

struct CliResult {
    int status;
    std::string output;
};

// Runs localizer-cli from the build tree with stderr joined to stdout, so error messages land in
// output too. It reads the pipe until fread returns 0. The status stays -1 when popen fails or
// when the child did not exit normally (WIFEXITED false, as after a signal).
CliResult RunCliProgram(const std::string& arguments) {
    std::string command = std::string(LOCALIZER_BINARY_DIR) + "/src/cli/localizer-cli " + arguments + " 2>&1";
    CliResult result{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// rfind(kBanner, 0) only matches at position 0, so these two lines must open the output, before
// the version line.
const char* const kBanner =
    "Vorlane Translator Command Line Generator\n"
    "Copyright (c) 2026 The localizer developers\n";

TEST(LocalizerCli, PrintsItsBannerFromItsOwnVersionResource) {
    testing::ScopedRegistry registry;
    CliResult result = RunCliProgram("");
    EXPECT_EQ(result.output.rfind(kBanner, 0), 0u) << result.output;
    EXPECT_NE(result.output.find("\nVersion 4.0.0.1\n\nNo project specified\n\nlocalizer-cli <filename>"),
              std::string::npos)
        << result.output;
}

// Exit status 2 marks usage errors (an unknown option, the unknown language XQZ) and 1 marks other
// errors such as a missing project. Usage errors are caught even when the project exists, and a
// missing project still prints the usage after its message. A valid project with a known language
// ends with 0.
TEST(LocalizerCli, ExitStatusTellsUsageErrorsFromOtherErrors) {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    testing::WriteFile(dir.File("App.dpr"), "program App;\n");
    testing::WriteFile(dir.File("App.drc"), "");
    EXPECT_EQ(RunCliProgram("-X").status, 2);
    EXPECT_EQ(RunCliProgram(dir.File("App.dpr") + " -LXQZ").status, 2);
    CliResult missing = RunCliProgram(dir.File("Missing.dpr") + " -LDEU");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("File " + dir.File("Missing.dpr") + " not found!\n\nlocalizer-cli"),
              std::string::npos)
        << missing.output;
    EXPECT_EQ(RunCliProgram(dir.File("App.dpr") + " -LDEU").status, 0);
}

}  // namespace
}  // namespace localizer

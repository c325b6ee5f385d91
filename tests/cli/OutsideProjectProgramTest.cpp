// The console programs name every file a project reaches outside its folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;

// Both console programs run on the same copied project and must print a block of lines naming each
// referenced file that lies outside the project folder.
TEST(OutsideProjectLines, TheGeneratorAndTheExchangeToolNameWhatLiesOutsideTheProject) {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    // The fixture tree is copied recursively into the temporary directory, so the absolute names
    // expected below point into that copy.
    fs::copy(LOCALIZER_SOURCE_DIR "/tests/model/data/outside", dir.Path(), fs::copy_options::recursive);
    const std::string project = testing::ShellQuote(dir.File("work/App/App.dpr"));
    // The five lines must appear as one unbroken block in exactly this order. Some names are
    // printed as absolute paths and two are kept in their relative backslash form, so a change in
    // how names are printed breaks the match.
    const std::string lines = "\noutside the project: " + dir.File("work/Shared/Shared.DFM") +
                              "\noutside the project: " + dir.File("x/Evil.DFM") +
                              "\noutside the project: ..\\Listed\\Listed.DFM"
                              "\noutside the project: ..\\..\\secret\\secret.res"
                              "\noutside the project: " + dir.File("work/App/../bin") + "\n";
    // The generator gets -G and the exchange tool gets -W. Standard error is merged into the
    // output, so lines written there are matched too.
    for (const std::string program : {"localizer-cli", "localizer-xchg"}) {
        std::string output;
        const int status = testing::RunCommand(
            std::string(LOCALIZER_BINARY_DIR) + "/src/cli/" + program + " " + project + " -LDEU " +
                (program == "localizer-cli" ? "-G" : "-W") + " 2>&1",
            &output);
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find(lines), std::string::npos) << program << "\n" << output;
    }
    // These checks run after both programs have finished.
    EXPECT_FALSE(fs::exists(dir.File("work/Shared/Shared.TMP"))) << "outside, only the tool's own files";
    EXPECT_TRUE(fs::exists(dir.File("work/Shared/DEU/Shared.DFM"))) << "the generated form goes beside the shared one";
}

}  // namespace
}  // namespace localizer

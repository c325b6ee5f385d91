/*
 * Tests TCGApplication, the command-line front end of the generator. It covers how arguments
 * become ProjectFileName, LanguageCode, Language, Generate and Compile, the one-line error given
 * for bad arguments, the usage and banner text, and the echo of busy hints. It also covers the
 * failures Main reports for a missing .drc, a missing listed form or a database that cannot be
 * opened. The CommandLine fixture writes a minimal project and an empty App.drc into a temporary
 * directory. Its Run turns any exception into its message on the same stream the application
 * writes to, so each test checks a single output string.
 */
#include "cli/TCGApplication.h"

#include <gtest/gtest.h>

#include <sstream>

#include "env/Busy.h"
#include "env/Application.h"
#include "restools/VersionInfoBuilder.h"
#include "memory/DatabaseLocation.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::ScopedRegistry;
using testing::TempDir;

// The expected usage text. The application below is built with "/opt/tools/localizer-cli", yet the
// text shows "localizer-cli", so only the base name of the program path is printed.
const char* const kUsage =
    "\n"
    "localizer-cli <filename> -L<language> [-G] [-C]\n"
    "\n"
    "filename: file name of the project to translate\n"
    "\n"
    "Options:\n"
    "  -L<language>: language to generate, e.g. -LDE for German\n"
    "  -G:           regenerate modules\n"
    "  -C:           compile localization library\n"
    "\n"
    "Example:\n"
    "  localizer-cli \\test\\myproj.dpr -LDE -G -C\n"
    "   Generate and compile the german module resources and\n"
    "   compile the localization library for project myproj.dpr\n";

class CommandLine : public ::testing::Test {
protected:
    // A three-line program file and an empty App.drc beside it are enough for Run to accept the
    // project.
    CommandLine() : project_(dir_.File("App.dpr")) {
        testing::WriteFile(project_, "program App;\nbegin\nend.\n");
        testing::WriteFile(dir_.File("App.drc"), "");
    }

    // Runs the application without a banner; returns the exit status.
    int Run(const std::vector<std::string>& arguments) {
        // The stream is cleared first so that each call's output is compared on its own. A thrown
        // message becomes one line, and the call returns -1.
        output_.str("");
        try {
            app_.Run(arguments);
            return 0;
        } catch (const std::exception& e) {
            output_ << e.what() << "\n";
            return -1;
        }
    }

    // Members are initialised in declaration order, so dir_ must come before project_, which the
    // constructor builds from it. output_ must also come before app_, which is handed output_ when
    // it is constructed.
    ScopedRegistry registry_;
    TempDir dir_;
    std::string project_;
    std::ostringstream output_;
    TCGApplication app_{output_, "/usr/bin/localizer-cli"};
};

// Options match by prefix in any case. "-lde" yields the code "de" in lower case, "-Gx" counts as
// -G and "-cOMPILE" counts as -C.
TEST_F(CommandLine, OptionsAreRecognisedByPrefixInAnyCase) {
    ASSERT_EQ(Run({project_, "-lde", "-Gx", "-cOMPILE"}), 0) << output_.str();
    EXPECT_EQ(app_.ProjectFileName(), project_);
    EXPECT_EQ(app_.LanguageCode(), "de");
    EXPECT_EQ(app_.Language(), 0x0007u);
    EXPECT_TRUE(app_.Generate());
    EXPECT_TRUE(app_.Compile());

    // The project name may stand between options. Of two -L options the later one decides, and
    // Generate is false because this run has no -G.
    ASSERT_EQ(Run({"-LDE", project_, "-LDEU"}), 0) << output_.str();
    EXPECT_EQ(app_.Language(), 0x0407u) << "a later -L replaces an earlier one";
    EXPECT_FALSE(app_.Generate()) << "fields are reset on every run";
}

// With the working directory set to dir_, the relative "App.dpr" resolves to project_. "Other.dpr"
// is ignored, even though no such file exists.
TEST_F(CommandLine, OnlyTheFirstFileNameCountsAndRelativeNamesBecomeAbsolute) {
    std::filesystem::current_path(dir_.Path());
    ASSERT_EQ(Run({"App.dpr", "Other.dpr", "-LDE"}), 0) << output_.str();
    EXPECT_EQ(app_.ProjectFileName(), project_);
}

// Each bad argument list yields exactly one message line, and order decides. {"-X", "-LXQZ"}
// reports the invalid option, but {"-LXQZ", "-X"} reports the unknown language. A missing project
// is named before a missing language: with no arguments at all the message is "No project
// specified".
TEST_F(CommandLine, ArgumentErrorsStopAtTheFirstOffendingArgument) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{project_, "-L"}, "No language specified"},
        {{project_}, "No language specified"},
        {{"-LDE"}, "No project specified"},
        {{}, "No project specified"},
        {{project_, "-LXQZ"}, "Unknown language"},
        {{project_, "-LDE", "-X"}, "Invalid compiler option"},
        {{"-X", "-LXQZ"}, "Invalid compiler option"},
        {{"-LXQZ", "-X"}, "Unknown language"},
        {{dir_.File("Missing.dpr"), "-LDE"}, nullptr},
    };
    for (const Case& c : cases) {
        Run(c.arguments);
        // A null message marks the missing-file case, whose text contains the path of that file.
        std::string expected = c.message ? std::string(c.message) + "\n"
                                         : "File " + dir_.File("Missing.dpr") + " not found!\n";
        EXPECT_EQ(output_.str(), expected) << (c.arguments.empty() ? "" : c.arguments.back());
    }
}

// The language is checked before the project file is looked for, so a missing file with a bad
// language reports only the language.
TEST_F(CommandLine, UnknownLanguageIsReportedBeforeTheProjectIsOpened) {
    Run({dir_.File("Missing.dpr"), "-LXQZ"});
    EXPECT_EQ(output_.str(), "Unknown language\n");
}

// notes.txt exists, so the refusal comes from its type and not from a missing file.
TEST_F(CommandLine, ProjectOfAnotherTypeIsRefused) {
    testing::WriteFile(dir_.File("notes.txt"), "x");
    Run({dir_.File("notes.txt"), "-LDE"});
    EXPECT_EQ(output_.str(), "Unknown Project Type!\n");
}

TEST(ShowUsage, PrintsTheUsageTextWithTheProgramName) {
    std::ostringstream output;
    TCGApplication app(output, "/opt/tools/localizer-cli");
    app.ShowUsage();
    EXPECT_EQ(output.str(), kUsage);
}

TEST(ShowBanner, PrintsDescriptionCopyrightAndVersion) {
    ScopedRegistry registry;
    VersionInfoContent content;
    content.fixed.fileVersionMS = 0x00040002;
    content.fixed.fileVersionLS = 0x00010017;
    content.translation = {0x0407, 1252};
    content.strings = {{"FileDescription", u"Generator"}, {"LegalCopyright", u"\u00A9 2026 \u00A9 X"}};
    std::ostringstream output;
    TCGApplication app(output, "localizer-cli");
    app.ShowBanner(BuildVersionInfo(content));
    EXPECT_EQ(output.str(), "Generator\n(c) 2026 (c) X\nVersion 4.2.1.23\n\n");

    content.strings = {{"FileDescription", u"Generator"}};
    output.str("");
    app.ShowBanner(BuildVersionInfo(content));
    EXPECT_EQ(output.str(), "Generator\n\nVersion 4.2.1.23\n\n") << "a missing string prints as an empty line";

    output.str("");
    // Empty version information prints only a single newline.
    app.ShowBanner({});
    EXPECT_EQ(output.str(), "\n");
}

}  // namespace
}  // namespace localizer

namespace localizer {
namespace {

// The hint is cleared first, so the first push is a change. The pushes give the hints G, W and W,
// and the second W is not printed again. The pops go back to W (no change), then to G (printed),
// then to the empty hint (not printed), which gives G, W, G.
TEST(ProgressText, EachNewNonEmptyHintIsPrintedOnceWhileTheApplicationLives) {
    TheApplication().SetHint("");
    std::ostringstream output;
    {
        TCGApplication app(output, "localizer-cli");
        PushBusy("Generating Translation...");
        PushBusy("Writing 'a.dfm'...");
        PushBusy("Writing 'a.dfm'...");
        PopBusy();
        PopBusy();
        PopBusy();
    }
    EXPECT_EQ(output.str(), "Generating Translation...\nWriting 'a.dfm'...\nGenerating Translation...\n");
    // After the application is destroyed, a new hint no longer reaches its stream. The hint is
    // reset afterwards so later tests start from an empty one.
    TheApplication().SetHint("after");
    EXPECT_EQ(output.str().find("after"), std::string::npos) << "unbound when the application is freed";
    TheApplication().SetHint("");
}

}  // namespace
}  // namespace localizer

namespace localizer {
namespace {

// Main returns Failure, and the message names App.DRC in that spelling, followed by a blank line
// and the usage text.
TEST(CommandLineStrictOpen, AMissingDrcOrListedModuleIsAnError) {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    testing::WriteFile(dir.File("App.dpr"), "program App;\nbegin\nend.\n");
    std::ostringstream output;
    TCGApplication app(output, "localizer-cli");
    EXPECT_EQ(app.Main({dir.File("App.dpr"), "-LDEU"}), TCGApplication::Failure);
    EXPECT_NE(output.str().find(dir.File("App.DRC") +
                                " does not exist! Please recompile the project in Delphi with detailed map files "
                                "enabled!\n\nlocalizer-cli <filename>"),
              std::string::npos)
        << output.str();

    // With an empty .drc present, the module Gone.pas listed in App.TRI leads to its form
    // Gone.DFM, which is reported as missing.
    testing::WriteFile(dir.File("App.drc"), "");
    testing::WriteFile(dir.File("App.TRI"), "[vorlane.Translator.Modules]\r\nModule0=C:\\Proj\\Gone.pas\r\n");
    output.str("");
    EXPECT_EQ(app.Main({dir.File("App.dpr"), "-LDEU"}), TCGApplication::Failure);
    EXPECT_NE(output.str().find("File C:\\Proj\\Gone.DFM not found!\n"), std::string::npos) << output.str();
}

}  // namespace
}  // namespace localizer

namespace localizer {
namespace {

// The database alias points at a directory that does not exist. The message from the store is
// printed first, then the usage text.
TEST(CommandLineDatabase, ADatabaseThatCannotBeOpenedIsReportedWithTheStoresMessage) {
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    WriteAlias(kDatabaseAlias, dir.File("no/such/directory"));
    std::ostringstream output;
    TCGApplication app(output, "localizer-cli");
    EXPECT_EQ(app.Main({dir.File("App.dpr"), "-LDEU"}), TCGApplication::Failure);
    EXPECT_NE(output.str().find("Cannot open database \"" + dir.File("no/such/directory")), std::string::npos)
        << output.str();
    EXPECT_NE(output.str().find("\n\nlocalizer-cli <filename>"), std::string::npos) << "followed by the usage text";
}

// Even with no arguments, Main leaves the default database directory in place.
TEST(CommandLineDatabase, AFreshMachineGetsItsDatabaseCreated) {
    testing::ScopedRegistry registry;
    std::ostringstream output;
    TCGApplication app(output, "localizer-cli");
    app.Main({});
    EXPECT_TRUE(std::filesystem::exists(DefaultDatabaseDirectory())) << output.str();
}

}  // namespace
}  // namespace localizer

// localizer-cli run on whole projects: every printed line, and what the library it builds holds,
// read with our own readers and with python3-pefile.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "LibraryContents.h"
#include "env/CodePage.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TCHValue.h"
#include "model/forms/TModuleHelper.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "tests/restools/PeerTools.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::WriteFile;

// Runs the localizer-cli program as a child process, either on a fresh copy of the demo project or
// on a module linked in the test, and checks both the lines it prints and the library it writes.
// RunCli joins stdout and stderr and splits the result into lines, and AfterBanner drops the four
// banner lines. The written library is read back with ReadLibraryContents and, where
// python3-pefile is installed, as raw resources that TableString and FindResource search. Each
// DemoProjectRun test works in its own temporary copy with a scoped registry. The constants are
// the Windows resource type numbers for string tables, RCDATA and version info.
constexpr unsigned kRtString = 6, kRtRcData = 10, kRtVersion = 16;

struct CliRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Adds 2>&1 to the command so error messages arrive among the other lines in the order the program
// wrote them. getline splits at each newline, and a final newline adds no empty last line. The
// arguments are put in the command exactly as given.
CliRun RunCli(const std::string& arguments) {
    CliRun run;
    std::string output;
    run.status = testing::RunCommand(std::string(LOCALIZER_BINARY_DIR) + "/src/cli/localizer-cli " + arguments + " 2>&1",
                                     &output);
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) run.lines.push_back(line);
    return run;
}

// The lines after the banner (description, copyright, version, empty line).
std::vector<std::string> AfterBanner(const CliRun& run) {
    // With fewer than four lines, every line is returned unchanged, so a run that failed early
    // still shows its message in the comparison.
    return run.lines.size() < 4 ? run.lines : std::vector<std::string>(run.lines.begin() + 4, run.lines.end());
}

// The string of an identifier from the string-table blocks that pefile read, as UTF-8.
std::string TableString(const std::vector<testing::PeResource>& resources, unsigned id) {
    for (const auto& resource : resources) {
        if (resource.type != std::to_string(kRtString) || resource.name != std::to_string(id / 16 + 1)) continue;
        size_t pos = 0;
        for (unsigned slot = 0; slot < 16 && pos + 2 <= resource.data.size(); ++slot) {
            // Builds the length from the low byte and the high byte (shifted by 8).
            const size_t count = static_cast<uint8_t>(resource.data[pos]) | static_cast<uint8_t>(resource.data[pos + 1]) << 8;
            std::u16string text;
            for (size_t i = 0; i < count; ++i)
                text += static_cast<char16_t>(static_cast<uint8_t>(resource.data[pos + 2 + 2 * i]) |
                                              static_cast<uint8_t>(resource.data[pos + 3 + 2 * i]) << 8);
            if (slot == id % 16) return testing::Utf8(text);
            // Moves past the length word and the slot's count code units, 2 bytes each, to reach
            // the next slot.
            pos += 2 + 2 * count;
        }
    }
    return "<missing>";
}

// pefile reports types and names as strings, so the type number is compared in decimal. Returns
// the first match, or nullptr when there is none. The pointer stays valid only while the vector
// lives.
const testing::PeResource* FindResource(const std::vector<testing::PeResource>& resources, unsigned type,
                                        const std::string& name) {
    for (const auto& resource : resources)
        if (resource.type == std::to_string(type) && resource.name == name) return &resource;
    return nullptr;
}

// True if any form with this class name has any caption with exactly this text. The caption's path
// is ignored.
bool HasCaption(const LibraryContents& library, const std::string& className, const std::string& caption) {
    for (const auto& form : library.Forms)
        if (form.ClassName == className)
            for (const auto& [path, text] : form.Captions)
                if (text == caption) return true;
    return false;
}

class DemoProjectRun : public ::testing::Test {
protected:
    // Copies the whole example tree, so the files the CLI writes (DEU/, ENG/) go into the copy.
    // The registry and the temporary directory already exist when this body runs.
    DemoProjectRun() {
        fs::copy(fs::path(LOCALIZER_SOURCE_DIR) / "examples/DemoApp", dir_.Path(), fs::copy_options::recursive);
    }
    std::string File(const std::string& name) const { return dir_.File(name); }

    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
};

// With -C, -LDEU and -G the output order is fixed: all form files are read first, then each form's
// translation files, then the project-wide ones. The string resource is written next, then each
// German form, and the project is linked last.
TEST_F(DemoProjectRun, GeneratesBeforeCompilingAndPrintsEveryStep) {
    const CliRun run = RunCli(File("DemoApp.dpr") + " -C -LDEU -G");
    ASSERT_EQ(run.status, 0) << ::testing::PrintToString(run.lines);
    ASSERT_GE(run.lines.size(), 4u);
    EXPECT_EQ(run.lines[0], "Vorlane Translator Command Line Generator");
    EXPECT_EQ(run.lines[3], "");
    std::vector<std::string> expected;
    // Form files are printed with their full paths in the copy, while translation files are
    // printed by bare name.
    for (const char* form : {"Main", "BaseDlg", "OrderDlg", "AboutDlg"})
        expected.push_back("Reading '" + File(form) + ".DFM'...");
    for (const char* form : {"Main", "BaseDlg", "OrderDlg", "AboutDlg"}) {
        expected.push_back(std::string("Reading Translation File ") + form + ".TRD...");
        expected.push_back(std::string("Reading Translation File ") + form + ".t5f...");
    }
    expected.insert(expected.end(), {"Reading Translation File DemoApp.TRS...", "Reading Translation File DemoApp.t5s...",
                                     "Reading Translation File Help.TRR...", "Reading Translation File DemoApp.TRD...",
                                     "Generating Translation...", "Writing Translation File DemoApp.StringRes.RES...",
                                     "Generating Translation..."});
    for (const char* form : {"Main", "BaseDlg", "OrderDlg", "AboutDlg"}) {
        expected.push_back("Writing '" + File("DEU/") + form + ".DFM'...");
        expected.push_back("Generating Translation...");
    }
    // The project file read for linking is the German copy written under DEU/.
    expected.insert(expected.end(), {"Parsing " + File("DEU/DemoApp.DPR") + "...", "Linking resources",
                                     "Writing " + File("DEU/DemoApp.DEU") + "...", "Done"});
    EXPECT_EQ(AfterBanner(run), expected);
}

// Each program run from a directory on a file named there answers as it does for the full name.
TEST_F(DemoProjectRun, EveryProgramTakesAFileByItsBareName) {
    const std::string programs = std::string(LOCALIZER_BINARY_DIR);
    const auto run = [&](const std::string& directory, const std::string& command) {
        std::string output;
        const int status = testing::RunCommand("cd " + testing::ShellQuote(directory) + " && " + programs + command + " 2>&1", &output);
        // The exit status goes in front of the output, so comparing two results also compares
        // their statuses.
        return std::to_string(status) + "\n" + output;
    };
    const std::string project = File("DemoApp.dpr"), library = File("DEU/DemoApp.DEU");
    const std::string built = run(dir_.Path(), "/src/cli/localizer-cli DemoApp.dpr -LDEU -G -C");
    // rfind(..., 0) == 0 means the result starts with "0\n", that is, status 0.
    EXPECT_EQ(built.rfind("0\n", 0), 0u) << built;
    EXPECT_NE(built.find("\nDone\n"), std::string::npos) << built;
    ASSERT_TRUE(fs::exists(library));

    // The program prints the name of the file it writes. To compare this output with the bare-name
    // run, the first "full_trx" (8 characters) is swapped for "bare_trx".
    std::string written = run("/", "/src/cli/localizer-xchg " + project + " -LDEU -W" + File("full_trx.txt"));
    written.replace(written.find("full_trx"), 8, "bare_trx");
    EXPECT_EQ(run(dir_.Path(), "/src/cli/localizer-xchg DemoApp.dpr -LDEU -Wbare_trx.txt"), written);
    EXPECT_EQ(ReadFile(File("bare_trx.txt")), ReadFile(File("full_trx.txt")));

    const std::string checked = run(dir_.Path(), "/src/cli/localizer-check DemoApp.dpr -LDEU --library=DEU/DemoApp.DEU");
    // The relative --library argument must give exactly the output of the absolute one, status
    // included.
    EXPECT_EQ(checked, run("/", "/src/cli/localizer-check " + project + " -LDEU --library=" + library));
    EXPECT_EQ(checked.find("not found"), std::string::npos) << checked;

    // The header names the library as it was given, so only the part from the "Resources:" line on
    // is compared with the full-path run.
    const std::string inspected = run(File("DEU"), "/tools/inspect/localizer-inspect DemoApp.DEU --expect-form TMAINFORM");
    const std::string full = run("/", "/tools/inspect/localizer-inspect " + library + " --expect-form TMAINFORM");
    EXPECT_EQ(inspected.rfind("0\nLibrary: DemoApp.DEU\n", 0), 0u) << inspected;
    EXPECT_EQ(inspected.substr(inspected.find("\nResources:")), full.substr(full.find("\nResources:")));
}

TEST_F(DemoProjectRun, TheLibraryHoldsTheGermanFormsStringsVersionAndCustomResources) {
    ASSERT_EQ(RunCli(File("DemoApp.dpr") + " -LDEU -G -C").status, 0);
    const std::string library = File("DEU/DemoApp.DEU");
    const LibraryContents contents = ReadLibraryContents(library);
    EXPECT_TRUE(HasCaption(contents, "TMainForm", "&Datei"));
    EXPECT_TRUE(HasCaption(contents, "TMainForm", "Bestellung"));
    EXPECT_TRUE(HasCaption(contents, "TOrderDialog", "&Kunde:"));
    EXPECT_TRUE(HasCaption(contents, "TAboutDialog", "Über Demo-Bestellungen"));
    // The separator caption "-" is protected and keeps its original text.
    EXPECT_TRUE(HasCaption(contents, "TMainForm", "-")) << "the protected separator keeps its original";
    EXPECT_FALSE(HasCaption(contents, "TMainForm", "&File"));

    // Skips only what is left. The caption checks above have already run.
    if (!testing::HavePefile()) GTEST_SKIP() << "needs python3-pefile";
    const auto resources = testing::PefileDump(library).resources;
    // 65535 and 65524 are both in block 4096 (slots 15 and 4), and 65519 is in block 4095, so at
    // least two blocks are read.
    EXPECT_EQ(TableString(resources, 65535), "Bestellung %d wurde nicht gefunden.");
    EXPECT_EQ(TableString(resources, 65524), "Es gibt ungespeicherte Änderungen.\r\nVor dem Beenden speichern?");
    EXPECT_EQ(TableString(resources, 65519), "Die Nutzung dieses Programms ist frei.\tKeine Gewährleistung.");

    const auto* version = FindResource(resources, kRtVersion, "1");
    ASSERT_NE(version, nullptr);
    // 0x0407 is the Windows language identifier for German (Germany).
    EXPECT_EQ(version->language, 0x0407u);
    // Takes the raw bytes of the 8-unit UTF-16 literal (16 bytes, in host byte order) to find the
    // version string-table key inside the resource data.
    const std::string german = std::string(reinterpret_cast<const char*>(u"040704E4"), 16);
    EXPECT_NE(version->data.find(german), std::string::npos) << "the string table of German, code page 1252";

    const auto* help = FindResource(resources, kRtRcData, "MAINHELP");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->language, 0x0407u) << "taken from the German replacement HelpDEU.res";
}

// ENG has no translation files, so the library must hold the untranslated forms and strings.
TEST_F(DemoProjectRun, ALanguageWithoutTranslationFilesGetsTheOriginals) {
    const CliRun run = RunCli(File("DemoApp.dpr") + " -LENG -G -C");
    ASSERT_EQ(run.status, 0) << ::testing::PrintToString(run.lines);
    const LibraryContents contents = ReadLibraryContents(File("ENG/DemoApp.ENG"));
    EXPECT_TRUE(HasCaption(contents, "TMainForm", "&File"));
    // at() throws if the string is missing, and that fails the test.
    EXPECT_EQ(contents.Strings.at(65535), "Order %d was not found.");
}

// Without -G or -C the run only reads, and nothing is written under DEU/.
TEST_F(DemoProjectRun, WithoutOptionsNothingIsWritten) {
    const CliRun run = RunCli(File("DemoApp.dpr") + " -LDEU");
    ASSERT_EQ(run.status, 0);
    EXPECT_FALSE(fs::exists(File("DEU/DemoApp.dpr")));
    EXPECT_FALSE(fs::exists(File("DEU/DemoApp.DEU")));
}

// Without the German replacement file, linking fails. The last line reports it, the status is 1,
// and no library is left behind.
TEST_F(DemoProjectRun, AFailedLinkIsReportedAndEndsWithStatusOne) {
    fs::remove(File("HelpDEU.res"));  // named by the German translation of the custom resource
    const CliRun run = RunCli(File("DemoApp.dpr") + " -LDEU -G -C");
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "Error creating library");
    EXPECT_FALSE(fs::exists(File("DEU/DemoApp.DEU")));
}

TEST_F(DemoProjectRun, ACustomResourceThatIsNoResourceFileIsNamedAndNoLibraryIsBuilt) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"short text", "Hilfe\r\n"},
        {"longer text", "Hilfe zu den Bestellungen: siehe Handbuch.\r\n"},
    };
    // Each case overwrites the same replacement file and runs the CLI again. SCOPED_TRACE labels
    // any failure with the case.
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        WriteFile(File("HelpDEU.res"), bytes);  // named by the German translation of the custom resource
        const CliRun run = RunCli(File("DemoApp.dpr") + " -LDEU -G -C");
        EXPECT_EQ(run.status, 1);
        const std::vector<std::string> lines = AfterBanner(run);
        ASSERT_GE(lines.size(), 2u);
        // The message naming the bad file is the line just before the final error line.
        EXPECT_EQ(lines[lines.size() - 2], "Error: Invalid resource file " + File("HelpDEU.res"));
        EXPECT_EQ(lines.back(), "Error creating library");
        EXPECT_FALSE(fs::exists(File("DEU/DemoApp.DEU")));
    }
}

// A compiled module opened as a project: its forms and string tables come back translated.
TEST(CompiledModuleRun, TranslatesTheModulesFormsAndStrings) {
    // Builds a DLL from a resource script with the string table and a binary form stream, so that
    // a compiled module can be opened as the project.
    if (!testing::HaveBinutils()) GTEST_SKIP() << "needs binutils-mingw-w64-i686";
    testing::ScopedRegistry registry;
    testing::TempDir dir;
    // The escape before each name matches its length (TForm1 6, Form1 5, Caption 7, Hello 5). The
    // literal is split wherever the next letter would continue the hex escape. The zero bytes are
    // appended one by one because the string built from the literal would stop at the first zero.
    WriteFile(dir.File("form.bin"), std::string("TPF0\x06TForm1\x05" "Form1\x07" "Caption\x06\x05Hello") + '\0' + '\0');
    // Strings 1 and 17 fall in different 16-string blocks (block 1 slot 1, block 2 slot 1).
    WriteFile(dir.File("app.rc"), "STRINGTABLE\nBEGIN\n  1, \"Hello\"\n  17, \"Goodbye\"\nEND\nTFORM1 RCDATA \"form.bin\"\n");
    testing::LinkResourceLibrary(dir.File("app.rc"), dir.File("App.dll"));
    {
        TProjectData project;
        project.Open(dir.File("App.dll"), true);
        TLanguageSession session(project);
        session.Open(0x0407, TLanguageAccess::laEdit, TModuleLoading::mlAll);
        TComponentHelper& root = *project.Modules().at(0).Module->Root;
        // Only the caption and string 17 get translations, and string 1 must keep its original.
        root.FindValue("Form1.Caption")->SetTranslation("Hallo");
        project.ResourceStrings.FindItem(17, "")->SetTranslation("Auf Wiedersehen");
        session.Save();
    }
    const CliRun run = RunCli(dir.File("App.dll") + " -LDEU -G -C");
    ASSERT_EQ(run.status, 0) << ::testing::PrintToString(run.lines);
    const std::vector<std::string> lines = AfterBanner(run);
    // The form is read from a .DFM that the run extracts next to the module, under a name built
    // from the resource name.
    EXPECT_EQ(lines.front(), "Reading '" + dir.File("~TFORM1.DFM") + "'...");
    EXPECT_EQ(lines.back(), "Done");

    const LibraryContents contents = ReadLibraryContents(dir.File("DEU/App.DEU"));
    EXPECT_TRUE(HasCaption(contents, "TForm1", "Hallo"));
    EXPECT_EQ(contents.Strings.at(1), "Hello");
    EXPECT_EQ(contents.Strings.at(17), "Auf Wiedersehen");
    // app.rc defines no version resource, so none may appear.
    EXPECT_FALSE(contents.Version.has_value()) << "the module has no version resource";
}

}  // namespace
}  // namespace localizer

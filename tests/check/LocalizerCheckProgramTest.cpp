// Runs the built check program as a build server would: exit status, text lines, the JSON and
// JUnit documents, and the comparison with libraries built by the generator and by binutils.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <chrono>
#include <filesystem>
#include <map>

#include "CheckFixture.h"
#include "model/forms/ObjectTextToResource.h"
#include "env/TStream.h"
#include "tests/restools/PeerTools.h"
#include "tests/support/RunCommand.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;

// The result of one run of the check program. Both streams are kept apart, so tests can tell the
// report on standard output from the notices on standard error.
struct ProgramRun {
    int status;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs the programs built in the build tree. Each test gets its own registry_ and dir_, made with
// the fixture and dropped after the test.
class LocalizerCheckProgram : public ::testing::Test {
protected:
    // Standard error goes through the shell into a file in the test folder and is read back,
    // because RunCommand fills only the standard output string. The arguments are pasted into the
    // shell command as given.
    ProgramRun Check(const std::string& arguments) {
        const std::string errFile = dir_.File("stderr.txt");
        ProgramRun run{-1, {}, {}};
        run.status = testing::RunCommand(
            std::string(LOCALIZER_BINARY_DIR) + "/src/cli/localizer-check " + arguments + " 2>" + errFile, &run.out);
        run.err = testing::ReadFile(errFile);
        return run;
    }

    // Builds the German library with the command-line generator and returns only its exit status;
    // its output is not captured.
    int BuildLibrary(const std::string& project) {
        return testing::RunCommand(std::string(LOCALIZER_BINARY_DIR) + "/src/cli/localizer-cli " + project +
                                   " -LDEU -G -C");
    }

    // Plain substring test; the callers surround a line with newlines to match it whole.
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
};

// Every argument error must print the banner first, then the message, a blank line and the usage.
// It must end with status 2, apart from status 1 for findings.
TEST_F(LocalizerCheckProgram, ArgumentErrorsShowTheUsageAndEndWithStatus2) {
    // -G, which the generator accepts in BuildLibrary, is rejected here as an unknown option.
    const std::pair<const char*, const char*> cases[] = {
        {"", "No project specified"},
        {"Shop.dpr", "No language specified"},
        {"Shop.dpr -LXQZ", "Unknown language"},
        {"Shop.dpr -LDEU --format xml", "Invalid report format xml (text, json or junit)"},
        {"Shop.dpr -LDEU --max-untranslated many", "Invalid number of untranslated items many"},
        {"Shop.dpr -LDEU --library", "Option --library needs a value"},
        {"Shop.dpr -LDEU -G", "Invalid option -G"},
    };
    for (const auto& [arguments, message] : cases) {
        const ProgramRun run = Check(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        // rfind from position 0 can only match at the start, so this checks that the banner comes
        // first.
        EXPECT_EQ(run.out.rfind("Vorlane Translator Check\nCopyright (c) 2026 The localizer developers\n", 0), 0u)
            << run.out;
        EXPECT_TRUE(Has(run.out, std::string("\n") + message + "\n\nlocalizer-check <filename> -L<language>"))
            << arguments << "\n" << run.out;
    }
}

// The faulty fixture yields findings in four modules, each printed as file(item): severity:
// message. The summary totals 6 errors and 4 warnings over the project.
TEST_F(LocalizerCheckProgram, FaultyProjectPrintsCompilerStyleLinesAndFails) {
    const std::string project = testing::ShopProject(dir_, true);
    const ProgramRun run = Check(project + " -LDEU");
    EXPECT_EQ(run.status, 1);
    const std::string directory = dir_.Path().string() + "/";
    // Only a sample of the lines is checked; the newlines around each one force a whole-line
    // match.
    for (const std::string& line : {
             directory + "Main.dfm(OptionsButton.Caption): error: Accelerator \"N\" of \"Optio&nen...\" is also used "
                         "by NameLabel.Caption (\"&Name:\")",
             directory + "Main.dfm: warning: 1 untranslated and 0 unclear items",
             directory + "Shop.drc(Main_SLoading): warning: The original ends with an ellipsis, the translation "
                         "does not",
             directory + "Shop.dpr(ReportForm): error: The form file " + directory +
                 "Report.DFM of unit Report does not exist: the project opens without the form ReportForm, and the "
                 "library lacks it",
             std::string("4 modules checked: 6 errors, 4 warnings"),
         })
        EXPECT_TRUE(Has(run.out, "\n" + line + "\n")) << line << "\n" << run.out;
}

// One untranslated item is a warning. The default status is 0, and --warnings-as-errors makes it
// 1. --max-untranslated allows that many untranslated items, so 1 passes and 0 fails. The option
// is accepted both with = and with a separate value.
TEST_F(LocalizerCheckProgram, WarningsFailOnlyWhenAsked) {
    const std::string project = testing::ShopProject(dir_, false);
    // The appended row comes after the clean StatusLabel row and overwrites it, leaving the item
    // untranslated with state 0.
    std::vector<testing::TranslationRow> rows = testing::CleanTranslations();
    rows.push_back({"Main.dfm", "StatusLabel.Caption", "Ready", 0});
    testing::WriteTranslations(project, rows);
    EXPECT_EQ(Check(project + " -LDEU").status, 0);
    EXPECT_EQ(Check(project + " -LDEU --warnings-as-errors").status, 1);
    EXPECT_EQ(Check(project + " -LDEU --max-untranslated=1").status, 0);
    EXPECT_EQ(Check(project + " -LDEU --max-untranslated 0").status, 1);
}

// In JSON mode standard output holds only the document, so it parses as a whole. The banner and
// the summary move to standard error.
TEST_F(LocalizerCheckProgram, JsonDocumentAloneGoesToStandardOutput) {
    const std::string project = testing::ShopProject(dir_, true);
    const ProgramRun run = Check(project + " -LDEU --format json");
    EXPECT_EQ(run.status, 1);
    const nlohmann::json document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document["project"], project);
    EXPECT_EQ(document["language"], "DEU");
    // No library was given or built in this test, and the field is null.
    EXPECT_TRUE(document["library"].is_null());
    EXPECT_EQ(document["errors"], 6);
    EXPECT_EQ(document["warnings"], 4);
    // Modules are keyed by file name only, because the document holds full paths.
    std::map<std::string, std::pair<int, int>> perModule;
    for (const auto& module : document["modules"])
        perModule[fs::path(module["file"].get<std::string>()).filename().string()] = {module["errors"], module["warnings"]};
    const std::map<std::string, std::pair<int, int>> expected = {
        {"Main.dfm", {2, 2}}, {"Options.dfm", {0, 1}}, {"Shop.drc", {3, 1}}, {"Shop.dpr", {1, 0}}};
    // The per-module counts add up to the totals: 2+0+3+1 = 6 errors and 2+1+1+0 = 4 warnings.
    EXPECT_EQ(perModule, expected);
    ASSERT_EQ(document["findings"].size(), 10u);
    // The first finding is the accelerator clash that the text report also shows, with the item
    // path separate from the file.
    const auto& finding = document["findings"][0];
    EXPECT_EQ(finding["file"], dir_.File("Main.dfm"));
    EXPECT_EQ(finding["item"], "OptionsButton.Caption");
    EXPECT_EQ(finding["severity"], "error");
    EXPECT_EQ(finding["check"], "accelerator");
    EXPECT_EQ(finding["message"], "Accelerator \"N\" of \"Optio&nen...\" is also used by NameLabel.Caption (\"&Name:\")");
    EXPECT_TRUE(Has(run.err, "Vorlane Translator Check\n")) << run.err;
    EXPECT_TRUE(Has(run.err, "\n4 modules checked: 6 errors, 4 warnings\n")) << run.err;
}

// JUnit output gives each module a test case and each error a failure; warnings go to the case's
// system-out. The suite's failures attribute counts failing cases: three of the four modules have
// errors (2, 3 and 1), so it is 3 while the failure elements number 6.
TEST_F(LocalizerCheckProgram, JUnitReportHasATestCasePerModuleAndAFailurePerError) {
    const std::string project = testing::ShopProject(dir_, true);
    const ProgramRun run = Check(project + " -LDEU --format junit");
    EXPECT_EQ(run.status, 1);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(run.out.c_str())) << run.out;
    const pugi::xml_node suites = document.child("testsuites");
    EXPECT_EQ(suites.attribute("tests").as_int(), 4);
    EXPECT_EQ(suites.attribute("failures").as_int(), 3);
    const pugi::xml_node suite = suites.child("testsuite");
    EXPECT_STREQ(suite.attribute("name").value(), "Shop (DEU)");
    EXPECT_EQ(suite.attribute("tests").as_int(), 4);
    EXPECT_EQ(suite.attribute("failures").as_int(), 3);
    EXPECT_EQ(suite.attribute("errors").as_int(), 0);
    std::map<std::string, int> failures;
    std::map<std::string, bool> hasOutput;
    for (const pugi::xml_node testCase : suite.children("testcase")) {
        EXPECT_STREQ(testCase.attribute("classname").value(), "Shop.DEU");
        const std::string name = fs::path(testCase.attribute("name").value()).filename().string();
        failures[name] = 0;
        for (const pugi::xml_node failure : testCase.children("failure")) {
            ++failures[name];
            EXPECT_FALSE(std::string(failure.attribute("type").value()).empty());
            // Each failure's text holds the compiler-style line, whose message part equals the
            // failure's message attribute.
            EXPECT_TRUE(Has(failure.text().get(), std::string(": error: ") + failure.attribute("message").value()));
        }
        // Only Shop.dpr has no warning, so it alone lacks system-out.
        hasOutput[name] = !testCase.child("system-out").empty();
    }
    const std::map<std::string, int> expected = {{"Main.dfm", 2}, {"Options.dfm", 0}, {"Shop.drc", 3}, {"Shop.dpr", 1}};
    EXPECT_EQ(failures, expected);
    const std::map<std::string, bool> withWarnings = {
        {"Main.dfm", true}, {"Options.dfm", true}, {"Shop.drc", true}, {"Shop.dpr", false}};
    EXPECT_EQ(hasOutput, withWarnings);
}

// A library built from the clean project passes first. Three changes are then written into the
// form, dated after the library. The check reports the age as a warning and each difference as an
// error: a changed class, a new property and a new component.
TEST_F(LocalizerCheckProgram, LibraryBuiltBeforeAFormChangedIsStale) {
    const std::string project = testing::ShopProject(dir_, false);
    ASSERT_EQ(BuildLibrary(project), 0);
    const std::string library = dir_.File("DEU/Shop.DEU");
    ASSERT_TRUE(fs::exists(library));
    const ProgramRun fresh = Check(project + " -LDEU");
    EXPECT_EQ(fresh.status, 0) << fresh.out;
    // When the library is found beside the project in DEU, it adds one to the module count: 5
    // here, against 4 in the tests without a library.
    EXPECT_TRUE(Has(fresh.out, "\nLibrary: " + library + "\n")) << fresh.out;
    EXPECT_TRUE(Has(fresh.out, "\n5 modules checked: 0 errors, 0 warnings\n")) << fresh.out;

    std::string form = testing::ReadFile(dir_.File("Main.dfm"));
    // Only the first occurrence is replaced. Each text must occur in the form, since find
    // returning npos would make replace throw.
    auto replace = [&form](const std::string& from, const std::string& to) { form.replace(form.find(from), from.size(), to); };
    replace("  object StatusLabel: TLabel\n", "  object StatusLabel: TStaticText\n");
    replace("    Caption = '&Open'\n", "    Caption = '&Open'\n    Hint = 'Opens an order'\n");
    replace("  object MainMenu1: TMainMenu\n", "  object ClearButton: TButton\n    Caption = '&Clear'\n  end\n"
                                                "  object MainMenu1: TMainMenu\n");
    testing::WriteFile(dir_.File("Main.dfm"), form);
    // Writing the file may leave its time close to the library's. Moving it 10 seconds past the
    // library's makes the age comparison certain.
    fs::last_write_time(dir_.File("Main.dfm"), fs::last_write_time(library) + std::chrono::seconds(10));

    const ProgramRun stale = Check(project + " -LDEU");
    EXPECT_EQ(stale.status, 1);
    const std::string main = dir_.File("Main.dfm");
    for (const std::string& line : {
             main + ": warning: The library " + library + " is older than this form",
             main + "(StatusLabel): error: Component StatusLabel is TStaticText in the form but TLabel in the library",
             main + "(OpenButton.Hint): error: The library's form lacks the property OpenButton.Hint",
             main + "(ClearButton): error: The library's form lacks the component ClearButton (TButton)",
         })
        EXPECT_TRUE(Has(stale.out, "\n" + line + "\n")) << line << "\n" << stale.out;
    // The three errors are the listed differences. Of the 2 warnings, only the age warning is
    // checked line by line.
    EXPECT_TRUE(Has(stale.out, "\n5 modules checked: 3 errors, 2 warnings\n")) << stale.out;
}

// The example project, built and then checked, has no errors. Any findings it does have must come
// from the completeness check.
TEST_F(LocalizerCheckProgram, DemoProjectAndItsLibraryPass) {
    fs::copy(LOCALIZER_SOURCE_DIR "/examples/DemoApp", dir_.Path(), fs::copy_options::recursive);
    const std::string project = dir_.File("DemoApp.dpr");
    ASSERT_EQ(BuildLibrary(project), 0);
    const ProgramRun run = Check(project + " -LDEU --format json");
    EXPECT_EQ(run.status, 0) << run.out;
    const nlohmann::json document = nlohmann::json::parse(run.out);
    EXPECT_EQ(document["library"], dir_.File("DEU/DemoApp.DEU"));
    EXPECT_EQ(document["errors"], 0);
    for (const auto& finding : document["findings"]) EXPECT_EQ(finding["check"], "completeness") << finding;
}

// Shared forms in sibling folders are no fault: the files outside the project are a notice that
// changes neither the report nor the exit status. The check saves nothing, so a language another
// program holds does not stop it.
TEST_F(LocalizerCheckProgram, FilesOutsideTheProjectAreANoticeBesideTheReport) {
    fs::copy(LOCALIZER_SOURCE_DIR "/tests/model/data/outside", dir_.Path(), fs::copy_options::recursive);
    const std::string project = dir_.File("work/App/App.dpr");
    fs::create_directories(dir_.File("work/App/DEU"));
    // The lock file is held with an exclusive flock across the whole Check call and released only
    // after it returns.
    testing::WriteFile(dir_.File("work/App/DEU/App.lock"), "user=someone\n");
    const int held = ::open(dir_.File("work/App/DEU/App.lock").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const ProgramRun run = Check(project + " -LDEU --format json");
    ::close(held);
    EXPECT_EQ(run.status, 0) << run.err;
    // Each outside path appears on standard error as written in the project. Absolute ones are
    // joined to the test folder, relative ones keep their backslashes, and .. is not resolved.
    EXPECT_TRUE(Has(run.err, "\noutside the project: " + dir_.File("work/Shared/Shared.DFM") +
                                 "\noutside the project: " + dir_.File("x/Evil.DFM") +
                                 "\noutside the project: ..\\Listed\\Listed.DFM"
                                 "\noutside the project: ..\\..\\secret\\secret.res"
                                 "\noutside the project: " + dir_.File("work/App/../bin") + "\n"))
        << run.err;
    EXPECT_FALSE(Has(run.out, "outside the project")) << "the document stays as it was";
    EXPECT_EQ(nlohmann::json::parse(run.out)["errors"], 0);
}

// A plain text file, half of a real library and a missing file each give an error finding and
// status 1. The message names the library and an error code.
TEST_F(LocalizerCheckProgram, UnreadableLibrariesAreFindingsNotCrashes) {
    const std::string project = testing::ShopProject(dir_, false);
    ASSERT_EQ(BuildLibrary(project), 0);
    const std::string built = testing::ReadFile(dir_.File("DEU/Shop.DEU"));
    testing::WriteFile(dir_.File("text.DEU"), "This is no library.\n");
    // Only the first half of a library the generator really built.
    testing::WriteFile(dir_.File("truncated.DEU"), built.substr(0, built.size() / 2));
    const std::pair<const char*, const char*> cases[] = {
        {"text.DEU", "text.DEU: error: "},
        {"truncated.DEU", "truncated.DEU: error: "},
        {"missing.DEU", "missing.DEU: error: "},
    };
    for (const auto& [file, line] : cases) {
        const ProgramRun run = Check(project + " -LDEU --library " + dir_.File(file));
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_TRUE(Has(run.out, "\n" + dir_.File(line))) << run.out;
        EXPECT_TRUE(Has(run.out, "is not a valid library (error ")) << run.out;
    }
}

// Skipped without binutils. A library linked from a script holding only the main form as RCDATA is
// checked for its forms alone. The single error is the missing OptionsForm, and the summary still
// reads "1 errors".
TEST_F(LocalizerCheckProgram, LibraryLinkedByBinutilsIsReadForItsFormsOnly) {
    if (!testing::HaveBinutils()) GTEST_SKIP() << "binutils-mingw-w64-i686 is not installed";
    const std::string project = testing::ShopProject(dir_, false);
    TStringStream text(testing::ReadFile(dir_.File("Main.dfm")));
    std::string binary;
    // The text form is converted to the binary form that a library stores, then linked under the
    // resource name TMAINFORM.
    ObjectTextToBinary(text, binary);
    testing::WriteFile(dir_.File("main.bin"), binary);
    testing::WriteFile(dir_.File("other.rc"), "TMAINFORM RCDATA \"main.bin\"\n");
    testing::LinkResourceLibrary(dir_.File("other.rc"), dir_.File("other.dll"));
    const ProgramRun run = Check(project + " -LDEU --library " + dir_.File("other.dll"));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Has(run.out, "\n" + dir_.File("Options.dfm") + "(OptionsForm): error: The library " +
                                 dir_.File("other.dll") + " lacks the form OptionsForm (resource TOPTIONSFORM)\n"))
        << run.out;
    EXPECT_TRUE(Has(run.out, "\n5 modules checked: 1 errors, 0 warnings\n")) << run.out;
}

}  // namespace
}  // namespace localizer

namespace localizer {
namespace {

// One control of each class whose translation fits and one whose translation does not.
class TruncationReport : public LocalizerCheckProgram {
protected:
    // Copies the truncation fixture and writes, for each control class, one German text that fits
    // and one that does not. The text bytes are in code page 1252.
    std::string FitProject() {
        fs::copy(LOCALIZER_SOURCE_DIR "/tests/check/data/Truncation", dir_.Path(), fs::copy_options::recursive);
        const std::string project = dir_.File("Fit.dpr");
        testing::WriteTranslations(project, {
            {"Controls.dfm", "LabelFits.Caption", "Name:", 1},
            {"Controls.dfm", "LabelCut.Caption", "Bezeichnung des Kunden", 1},
            {"Controls.dfm", "WrapLabelFits.Caption", "Zwei Zeilen Text", 1},
            {"Controls.dfm", "WrapLabelCut.Caption", "Dieser Text braucht mehr als zwei Zeilen", 1},
            {"Controls.dfm", "ButtonFits.Caption", "&\xDC" "bernehmen", 1},
            {"Controls.dfm", "ButtonCut.Caption", "\xDC" "bernehmen und &schlie\xDF" "en", 1},
            {"Controls.dfm", "BitButtonFits.Caption", "OK", 1},
            {"Controls.dfm", "BitButtonCut.Caption", "\xDC" "be&rnehmen", 1},
            {"Controls.dfm", "SpeedButtonFits.Caption", "Suchen", 1},
            {"Controls.dfm", "SpeedButtonCut.Caption", "Weitersuchen im Dokument", 1},
            {"Controls.dfm", "CheckBoxFits.Caption", "&Best\xE4tigen", 1},
            {"Controls.dfm", "CheckBoxCut.Caption", "&L\xF6schen immer best\xE4tigen lassen", 1},
            {"Controls.dfm", "RadioButtonFits.Caption", "&Aufw\xE4rts", 1},
            {"Controls.dfm", "RadioButtonCut.Caption", "Nur in der Auswahl suchen", 1},
            {"Controls.dfm", "GroupBoxFits.Caption", "Optionen", 1},
            {"Controls.dfm", "GroupBoxCut.Caption", "Erweiterte Einstellungen", 1},
            {"Controls.dfm", "PanelFits.Caption", "Bereit", 1},
            {"Controls.dfm", "PanelCut.Caption", "Verbindung wird hergestellt", 1},
            {"Controls.dfm", "RadioGroupFits.Items.Strings[0]", "Ja", 1},
            {"Controls.dfm", "RadioGroupCut.Items.Strings[0]", "Immer ohne Nachfrage speichern", 1},
            {"Controls.dfm", "ListBoxFits.Items.Strings[0]", "Deutsch", 1},
            {"Controls.dfm", "ListBoxCut.Items.Strings[0]", "Deutsch (Deutschland, Standard)", 1},
            {"Controls.dfm", "ComboBoxFits.Items.Strings[0]", "Klein", 1},
            {"Controls.dfm", "ComboBoxCut.Items.Strings[0]", "Sehr gro\xDF" "e Schrift mit Serifen", 1},
            {"Controls.dfm", "ListViewFits.Columns[0].Caption", "Name", 1},
            {"Controls.dfm", "ListViewCut.Columns[0].Caption", "Bestellnummer", 1},
            {"Controls.dfm", "Status.Panels[0].Text", "Bereit", 1},
            {"Controls.dfm", "Status.Panels[1].Text", "Verbindung wird hergestellt...", 1},
            {"Controls.dfm", "AutoLabel.Caption", "Ein sehr langer Text, der mit dem Label w\xE4" "chst", 1},
            {"Controls.dfm", "NameEdit.Text", "Ein Text, den man im Feld verschiebt", 1},
        });
        return project;
    }

    // Joins the findings with newlines, so a failed comparison prints one finding per line.
    static std::string Lines(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }

    // The truncation findings of the JSON report: item, severity and message.
    std::vector<std::string> Findings(const ProgramRun& run) {
        // Keeps only truncation findings, so findings of other checks do not enter the comparison.
        std::vector<std::string> findings;
        const nlohmann::json document = nlohmann::json::parse(run.out);
        for (const auto& finding : document["findings"])
            if (finding["check"] == "truncation")
                findings.push_back(finding["item"].get<std::string>() + ": " + finding["severity"].get<std::string>() +
                                   ": " + finding["message"].get<std::string>());
        return findings;
    }
};

// Each Cut control yields exactly one finding and each Fits control none. Labels and the three
// button classes are errors, the other classes warnings. AutoLabel, NameEdit and the first status
// panel give nothing despite long texts.
TEST_F(TruncationReport, ReportsEachTextThatDoesNotFitItsControl) {
    const std::string project = FitProject();
    const ProgramRun run = Check(project + " -LDEU --format json");
    // Standard error is shown on failure, because standard output holds only the JSON.
    EXPECT_EQ(run.status, 1) << run.err;
    // Widths of MS Sans Serif 8 pt as DrawTextW of Wine gives them (tools/textextent); spaces are
    // the controls' widths less their parts.
    const std::vector<std::string> expected = {
        "LabelCut.Caption: error: \"Bezeichnung des Kunden\" needs 122 px, the label has 60",
        "WrapLabelCut.Caption: error: \"Dieser Text braucht mehr als zwei Zeilen\" needs 4 lines (52 px high), the "
        "label has 26",
        "ButtonCut.Caption: error: \"\u00DCbernehmen und &schlie\u00DFen\" needs 130 px, the button has 69",
        "BitButtonCut.Caption: error: \"\u00DCbe&rnehmen\" needs 61 px, the button has 45",
        "SpeedButtonCut.Caption: error: \"Weitersuchen im Dokument\" needs 131 px, the button has 67",
        "CheckBoxCut.Caption: warning: \"&L\u00F6schen immer best\u00E4tigen lassen\" needs 156 px, the check box "
        "has 79",
        "RadioButtonCut.Caption: warning: \"Nur in der Auswahl suchen\" needs 127 px, the radio button has 79",
        "GroupBoxCut.Caption: warning: \"Erweiterte Einstellungen\" needs 113 px, the group box has 92",
        "PanelCut.Caption: warning: \"Verbindung wird hergestellt\" needs 127 px, the panel has 98",
        "RadioGroupCut.Items.Strings[0]: warning: \"Immer ohne Nachfrage speichern\" needs 157 px, the radio "
        "button has 92",
        "ListBoxCut.Items.Strings[0]: warning: \"Deutsch (Deutschland, Standard)\" needs 158 px, the list box has 94",
        "ComboBoxCut.Items.Strings[0]: warning: \"Sehr gro\u00DFe Schrift mit Serifen\" needs 137 px, the combo box "
        "has 94",
        "ListViewCut.Columns[0].Caption: warning: \"Bestellnummer\" needs 68 px, the column has 48",
        "Status.Panels[1].Text: warning: \"Verbindung wird hergestellt...\" needs 136 px, the status panel has 94",
    };
    const std::vector<std::string> found = Findings(run);
    EXPECT_EQ(found, expected) << Lines(found);

    // --no-truncation turns the check off entirely; with no other findings the status drops to 0.
    const ProgramRun off = Check(project + " -LDEU --format json --no-truncation");
    EXPECT_EQ(off.status, 0) << off.out << off.err;
    EXPECT_TRUE(Findings(off).empty());
}

// Rewrites the two button captions for language 0x0419 with bytes in code page 1251. The report
// gives them as Unicode in the JSON.
TEST_F(TruncationReport, MeasuresInTheCharacterSetOfTheLanguage) {
    const std::string project = FitProject();
    // Russian in code page 1251, drawn with the Cyrillic MS Sans Serif.
    testing::WriteTranslations(project,
                               {
                                   {"Controls.dfm", "ButtonFits.Caption", "&\xCF\xF0\xE8\xEC\xE5\xED\xE8\xF2\xFC", 1},
                                   {"Controls.dfm", "ButtonCut.Caption",
                                    "&\xCF\xF0\xE8\xEC\xE5\xED\xE8\xF2\xFC \xE8\xE7\xEC\xE5\xED\xE5\xED\xE8\xFF", 1},
                               },
                               0x0419);
    // Only the two button captions have Russian translations, so the status is not checked and
    // only truncation findings are compared. The cut button needs 116 px against its 69.
    const ProgramRun run = Check(project + " -LRUS --format json");
    const std::vector<std::string> expected = {
        "ButtonCut.Caption: error: \"&\u041F\u0440\u0438\u043C\u0435\u043D\u0438\u0442\u044C "
        "\u0438\u0437\u043C\u0435\u043D\u0435\u043D\u0438\u044F\" needs 116 px, the button has 69",
    };
    const std::vector<std::string> found = Findings(run);
    EXPECT_EQ(found, expected) << Lines(found);
}

}  // namespace
}  // namespace localizer

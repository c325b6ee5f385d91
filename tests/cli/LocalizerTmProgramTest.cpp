// Runs the built translation-memory tool and the exchange-file tool with XLIFF files as a user
// would: what they print, their exit status and the files they leave.
#include <gtest/gtest.h>

#include "tests/interchange/XmlLint.h"
#include "memory/TdatCommon.h"
#include "memory/TdatTranslationHistory.h"
#include "tests/model/exchange/ExchangeFileTestSupport.h"
#include "tests/support/RunCommand.h"

namespace localizer {
namespace {

using testing::ReadFile;
using testing::ShellQuote;
using testing::WriteFile;

struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs a program from the build's src/cli directory with stderr folded into stdout. The shell sees
// the arguments as given, so callers wrap paths in ShellQuote.
ProgramRun Program(const std::string& program, const std::string& arguments) {
    ProgramRun run;
    run.status = testing::RunCommand(std::string(LOCALIZER_BINARY_DIR) + "/src/cli/" + program + " " + arguments + " 2>&1",
                                     &run.output);
    return run;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test gets its own ScopedRegistry and TempDir, both released when the test ends. The tests
// fill the memory opened by a default TdatCommon and expect the program started afterwards to see
// those entries.
class LocalizerTm : public ::testing::Test {
protected:
    testing::ScopedRegistry registry_;
    testing::TempDir dir_;
};

// Every case is an argument error. Each must end with status 2, start with the tool's banner, and
// print its message followed by a blank line and the usage lines of copy, export and import.
TEST_F(LocalizerTm, ArgumentErrorsPrintTheUsageOfEveryCommandAndEndWithStatusTwo) {
    for (const auto& [arguments, message] : std::vector<std::pair<std::string, std::string>>{
             {"", "No command specified"},
             {"merge x.tmx", "Unknown command \"merge\""},
             {"export", "No TMX file specified"},
             {"import a.tmx b.tmx", "Only one file can be given"},
             {"export a.tmx -LXYZ", "Unknown language"},
             {"import a.tmx -S", "Invalid option"},
             {"copy only-one", "Give the database to copy from and the one to copy to"}}) {
        const ProgramRun run = Program("localizer-tm", arguments);
        EXPECT_EQ(run.status, 2) << arguments << run.output;
        EXPECT_EQ(run.output.rfind("Vorlane Translator Translation Memory Tool\n", 0), 0u) << run.output;
        EXPECT_TRUE(Contains(run.output, "\n" + message + "\n\nlocalizer-tm copy <from> <to>\nlocalizer-tm export <file>.tmx [-L<language>...] "
                                                          "[-S<language>]\nlocalizer-tm import <file>.tmx [-L<language>...]\n"))
            << run.output;
    }
}

TEST_F(LocalizerTm, CopyMovesTheWholeMemoryIntoAnotherDatabaseAndCanRunAgain) {
    std::string source;
    {
        TdatCommon common;
        source = common.DatabaseDirectory();
        TdatTranslationHistory memory(common);
        memory.AddTranslation("File", "Datei", 0x0407);
        memory.AddTranslation("File", "Fichier", 0x040C);
        memory.AddTranslation("Edit", "Bearbeiten", 0x0407);
    }
    const std::string target = dir_.File("team");
    // Worked counts: "File" and "Edit" are 2 source strings, and Datei, Fichier and Bearbeiten are
    // 3 translations. The first copy finds all of them new; the second run finds 0 new, so copying
    // again adds no duplicates.
    for (const char* added : {"Copied 2 source strings (2 new) and 3 translations (3 new)",
                              "Copied 2 source strings (0 new) and 3 translations (0 new)"}) {
        const ProgramRun run = Program("localizer-tm", "copy " + ShellQuote(source) + " " + ShellQuote(target));
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(Contains(run.output, std::string("\n") + added + "\n")) << run.output;
    }
    TdatCommon common(target);
    TdatTranslationHistory memory(common);
    std::vector<std::string> list;
    memory.GetTranslations("File", 0x040C, list);
    EXPECT_EQ(list, std::vector<std::string>{"Fichier"});
    // A source directory with no memory ends with status 1, not 2: it is not an argument error.
    const ProgramRun missing = Program("localizer-tm", "copy " + ShellQuote(dir_.File("none")) + " " + ShellQuote(target));
    EXPECT_EQ(missing.status, 1) << missing.output;
    EXPECT_TRUE(Contains(missing.output, "No translation memory in " + dir_.File("none"))) << missing.output;
}

// Export with -LDEU writes only the German side: 1 unit ("File") with 1 translation, and Fichier
// is left out. Import into an empty memory then reads that 1 unit and adds 1 translation.
TEST_F(LocalizerTm, ExportAndImportMoveTheMemoryThroughAValidTmxFile) {
    {
        TdatCommon common;
        TdatTranslationHistory memory(common);
        memory.AddTranslation("File", "Datei", 0x0407);
        memory.AddTranslation("File", "Fichier", 0x040C);
    }
    const std::string file = dir_.File("memory.tmx");
    const ProgramRun exported = Program("localizer-tm", "export " + ShellQuote(file) + " -LDEU");
    ASSERT_EQ(exported.status, 0) << exported.output;
    EXPECT_TRUE(Contains(exported.output, "\nTMX file: " + file + "\nTranslation units written: 1\nTranslations written: 1\n"))
        << exported.output;
    std::string messages;
    EXPECT_EQ(testing::ValidateTmx(file, &messages), 0) << messages;
    EXPECT_FALSE(Contains(ReadFile(file), "Fichier"));

    // A comment after the root element keeps the file well-formed, so import must still accept it.
    WriteFile(file, testing::ReadFile(file) + "<!-- end -->\n");
    // XDG_DATA_HOME is pointed at an unused directory so the import goes into a fresh memory. That
    // is why 0 translations are already present.
    testing::ScopedVariable elsewhere("XDG_DATA_HOME", dir_.File("other").c_str());
    const ProgramRun imported = Program("localizer-tm", "import " + ShellQuote(file));
    ASSERT_EQ(imported.status, 0) << imported.output;
    EXPECT_TRUE(Contains(imported.output, "\nTranslation units read: 1\nTranslations added: 1\n"
                                          "Translations already in the memory: 0\n"))
        << imported.output;

    // An unclosed root element makes the file not well-formed, and import fails with status 1.
    WriteFile(file, "<tmx version='1.4'>");
    const ProgramRun broken = Program("localizer-tm", "import " + ShellQuote(file));
    EXPECT_EQ(broken.status, 1) << broken.output;
    EXPECT_TRUE(Contains(broken.output, "\n" + file + " is not a well-formed XML file: ")) << broken.output;
}

// 0x0407 and 0x040C are the Windows language ids for German and French, matching -LDEU and -LFRA.
// The query differs from both stored sources by one word, and each scores 82%.
TEST_F(LocalizerTm, LookupPrintsTheFuzzyMatchesBestFirstAndEndsWithStatusOneWithoutAny) {
    {
        TdatCommon common;
        TdatTranslationHistory memory(common);
        memory.AddTranslation("Save the changes to %s?", "\xC4nderungen an %s speichern?", 0x0407);
        memory.AddTranslation("Save the changes to %s?", "Enregistrer les modifications de %s ?", 0x040C);
        memory.AddTranslation("Save all changes to %s?", "Alle \xC4nderungen an %s speichern?", 0x0407);
    }
    // In text format, each match prints as its score and source, with the translation indented on
    // the next line.
    const ProgramRun text = Program("localizer-tm", "lookup 'Save changes to %s?' -LDEU");
    EXPECT_EQ(text.status, 0) << text.output;
    EXPECT_TRUE(Contains(text.output, "\n82%  Save all changes to %s?\n      Alle \xC3\x84nderungen an %s speichern?\n"
                                      "82%  Save the changes to %s?\n      \xC3\x84nderungen an %s speichern?\n"))
        << text.output;
    ProgramRun one;
    // stderr goes to /dev/null so output holds only the JSON. Only "Save the changes to %s?" has a
    // French translation, and -n 1 caps the list at one match anyway.
    one.status = testing::RunCommand(std::string(LOCALIZER_BINARY_DIR) +
                                         "/src/cli/localizer-tm lookup 'Save changes to %s?' -LFRA -n 1 -m 80 --format json "
                                         "2>/dev/null",
                                     &one.output);
    EXPECT_EQ(one.status, 0) << one.output;
    EXPECT_EQ(one.output, "{\n  \"text\": \"Save changes to %s?\",\n  \"language\": \"FRA\",\n  \"minimum\": 80,\n"
                          "  \"matches\": [\n    {\n      \"score\": 82,\n      \"source\": \"Save the changes to %s?\",\n"
                          "      \"translations\": [\n        \"Enregistrer les modifications de %s ?\"\n      ]\n    }\n  ]\n}\n");
    // A minimum of 90 is above both 82% scores, so nothing matches and the status is 1.
    const ProgramRun none = Program("localizer-tm", "lookup 'Save changes to %s?' -LDEU -m 90");
    EXPECT_EQ(none.status, 1) << none.output;
    EXPECT_TRUE(Contains(none.output, "\nNo matches of 90% or more\n")) << none.output;
    // Bad or missing lookup arguments, including -m with no value, are argument errors with status
    // 2.
    for (const auto& [arguments, message] : std::vector<std::pair<std::string, std::string>>{
             {"lookup -LDEU", "No text to look up specified"},
             {"lookup text", "No language specified (-L<language>)"},
             {"lookup text -LDEU -n 0", "Invalid number of matches 0 (1 to 100)"},
             {"lookup text -LDEU -m 101", "Invalid minimum score 101 (0 to 100)"},
             {"lookup text -LDEU --format xml", "Invalid output format xml (text or json)"},
             {"lookup text -LDEU -m", "Invalid option"}}) {
        const ProgramRun run = Program("localizer-tm", arguments);
        EXPECT_EQ(run.status, 2) << arguments << run.output;
        EXPECT_TRUE(Contains(run.output, "\n" + message + "\n")) << run.output;
    }
}

class LocalizerXchgXliff : public testing::ExchangeProject {};

// A target name ending in .xlf makes -W write XLIFF, which must pass the schema check. For the
// untranslated "Hello" unit, the memory's "Hello!" is offered as an alt-trans proposal with
// quality 83. "Hello, world" is only 41% alike and is not offered.
TEST_F(LocalizerXchgXliff, TheXlfExtensionWritesAndReadsXliff) {
    const std::string project = ShellQuote(File("Trans.dpr"));
    const std::string xliff = File("DEU/Trans.xlf");
    // An untranslated unit carries the memory's fuzzy matches as proposals.
    {
        TdatCommon common;
        TdatTranslationHistory memory(common);
        memory.AddTranslation("Hello!", "Hallo!", 0x0407);
        memory.AddTranslation("Hello, world", "Hallo Welt", 0x0407);
    }
    const ProgramRun written = Program("localizer-xchg", project + " -LDEU -X -W" + ShellQuote(xliff));
    ASSERT_EQ(written.status, 0) << written.output;
    std::string messages;
    EXPECT_EQ(testing::ValidateXliff(xliff, &messages), 0) << messages;
    const std::string withProposals = ReadFile(xliff);
    // The proposal's source and target are searched from the alt-trans tag on; both must come
    // before its closing tag, source first.
    const size_t proposal = withProposals.find("<alt-trans match-quality=\"83\" origin=\"memory\">");
    ASSERT_NE(proposal, std::string::npos) << withProposals;
    EXPECT_LT(withProposals.find("<source>Hello!</source>", proposal), withProposals.find("<target>Hallo!</target>", proposal));
    EXPECT_LT(withProposals.find("<target>Hallo!</target>", proposal), withProposals.find("</alt-trans>", proposal));
    EXPECT_FALSE(Contains(withProposals, "Hallo Welt")) << "41 % alike";

    // The unit's source is changed from Hello to Hi and a translated target is added. Reading back
    // then sees a different original and asks about it; -Ayes answers All, and the string ends
    // translated as "Hallo".
    std::string text = ReadFile(xliff);
    const std::string source = "<source>Hello</source>";
    text.replace(text.find(source), source.size(), "<source>Hi</source><target state=\"translated\">Hallo</target>");
    WriteFile(xliff, text);
    const ProgramRun read = Program("localizer-xchg", project + " -LDEU -Ayes -R" + ShellQuote(xliff));
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_TRUE(Contains(read.output, "\nDifferent original Value\nProject: Hello\nExchange File: Hi\nAccept Translation?\n"
                                      "Answer: All\n"))
        << read.output;
    Open();
    EXPECT_EQ(String("Main_SHello").State(), tsTranslated);
    EXPECT_EQ(String("Main_SHello").EffectiveValue(), "Hallo");

    // -Q is refused for an XLIFF target as an argument error (status 2).
    const ProgramRun quoted = Program("localizer-xchg", project + " -LDEU -Q -W" + ShellQuote(xliff));
    EXPECT_EQ(quoted.status, 2) << quoted.output;
    EXPECT_TRUE(Contains(quoted.output, "\nOption -Q is not used with XLIFF files\n")) << quoted.output;
}

// A unit with a changed target that cannot be applied (its id names no item, or the answer
// refuses it) is counted in the summary and ends the run with status 1.
TEST_F(LocalizerXchgXliff, ASkippedChangeIsSummedUpAndEndsWithStatusOne) {
    // The plain write (no .xlf special case checked here) provides the XLIFF file to edit. Then
    // one known unit gets a target and one unit with an unknown id is added.
    const std::string project = ShellQuote(File("Trans.dpr"));
    const std::string xliff = File("DEU/Trans.xlf");
    ASSERT_EQ(Program("localizer-xchg", project + " -LDEU -W" + ShellQuote(xliff)).status, 0);
    std::string text = ReadFile(xliff);
    const std::string source = "<source>Hello</source>";
    // The Hello unit keeps its original source, so no question is asked; -Ano therefore still lets
    // it apply.
    text.replace(text.find(source), source.size(), source + "<target>Hallo</target>");
    const std::string unknown = "<trans-unit id='Main_SGone'><source>x</source><target>y</target></trans-unit>";
    // Replacing zero characters inserts the unknown unit just before </body>.
    text.replace(text.find("</body>"), 0, unknown);
    WriteFile(xliff, text);
    const ProgramRun read = Program("localizer-xchg", project + " -LDEU -Ano -R" + ShellQuote(xliff));
    // The one skipped unit makes the run end with status 1, even though the other change was
    // applied.
    EXPECT_EQ(read.status, 1) << read.output;
    EXPECT_TRUE(Contains(read.output, "\nUnits applied: 1\nUnits unchanged: 5\nUnits skipped because no item has their id: 1\n"))
        << read.output;
    Open();
    EXPECT_EQ(String("Main_SHello").EffectiveValue(), "Hallo") << "what could be applied was";
}

}  // namespace
}  // namespace localizer

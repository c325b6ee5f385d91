// Runs the built exchange-file tool as a user would and checks what it prints, its exit status
// and the translation files it leaves.
#include <gtest/gtest.h>

#include "tests/model/exchange/ExchangeFileTestSupport.h"
#include "tests/support/RunCommand.h"

namespace localizer {
namespace {

using testing::ReadFile;
using testing::WriteFile;

struct XchgRun {
    int status = -1;
    std::string output;
};

// Runs the built localizer-xchg with stderr folded into stdout, and keeps -1 as the status until
// RunCommand returns.
XchgRun RunXchg(const std::string& arguments) {
    XchgRun run;
    run.status =
        testing::RunCommand(std::string(LOCALIZER_BINARY_DIR) + "/src/cli/localizer-xchg " + arguments + " 2>&1", &run.output);
    return run;
}

// An ASSERT in a void helper returns only from this helper. The calling test keeps going with the
// text unchanged, with the failure already recorded.
void ReplaceInText(std::string& text, const std::string& from, const std::string& to) {
    const size_t pos = text.find(from);
    ASSERT_NE(pos, std::string::npos) << from;
    text.replace(pos, from.size(), to);
}

class LocalizerXchg : public testing::ExchangeProject {
protected:
    std::string Project() const { return testing::ShellQuote(File("Trans.dpr")); }
    // The name -W and -R use when no exchange file name is given.
    std::string ExchangeFile() const { return File("DEU/Trans_DEU_trx.txt"); }
    // Writes the default exchange file and gives its text.
    std::string Written() {
        const XchgRun run = RunXchg(Project() + " -LDEU -W");
        EXPECT_EQ(run.status, 0) << run.output;
        return ReadFile(ExchangeFile());
    }
};

// An item line holds the name, the original and the translation, separated by tabs and quoted.
// Here "|" and the double quotes appear as \x escapes; read back, "Haupt \x7C Fenster" becomes
// "Haupt | Fenster".
const std::string kCaptionLine = "MainForm.Caption\t\"Main \\x7C \\x22window\\x22\"\t\"Main \\x7C \\x22window\\x22\"";

// Only translations change and the originals stay the same, so no question comes up and -Ano never
// has to answer.
TEST_F(LocalizerXchg, AnEditedFileReadBackEndsUpInTheTranslationFilesOfFormsAndResourceStrings) {
    std::string text = Written();
    ReplaceInText(text, "Main_SHello\t\"Hello\"\t\"Hello\"", "Main_SHello\t\"Hello\"\t\"Hallo\"");
    ReplaceInText(text, kCaptionLine, "MainForm.Caption\t\"Main \\x7C \\x22window\\x22\"\t\"Haupt \\x7C Fenster\"");
    WriteFile(ExchangeFile(), text);

    const XchgRun read = RunXchg(Project() + " -LDEU -R -Ano");
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output.rfind("Vorlane Translator Exchange File Tool\n", 0), 0u) << read.output;
    EXPECT_NE(read.output.find("\nExchange file: " + ExchangeFile() + "\n"), std::string::npos) << read.output;
    EXPECT_EQ(read.output.find("Answer:"), std::string::npos) << "nothing was doubtful";

    Open();
    EXPECT_EQ(Value("MainForm.Caption").State, tsTranslated);
    EXPECT_EQ(Value("MainForm.Caption").Translation(), "Haupt | Fenster");
    EXPECT_EQ(String("Main_SHello").State(), tsTranslated);
    EXPECT_EQ(String("Main_SHello").EffectiveValue(), "Hallo");
}

// Both originals are changed, Hello to Hi and the caption to "Main", so two questions are due.
// Cancel answers the first and stops the read, leaving the caption untranslated. Yes answers All
// once, and both translations are applied without a second question.
TEST_F(LocalizerXchg, ThePolicyAnswersEveryQuestionAndTheLogShowsThem) {
    std::string text = Written();
    ReplaceInText(text, "Main_SHello\t\"Hello\"\t\"Hello\"", "Main_SHello\t\"Hi\"\t\"Hallo\"");
    ReplaceInText(text, kCaptionLine, "MainForm.Caption\t\"Main\"\t\"Haupt\"");
    WriteFile(ExchangeFile(), text);
    const std::string question = "\nDifferent original Value\nProject: Hello\nExchange File: Hi\nAccept Translation?\n";

    const XchgRun cancel = RunXchg(Project() + " -LDEU -R -Acancel");
    EXPECT_EQ(cancel.status, 0) << cancel.output;
    EXPECT_NE(cancel.output.find(question + "Answer: Cancel\n"), std::string::npos) << cancel.output;
    // The caption's question would show "Project: Main |". Its absence shows the read stopped at
    // the first question.
    EXPECT_EQ(cancel.output.find("Project: Main |"), std::string::npos) << "Cancel stops the read";
    Open();
    EXPECT_EQ(Value("MainForm.Caption").State, tsUntranslated);

    const XchgRun yes = RunXchg(Project() + " -LDEU -R -Ayes");
    EXPECT_EQ(yes.status, 0) << yes.output;
    EXPECT_NE(yes.output.find(question + "Answer: All\n"), std::string::npos) << yes.output;
    EXPECT_EQ(yes.output.find("Answer:"), yes.output.rfind("Answer:")) << "All asks no further questions";
    Open();
    EXPECT_EQ(Value("MainForm.Caption").Translation(), "Haupt");
    EXPECT_EQ(String("Main_SHello").EffectiveValue(), "Hallo");
}

// -PSN also writes numeric properties, so MainForm.Width appears. "10px" is not a number; the
// warning names the item and Main.DFM and is answered OK. The width keeps 300 and the run still
// ends with 0.
TEST_F(LocalizerXchg, ANumberThatIsNoneIsRefusedByThePolicyNamingTheFormAndTheItem) {
    const XchgRun write = RunXchg(Project() + " -LDEU -W -PSN");
    ASSERT_EQ(write.status, 0) << write.output;
    std::string text = ReadFile(ExchangeFile());
    ReplaceInText(text, "MainForm.Width\t\"300\"\t\"300\"", "MainForm.Width\t\"300\"\t\"10px\"");
    WriteFile(ExchangeFile(), text);

    const XchgRun read = RunXchg(Project() + " -LDEU -R -Ayes");
    EXPECT_EQ(read.status, 0) << read.output;
    EXPECT_NE(read.output.find("\nInvalid numeric value \"10px\" for MainForm.Width in Main.DFM\nAnswer: OK\n"),
              std::string::npos)
        << read.output;
    Open();
    EXPECT_EQ(Value("MainForm.Width").EffectiveValue(), "300");
}

// A TDBEdit with a DataField is added before the form's list box. The written file leaves
// DataField out but still carries the list box's items.
TEST_F(LocalizerXchg, ANewDatabaseLeavesTheNamesTheProgramLooksUpOutOfTheFile) {
    std::string form = testing::kExchangeForm;
    ReplaceInText(form, "  object Box: TListBox", "  object NameEdit: TDBEdit\r\n    DataField = 'Company'\r\n  end\r\n  object Box: TListBox");
    WriteFile(File("Main.dfm"), form);
    const std::string text = Written();
    EXPECT_EQ(text.find("DataField"), std::string::npos) << text;
    EXPECT_NE(text.find("Box.Items.Strings[0]"), std::string::npos) << text;
}

// Status 2 marks argument errors and 1 marks runtime errors. In every case the message is followed
// by a blank line and the usage text. -R with no exchange file written yet fails to open the
// default name.
TEST_F(LocalizerXchg, ErrorsArePrintedWithTheUsageTextAndTellArgumentErrorsByTheExitStatus) {
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"", 2, "No project specified"},
        {Project() + " -LDEU -W -R", 2, "-W and -R cannot be given together"},
        {Project() + " -LDEU -R -Amaybe", 2, "Invalid answer policy"},
        {Project() + " -LDEU -R -Ano", 1, "Cannot open file " + ExchangeFile()},
        {testing::ShellQuote(File("Gone.dpr")) + " -LDEU -W", 1, "File " + File("Gone.dpr") + " not found!"},
    };
    for (const Case& c : cases) {
        const XchgRun run = RunXchg(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("\n" + c.message + "\n\nlocalizer-xchg <filename> -L<language> -W"), std::string::npos)
            << run.output;
    }
}

}  // namespace
}  // namespace localizer

// The exchange-file tool in the process: its arguments, its usage text and the printed questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/PolicyQuestions.h"
#include "cli/TXchgApplication.h"
#include "tests/model/exchange/ExchangeFileTestSupport.h"

namespace localizer {
namespace {

// Runs TXchgApplication in the test process. One app_ serves every Run call of a test, so a later
// call shows which fields are reset.
class XchgArguments : public testing::ExchangeProject {
protected:
    // Runs without banner and database; returns the error message, empty on success.
    std::string Run(const std::vector<std::string>& arguments) {
        // Run reports errors by throwing. The message text becomes the result, and success gives
        // an empty string.
        try {
            app_.Run(arguments);
            return {};
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    std::ostringstream output_;
    // output_ is declared first so it is constructed before app_, which is handed it at
    // construction.
    TXchgApplication app_{output_, "/usr/bin/localizer-xchg"};
};

// Letters after a dash are matched in any case, and the value follows the letter directly. The
// expectations tie -pny to numeric and symbol classes, -n to IncludeOriginal off, -x to
// IncludeProtected on, -q to quoted encoding without C escapes, and -F' to forcing the apostrophe.
TEST_F(XchgArguments, WriteOptionsAreRecognisedByPrefixInAnyCase) {
    // Relative names are resolved against the current directory, so they compare equal to
    // File(...).
    std::filesystem::current_path(dir_.Path());
    const std::string error = Run({"-ldeu", "Trans.dpr", "-wout_trx.txt", "-pny", "-n", "-x", "-q", "-F'"});
    ASSERT_EQ(error, "");
    EXPECT_EQ(app_.ProjectFileName(), File("Trans.dpr"));
    EXPECT_EQ(app_.Language(), testing::kGerman);
    EXPECT_EQ(app_.Operation(), TXchgApplication::TOperation::opWrite);
    EXPECT_EQ(app_.ExchangeFileName(), File("out_trx.txt"));
    const TExchangeWriteOptions& options = app_.WriteOptions();
    EXPECT_EQ(options.PropertyClasses, kNumericProperties | kSymbolProperties);
    EXPECT_FALSE(options.IncludeOriginal);
    EXPECT_TRUE(options.IncludeProtected);
    EXPECT_FALSE(options.UseCEsc);
    EXPECT_EQ(options.Forced, CharSet{'\''});
    EXPECT_NE(testing::ReadFile(File("out_trx.txt")).find("Encoding=QUOTED\r\n"), std::string::npos);

    // A second and third Run on the same app_ show the reset: -R without a name leaves
    // ExchangeFileName empty for the default, and the property classes fall back to strings only.
    ASSERT_EQ(Run({File("Trans.dpr"), "-LDEU", "-W"}), "");
    ASSERT_EQ(Run({File("Trans.dpr"), "-LDEU", "-R", "-Acancel"}), "");
    EXPECT_EQ(app_.Operation(), TXchgApplication::TOperation::opRead);
    EXPECT_EQ(app_.ExchangeFileName(), "") << "the default name";
    EXPECT_EQ(app_.WriteOptions().PropertyClasses, kStringProperties) << "fields are reset on every run";
    EXPECT_EQ(app_.Policy(), TAnswerPolicy::apCancel);
}

// -u sets Utf8, and the file then starts with the UTF-8 byte order mark; without it the header
// comes first. -U with -R is refused because it only affects writing.
TEST_F(XchgArguments, UWritesUtf8WithAByteOrderMark) {
    std::filesystem::current_path(dir_.Path());
    ASSERT_EQ(Run({"Trans.dpr", "-LDEU", "-Wutf8_trx.txt", "-u"}), "");
    EXPECT_TRUE(app_.WriteOptions().Utf8);
    EXPECT_EQ(testing::ReadFile(File("utf8_trx.txt")).rfind("\xEF\xBB\xBF[EXCHANGE-FILE-HEADER]\r\n", 0), 0u);
    ASSERT_EQ(Run({"Trans.dpr", "-LDEU", "-Wplain_trx.txt"}), "");
    EXPECT_EQ(testing::ReadFile(File("plain_trx.txt")).rfind("[EXCHANGE-FILE-HEADER]\r\n", 0), 0u);
    EXPECT_NE(Run({"Trans.dpr", "-LDEU", "-R", "-Ayes", "-U"}), "") << "a writing option";
}

// Missing.dpr does not exist, yet each case reports its argument error, so arguments are checked
// before the project is looked for. With the arguments "-Z -LXQZ", the invalid option is reported
// rather than the unknown language. Only the valid arguments at the end reach the missing file.
TEST_F(XchgArguments, ArgumentErrorsStopBeforeTheProjectIsOpened) {
    const std::string project = File("Missing.dpr");
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{}, "No project specified"},
        {{project, "-L"}, "No language specified"},
        {{project, "-LXQZ", "-W"}, "Unknown language"},
        {{project, "-LDEU"}, "No exchange file operation specified (-W or -R)"},
        {{project, "-LDEU", "-Wa", "-Rb"}, "-W and -R cannot be given together"},
        {{project, "-LDEU", "-W", "-Z"}, "Invalid option"},
        {{"-Z", "-LXQZ"}, "Invalid option"},
        {{project, "-LDEU", "-W", "-P"}, "Invalid property classes"},
        {{project, "-LDEU", "-W", "-PSQ"}, "Invalid property classes"},
        {{project, "-LDEU", "-W", "-F\"x"}, "Invalid forced characters"},
        {{project, "-LDEU", "-R", "-Amaybe"}, "Invalid answer policy"},
        {{project, "-LDEU", "-R"}, "No answer policy specified"},
        {{project, "-LDEU", "-R", "-Ano", "-X", "-N"}, "Option -X is only used with -W"},
        {{project, "-LDEU", "-W", "-Ayes"}, "Option -A is only used with -R"},
        {{project, "-LDEU", "-W", "-T"}, "Option -T is only used with XLIFF files"},
        {{project, "-LDEU", "-R", "-Ano", "-T"}, "Option -T is only used with -W"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.arguments), c.message) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(Run({project, "-LDEU", "-W"}), "File " + project + " not found!");
}

// The usage starts with a newline and the -W and -R forms. Each option's description line begins
// with a newline and two spaces.
TEST(XchgUsage, NamesBothFormsAndEveryOption) {
    std::ostringstream output;
    TXchgApplication app(output, "/opt/tools/localizer-xchg");
    app.ShowUsage();
    const std::string usage = output.str();
    EXPECT_EQ(usage.rfind("\nlocalizer-xchg <filename> -L<language> -W[<exchange file>] [-P<classes>] [-N] [-X] [-Q] "
                          "[-F<chars>] [-U] [-T]\nlocalizer-xchg <filename> -L<language> -R[<exchange file>] -A<policy>\n\n",
                          0),
              0u)
        << usage;
    for (const char* option : {"-L", "-W", "-R", "-P", "-N", "-X", "-Q", "-F", "-U", "-T", "-A"})
        EXPECT_NE(usage.find(std::string("\n  ") + option), std::string::npos) << option;
}

// Paragraphs in a question are separated by "\r\r" and printed one per line, followed by the
// chosen answer. apYes answers the confirmation with All and the warning with OK; apNo answers No
// and OK; apCancel answers Cancel to both.
TEST(XchgPolicy, EachQuestionIsPrintedParagraphByParagraphWithTheAnswer) {
    const std::string confirmation = "Different original Value\r\rProject: a\r\rExchange File: b\r\rAccept Translation?";
    const std::string warning = "Module \"X.dfm\" not found in current project!";
    struct Case {
        TAnswerPolicy policy;
        TModalResult confirmed, warned;
        const char *confirmedName, *warnedName;
    };
    const Case cases[] = {
        {TAnswerPolicy::apYes, TModalResult::mrAll, TModalResult::mrOk, "All", "OK"},
        {TAnswerPolicy::apNo, TModalResult::mrNo, TModalResult::mrOk, "No", "OK"},
        {TAnswerPolicy::apCancel, TModalResult::mrCancel, TModalResult::mrCancel, "Cancel", "Cancel"},
    };
    for (const Case& c : cases) {
        std::ostringstream output;
        ConsoleOutput out(output);
        TPolicyQuestions questions(out, c.policy);
        EXPECT_EQ(questions.Confirmation(confirmation), c.confirmed);
        EXPECT_EQ(questions.Warning(warning), c.warned);
        EXPECT_EQ(output.str(), std::string("Different original Value\nProject: a\nExchange File: b\nAccept Translation?\n") +
                                    "Answer: " + c.confirmedName + "\n" + warning + "\nAnswer: " + c.warnedName + "\n");
    }
}

}  // namespace
}  // namespace localizer

/*
 * Tests the text that ExchangeFileText and WriteExchangeFile produce for the German language of
 * the ExchangeProject fixture. That text is a header, a comment block explaining the escapes, a
 * resource-string section and a form section. The fixture constructor opens the project and gives
 * it one translated caption, one protected list item and one translated resource string, so each
 * test sees translated, untranslated and protected items. Header, CommentBlock and the column
 * constants rebuild the expected text piece by piece. FormLines cuts out the item lines of the
 * form section, so cases can check just the items the options select. The last two tests cover
 * writing to disk: the default file name, the busy hint and a file that cannot be created.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/model/exchange/ExchangeFileTestSupport.h"
#include "env/Application.h"
#include "model/exchange/ExchangeFileWriter.h"

namespace localizer {
namespace {

using testing::ExchangeProject;
using testing::kGerman;

// A rule of two slashes and 69 asterisks, 71 characters in all, that opens and closes the comment
// block.
const std::string kRule = "//" + std::string(69, '*');

std::string JoinedLines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The header lines as written for German: the encoding named by the option, CommentColumn=4, the
// language id and abbreviation, then a blank line.
std::string Header(const char* encoding) {
    return JoinedLines({"[EXCHANGE-FILE-HEADER]", "Version=4.03", std::string("Encoding=") + encoding, "CommentColumn=4",
                  "LangID=$0407", "LangAbbr=DEU", ""});
}

// The escape legend is fixed; forcedLines are the lines the writer adds for forced characters,
// placed between the legend and the closing note.
std::string CommentBlock(std::initializer_list<std::string> forcedLines) {
    std::string text = JoinedLines({kRule,
                              "// NOTE:",
                              "// The following symbols represent control-characters and special",
                              "// symbols:",
                              "// \\\\    represents a single backslash",
                              "// \\r    represents a CR",
                              "// \\t    represents a horizontal tab",
                              "// \\x##  represents the character of the given hexadecimal",
                              "//       value (e.g. \\x41 represents the chracter A)",
                              "// \\###  represents the character of the given decimal",
                              "//       value (e.g. \\065 represents the chracter A)",
                              "// \\o### represents the character of the given octal value",
                              "//       (e.g. \\o101 represents the chracter A)"});
    text += JoinedLines(forcedLines);
    return text + JoinedLines({"//", "// Please use the same format if you use these characters", kRule, ""});
}

// The language name is cut before "(": "German (Germany)" gives "German ".
const std::string kStringColumns = "// String Name\tOrignal Value\tTranslation (German )\tComment";
const std::string kPropertyColumns = "// Property Name\tOrignal Value\tTranslation (German )\tComment";

class ExchangeFileWriterTest : public ExchangeProject {
protected:
    ExchangeFileWriterTest() {
        Open();
        Value("MainForm.Caption").SetTranslation("Haupt | \"Fenster\"");
        Value("Box.Items.Strings[1]").SetState(tsProtected);
        String("Main_SHello").SetTranslation("Hallo");
    }

    // The whole file text built in memory, the same text WriteExchangeFile puts on disk, as the
    // busy-operation test checks.
    std::string Text(const TExchangeWriteOptions& options) { return ExchangeFileText(project_, kGerman, options); }
    // The lines of the form section without its section and column lines.
    std::vector<std::string> FormLines(const TExchangeWriteOptions& options) {
        const std::string text = Text(options);
        std::vector<std::string> lines;
        // Skips the column line and its CRLF. The loop then collects lines until find returns
        // start itself, at the empty line ending the section, so the text must hold one form
        // section followed by a blank line.
        size_t start = text.find(kPropertyColumns) + kPropertyColumns.size() + 2;
        for (size_t end; (end = text.find("\r\n", start)) != start; start = end + 2) lines.push_back(text.substr(start, end - start));
        return lines;
    }
};

TEST_F(ExchangeFileWriterTest, DefaultOptionsWriteCEscStringPropertiesWithOriginalsAndWithoutProtectedItems) {
    // Under default options, Main_SBye comes first because strings are sorted by name, and being
    // untranslated it repeats its original. Width and Align are not string properties and
    // Box.Items.Strings[1] is protected, so they are left out. The tab is written \x09 and CR LF
    // as \r\n.
    const std::string expected =
        Header("CESC") +
        CommentBlock({"// \\x22  represents double quotes", "// \\x7c represents a vertical line"}) +
        JoinedLines({"[RESOURCE-STRINGS]", kStringColumns,
               "Main_SBye\t\"Bye\\r\\n\"\t\"Bye\\r\\n\"\t// Res-String",
               "Main_SHello\t\"Hello\"\t\"Hallo\"\t// Res-String",
               "",
               "[Main.DFM]", kPropertyColumns,
               "MainForm.Caption\t\"Main \\x7C \\x22window\\x22\"\t\"Haupt \\x7C \\x22Fenster\\x22\"\t// Str",
               "MainForm.Hint\t\"Tab\\x09and\\r\\nbreak\"\t\"Tab\\x09and\\r\\nbreak\"\t// Str",
               "Box.Items.Strings[0]\t\"One\"\t\"One\"\t// Str",
               ""});
    EXPECT_EQ(Text({}), expected);
}

TEST_F(ExchangeFileWriterTest, QuotedWithoutOriginalsWritesNotAvailableAndNoForcedCharacters) {
    // Protecting Main_SBye shows that IncludeProtected brings back protected resource strings too.
    String("Main_SBye").SetState(tsProtected);
    TExchangeWriteOptions options;
    options.UseCEsc = false;
    options.IncludeOriginal = false;
    options.IncludeProtected = true;
    options.PropertyClasses = kStringProperties | kNumericProperties | kSymbolProperties;
    // The quoted encoding forces no characters, so the comment block gains no lines. Control
    // characters and double quotes go outside the quotes as #nn, and numeric and symbol properties
    // are written as quoted text marked Num and Sym.
    const std::string expected =
        Header("QUOTED") + CommentBlock({}) +
        JoinedLines({"[RESOURCE-STRINGS]", kStringColumns,
               "Main_SBye\tN/A\t\"Bye\"#13#10\t// Res-String",
               "Main_SHello\tN/A\t\"Hallo\"\t// Res-String",
               "",
               "[Main.DFM]", kPropertyColumns,
               "MainForm.Caption\tN/A\t\"Haupt | \"#34\"Fenster\"#34\t// Str",
               "MainForm.Hint\tN/A\t\"Tab\"#9\"and\"#13#10\"break\"\t// Str",
               "MainForm.Width\tN/A\t\"300\"\t// Num",
               "MainForm.Align\tN/A\t\"alClient\"\t// Sym",
               "Box.Items.Strings[0]\tN/A\t\"One\"\t// Str",
               "Box.Items.Strings[1]\tN/A\t\"Two\"\t// Str",
               ""});
    EXPECT_EQ(Text(options), expected);
}

TEST_F(ExchangeFileWriterTest, PropertyClassesAndProtectionSelectTheFormItems) {
    struct Case {
        unsigned classes;
        bool includeProtected;
        std::vector<std::string> comments;
    };
    // Without protected items there are three string items (Caption, Hint, Box.Items.Strings[0]),
    // and four with Box.Items.Strings[1]. Width is the only numeric and Align the only symbol
    // property, and selecting no class yields no line.
    const Case cases[] = {
        {kStringProperties, false, {"Str", "Str", "Str"}},
        {kStringProperties, true, {"Str", "Str", "Str", "Str"}},
        {kNumericProperties, false, {"Num"}},
        {kSymbolProperties, false, {"Sym"}},
        {kNumericProperties | kSymbolProperties, false, {"Num", "Sym"}},
        {0, true, {}},
    };
    for (const Case& c : cases) {
        TExchangeWriteOptions options;
        options.PropertyClasses = c.classes;
        options.IncludeProtected = c.includeProtected;
        std::vector<std::string> comments;
        // The comment column is the text after the last "// " on each line.
        for (const std::string& line : FormLines(options)) comments.push_back(line.substr(line.rfind("// ") + 3));
        EXPECT_EQ(comments, c.comments) << c.classes << " " << c.includeProtected;
    }
}

TEST_F(ExchangeFileWriterTest, HiddenPropertiesAreLeftOut) {
    TExchangeWriteOptions options;
    options.PropertyClasses = kStringProperties | kNumericProperties;
    // IsHidden is asked for each item path, and a hidden item is skipped even though its class is
    // selected.
    options.IsHidden = [](const std::string& path) { return path.starts_with("Box.Items") || path == "MainForm.Width"; };
    std::vector<std::string> paths;
    for (const std::string& line : FormLines(options)) paths.push_back(line.substr(0, line.find('\t')));
    EXPECT_EQ(paths, (std::vector<std::string>{"MainForm.Caption", "MainForm.Hint"}));
}

TEST_F(ExchangeFileWriterTest, EachForcedCharacterIsEscapedAndExplainedInTheCommentBlock) {
    Value("MainForm.Caption").SetTranslation("it's | \"x\"");
    struct Case {
        CharSet forced;
        std::initializer_list<std::string> commentLines;
        const char* translation;
    };
    // With nothing forced, the apostrophe and bar stay literal and quotes become \". Forcing a
    // character switches it to a hex escape and adds its legend line, in the order single quotes,
    // double quotes, vertical line.
    const Case cases[] = {
        {{}, {}, "\"it's | \\\"x\\\"\""},
        {{'\''}, {"// \\x27  represents single quotes"}, "\"it\\x27s | \\\"x\\\"\""},
        {{'|', '\'', '"'},
         {"// \\x27  represents single quotes", "// \\x22  represents double quotes", "// \\x7c represents a vertical line"},
         "\"it\\x27s \\x7C \\x22x\\x22\""},
    };
    for (const Case& c : cases) {
        TExchangeWriteOptions options;
        options.Forced = c.forced;
        EXPECT_NE(Text(options).find(CommentBlock(c.commentLines)), std::string::npos) << c.translation;
        const std::string caption = FormLines(options).at(0);
        // The translation is the field between the second tab and the last tab, before the
        // comment.
        const size_t start = caption.find('\t', caption.find('\t') + 1) + 1;
        EXPECT_EQ(caption.substr(start, caption.rfind('\t') - start), c.translation);
    }
}

TEST_F(ExchangeFileWriterTest, TheFileGoesIntoTheLanguageDirectoryUnderItsDefaultNameAsABusyOperation) {
    const std::string fileName = DefaultExchangeFileName(project_, kGerman);
    // The default name joins the project name and the language abbreviation inside the language's
    // directory.
    EXPECT_EQ(fileName, File("DEU/Trans_DEU_trx.txt"));
    std::vector<std::string> hints;
    // Records the busy hint: "..." while writing, then an empty hint afterwards.
    TheApplication().OnHint = [&](const std::string& hint) { hints.push_back(hint); };
    WriteExchangeFile(project_, fileName, kGerman, {});
    // Cleared so the capturing lambda, which refers to the local vector, is not called after this
    // test.
    TheApplication().OnHint = nullptr;
    EXPECT_EQ(testing::ReadFile(fileName), Text({}));
    EXPECT_EQ(hints, (std::vector<std::string>{"...", ""}));
    // Only the exchange file itself remains in DEU.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File("DEU")), {}), 1) << "no temporary file is left";
}

TEST_F(ExchangeFileWriterTest, AFileThatCannotBeReplacedIsAnErrorAndTheBusyTextIsRestored) {
    // A directory standing at the target path makes the file impossible to create.
    std::filesystem::create_directories(File("DEU/Trans_DEU_trx.txt"));
    try {
        WriteExchangeFile(project_, File("DEU/Trans_DEU_trx.txt"), kGerman, {});
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot create file " + File("DEU/Trans_DEU_trx.txt"));
    }
    // The busy hint is reset even though the write failed.
    EXPECT_EQ(TheApplication().Hint(), "");
}

}  // namespace
}  // namespace localizer

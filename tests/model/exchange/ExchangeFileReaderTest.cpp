/*
 * Tests how an exchange file is read back into an open project. Each test builds the small project
 * on disk through ExchangeProject and opens it with the German session in edit mode. It then reads
 * text written either by WriteExchangeFile or by hand, and checks translations, states, the
 * questions asked and what was saved. Read writes the text to exchange_trx.txt and hands it to
 * ReadExchangeFile with a ScriptedQuestions, whose answers must cover every warning or
 * confirmation the read raises. Snapshot lists every form item and resource string, so comparing
 * it before and after a read shows whether anything changed. OpenFresh deletes the DEU directory
 * first, so files saved by an earlier case in the same test cannot leak into the next.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/model/exchange/ExchangeFileTestSupport.h"
#include "model/exchange/ExchangeFileReader.h"
#include "model/exchange/ExchangeFileWriter.h"
#include "env/TranslatorRegistry.h"

namespace localizer {
namespace {

using testing::ExchangeProject;
using testing::kGerman;
using testing::ScriptedQuestions;
using enum TModalResult;

// Builds the smallest accepted header (version 4.03 and the given encoding), a blank line, then
// each given line ending in CRLF, as the writer lays files out.
std::string ExchangeText(const std::string& encoding, std::initializer_list<std::string> lines) {
    std::string text = "[EXCHANGE-FILE-HEADER]\r\nVersion=4.03\r\nEncoding=" + encoding + "\r\n\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

class ExchangeFileReaderTest : public ExchangeProject {
protected:
    // Edit access lets the session save the form files a read produces; the support fixture's
    // default is laRead.
    ExchangeFileReaderTest() { access_ = TLanguageAccess::laEdit; }
    // Every form item's path, state and translation, and every string's name and effective value.
    std::vector<std::string> Snapshot() {
        std::vector<std::string> snapshot, paths;
        // Only module 0 is walked, since the fixture's project has the single form Main.
        TComponentHelper& root = *project_.Modules().at(0).Module->Root;
        root.ItemPaths(paths);
        for (const std::string& path : paths)
            snapshot.push_back(path + " " + std::to_string(Value(path).State) + " " + Value(path).Translation());
        for (size_t i = 0; i < project_.ResourceStrings.Count(); ++i)
            snapshot.push_back(project_.ResourceStrings.Item(i).Name() + " " +
                               project_.ResourceStrings.Item(i).EffectiveValue());
        return snapshot;
    }
    // Opens the project with no translation files of the language.
    void OpenFresh() {
        std::filesystem::remove_all(File("DEU"));
        Open();
    }
    void Read(const std::string& text, ScriptedQuestions& questions) {
        testing::WriteFile(File("exchange_trx.txt"), text);
        ReadExchangeFile(session_, File("exchange_trx.txt"), questions);
    }
};

// Two writes, CESC with originals (the defaults) and quoted without originals; both must read back
// without a single question.
TEST_F(ExchangeFileReaderTest, ARoundTripRestoresEveryTranslationAndAsksNothing) {
    TExchangeWriteOptions quoted;
    quoted.UseCEsc = false;
    quoted.IncludeOriginal = false;
    for (const TExchangeWriteOptions& options : {TExchangeWriteOptions{}, quoted}) {
        OpenFresh();
        // Quotes, the vertical line, a tab and CR LF exercise the escapes of each encoding.
        Value("MainForm.Caption").SetTranslation("Haupt | \"Fenster\"");
        Value("MainForm.Hint").SetTranslation("Tab\tund\r\nUmbruch");
        Value("Box.Items.Strings[0]").SetTranslation("Eins");
        Value("Box.Items.Strings[0]").SetState(tsUnclear);
        String("Main_SHello").SetTranslation("Hallo");
        WriteExchangeFile(project_, File("round_trx.txt"), kGerman, options);
        const std::vector<std::string> written = Snapshot();

        // Only three values are altered, so the read must restore them, while the unclear item it
        // leaves untouched keeps its state.
        Value("MainForm.Caption").SetTranslation("changed");
        Value("MainForm.Hint").SetTranslation("changed");
        String("Main_SHello").SetTranslation("changed");
        // No answers are scripted, so any question fails the test.
        ScriptedQuestions none;
        ReadExchangeFile(session_, File("round_trx.txt"), none);
        EXPECT_EQ(Snapshot(), written) << options.UseCEsc;
        EXPECT_EQ(Value("Box.Items.Strings[0]").State, tsUnclear) << "an unchanged translation keeps its state";
        EXPECT_EQ(String("Main_SBye").State(), tsUntranslated) << "an unchanged resource string keeps its state too";
        EXPECT_EQ(String("Main_SHello").State(), tsTranslated);
    }
    // The last loop pass wrote the quoted form, where a double quote goes outside the quotes as
    // #34 and the vertical line stays literal.
    EXPECT_NE(testing::ReadFile(File("round_trx.txt")).find("\"Haupt | \"#34\"Fenster\"#34"), std::string::npos);
}

TEST_F(ExchangeFileReaderTest, AVerticalLineWrittenAsHexadecimalEscapeReadsBack) {
    Open();
    WriteExchangeFile(project_, File("bar_trx.txt"), kGerman, {});
    // The default writer hex-escapes the vertical line and double quotes; the hand-written line
    // below uses lowercase \x7c in its translation, which must decode the same way.
    EXPECT_NE(testing::ReadFile(File("bar_trx.txt")).find("\"Main \\x7C \\x22window\\x22\""), std::string::npos);
    ScriptedQuestions none;
    Read(ExchangeText("CESC", {"[Main.dfm]", "MainForm.Caption\t\"Main \\x7C \\x22window\\x22\"\t\"A \\x7c B\""}), none);
    EXPECT_EQ(Value("MainForm.Caption").Translation(), "A | B");
}

// Control characters travel as the text a user reads, whether the .drc writes them as named or
// numeric escapes: the unchanged file reads back without a question, and a translation read holds
// them real.
TEST_F(ExchangeFileReaderTest, ControlCharactersOfResourceStringsTravelAsTheTextAUserReads) {
    // Replaces the resource file: the tab is written with the named \t escape and the bell with
    // the numeric \007 escape.
    testing::WriteFile(File("Trans.drc"), "#define Main_STab 65500\r\n#define Main_SBell 65501\r\nSTRINGTABLE\r\nBEGIN\r\n"
                                          "\tMain_STab,\t\"free.\\tNo\"\r\n\tMain_SBell,\t\"Bell\\007\"\r\nEND\r\n");
    TExchangeWriteOptions noOriginals, quoted;
    noOriginals.IncludeOriginal = false;
    quoted.UseCEsc = false;
    for (const TExchangeWriteOptions& options : {TExchangeWriteOptions{}, noOriginals, quoted}) {
        OpenFresh();
        // Original() keeps the escape text of the .drc rather than the control character.
        ASSERT_EQ(String("Main_SBell").Original(), "Bell\\007");
        WriteExchangeFile(project_, File("controls_trx.txt"), kGerman, options);
        const std::vector<std::string> written = Snapshot();
        ScriptedQuestions none;
        ReadExchangeFile(session_, File("controls_trx.txt"), none);
        EXPECT_EQ(Snapshot(), written) << options.UseCEsc << options.IncludeOriginal;
        // Reading the unchanged file must not mark either string as translated.
        EXPECT_EQ(String("Main_STab").State(), tsUntranslated);
        EXPECT_EQ(String("Main_SBell").State(), tsUntranslated);
    }
    ScriptedQuestions none;
    // Here the original column uses \x09 instead of \t, and the bell's original is N/A, yet
    // neither raises a question.
    Read(ExchangeText("CESC", {"[RESOURCE-STRINGS]", "Main_STab\t\"free.\\x09No\"\t\"frei.\\x09Keine\\r\\n\"",
                               "Main_SBell\tN/A\t\"Glocke\\x07\""}),
         none);
    // EffectiveText yields the real control characters decoded from the escapes.
    EXPECT_EQ(String("Main_STab").EffectiveText(), "frei.\tKeine\r\n");
    EXPECT_EQ(String("Main_SBell").EffectiveText(), "Glocke\x07");
}

TEST_F(ExchangeFileReaderTest, AnOriginalThatDiffersOnlyInCaseAsksNothing) {
    Open();
    ScriptedQuestions none;
    // The section name, the item path and the original differ from the project only in case, and
    // the original writes quotes as \" instead of \x22.
    Read(ExchangeText("CESC", {"[RESOURCE-STRINGS]", "Main_SHello\t\"HELLO\"\t\"Hallo\"", "[main.DFM]",
                               "mainform.caption\t\"MAIN | \\\"WINDOW\\\"\"\t\"Haupt\"\t// Str"}),
         none);
    EXPECT_EQ(String("Main_SHello").EffectiveValue(), "Hallo");
    EXPECT_EQ(Value("MainForm.Caption").Translation(), "Haupt");
}

TEST_F(ExchangeFileReaderTest, AnswersDecideWhichDoubtfulLinesAreTaken) {
    struct Case {
        std::initializer_list<TModalResult> answers;
        size_t questions;
        bool accepted;
    };
    // Three doubtful lines in file order: Main_SHello's original "Hi" differs from "Hello",
    // MainForm.Caption's "Main" differs from the form's caption, and Box.Items.Strings[1] is
    // protected. mrCancel at the first question takes nothing; mrAll answers the first and takes
    // all three without asking again.
    const Case cases[] = {
        {{mrYes, mrYes, mrYes}, 3, true},
        {{mrNo, mrNo, mrNo}, 3, false},
        {{mrCancel}, 1, false},
        {{mrAll}, 1, true},
    };
    for (const Case& c : cases) {
        OpenFresh();
        // The third line is doubtful only because of this protection, since its original "Two"
        // matches.
        Value("Box.Items.Strings[1]").SetState(tsProtected);
        ScriptedQuestions questions(c.answers);
        Read(ExchangeText("CESC", {"[RESOURCE-STRINGS]", "Main_SHello\t\"Hi\"\t\"Hallo\"", "[Main.dfm]",
                                   "MainForm.Caption\t\"Main\"\t\"Haupt\"", "Box.Items.Strings[1]\t\"Two\"\t\"Zwei\""}),
             questions);
        EXPECT_EQ(questions.Asked().size(), c.questions);
        EXPECT_EQ(String("Main_SHello").EffectiveValue(), c.accepted ? "Hallo" : "Hello");
        EXPECT_EQ(Value("MainForm.Caption").EffectiveValue(), c.accepted ? "Haupt" : "Main | \"window\"");
        // Accepting a protected item's translation makes it translated; refusing leaves it
        // protected with its original as value.
        EXPECT_EQ(Value("Box.Items.Strings[1]").State, c.accepted ? tsTranslated : tsProtected);
        EXPECT_EQ(Value("Box.Items.Strings[1]").EffectiveValue(), c.accepted ? "Zwei" : "Two");
    }
}

TEST_F(ExchangeFileReaderTest, AProtectedItemWithoutAnOriginalInTheFileIsAskedAboutWithTheFieldAsWritten) {
    Open();
    Value("Box.Items.Strings[1]").SetState(tsProtected);
    // The confirmation shows the project's original "Two" beside the file's field exactly as
    // written, N/A.
    ScriptedQuestions no{mrNo};
    Read(ExchangeText("QUOTED", {"[Main.dfm]", "Box.Items.Strings[1]\tN/A\t\"Zwei\""}), no);
    EXPECT_EQ(no.Asked(), std::vector<std::string>{
                              "Confirmation: The item is excluded. \r\rProject: Two\r\rExchange File: N/A\r\rAccept Translation?"});
}

TEST_F(ExchangeFileReaderTest, UnknownModulesAndItemsAreWarnedAboutLineByLine) {
    // Five bad lines: an unknown resource string, two lines of an unknown module, an unknown item,
    // and a known path followed by extra text; the last line is good.
    const std::string file = ExchangeText("CESC", {"[RESOURCE-STRINGS]", "Main_SNope\t\"x\"\t\"y\"", "[Other.dfm]",
                                                   "Form1.Caption\t\"a\"\t\"b\"", "Form1.Hint\t\"a\"\t\"b\"", "[Main.dfm]",
                                                   "Nope.Caption\tN/A\t\"b\"", "MainForm.Caption x\tN/A\t\"b\"",
                                                   "MainForm.Caption\tN/A\t\"Haupt\""});
    // A missing module is reported once for each of its lines, not once per section.
    const std::vector<std::string> warnings = {
        "Warning: Item \"Main_SNope\" not found in current project",
        "Warning: Module \"Other.dfm\" not found in current project!",
        "Warning: Module \"Other.dfm\" not found in current project!",
        "Warning: Item \"Nope.Caption\" not found in current project",
        "Warning: Item \"MainForm.Caption x\" not found in current project",
    };
    Open();
    // mrOk carries on after each warning, so the good last line is still read.
    ScriptedQuestions ok{mrOk, mrOk, mrOk, mrOk, mrOk};
    Read(file, ok);
    EXPECT_EQ(ok.Asked(), warnings);
    EXPECT_EQ(Value("MainForm.Caption").Translation(), "Haupt");

    // OpenFresh removes the DEU files the first read saved, so the existence check below concerns
    // the second read alone.
    OpenFresh();
    // Cancel on the second warning skips every remaining line, the good one included.
    ScriptedQuestions cancel{mrOk, mrCancel};
    Read(file, cancel);
    EXPECT_EQ(cancel.Asked(), std::vector<std::string>(warnings.begin(), warnings.begin() + 2)) << "Cancel stops the read";
    EXPECT_EQ(Value("MainForm.Caption").State, tsUntranslated);
    EXPECT_TRUE(std::filesystem::exists(File("DEU/Main.t5f"))) << "the form files are saved after a cancel too";
}

TEST_F(ExchangeFileReaderTest, ANumericPropertyRefusesAnythingButANumberNamingTheFormAndTheItem) {
    // Width's original 300 is numeric, so "10px" is refused with a warning while the caption line
    // after it is still read.
    const std::string file = ExchangeText("CESC", {"[Main.dfm]", "MainForm.Width\t300\t10px", "MainForm.Caption\tN/A\t\"Haupt\""});
    OpenFresh();
    ScriptedQuestions ok{mrOk};
    Read(file, ok);
    EXPECT_EQ(ok.Asked(), std::vector<std::string>{"Warning: Invalid numeric value \"10px\" for MainForm.Width in Main.dfm"});
    EXPECT_EQ(Value("MainForm.Width").State, tsUntranslated);
    // The refused item keeps its untranslated state and its original as translation.
    EXPECT_EQ(Value("MainForm.Width").Translation(), "300");
    EXPECT_EQ(Value("MainForm.Caption").Translation(), "Haupt") << "the other lines are read";

    OpenFresh();
    ScriptedQuestions none;
    // A $-prefixed value counts as a number and is taken without a warning.
    Read(ExchangeText("CESC", {"[Main.dfm]", "MainForm.Width\t300\t$1F4"}), none);
    EXPECT_EQ(Value("MainForm.Width").Translation(), "$1F4");
}

TEST_F(ExchangeFileReaderTest, AFileWithoutVersionInItsHeaderIsRejectedUnchanged) {
    const std::string body = "[RESOURCE-STRINGS]\r\nMain_SHello\t\"Hello\"\t\"Hallo\"\r\n";
    // Three rejected files: no header at all, a header with an encoding but no version, and a
    // version that stands under another section [X] after the header.
    for (const std::string& text : {body, "[EXCHANGE-FILE-HEADER]\r\nEncoding=CESC\r\n" + body,
                                    body + "[EXCHANGE-FILE-HEADER]\r\n[X]\r\nVersion=4.03\r\n"}) {
        OpenFresh();
        ScriptedQuestions none;
        try {
            Read(text, none);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const EExchangeFileError& e) {
            EXPECT_EQ(e.Message(), "Invalid Exchange File. Missing Missing header and/or version marker!");
        }
        // The rejection comes before any line is merged or any form file saved.
        EXPECT_EQ(String("Main_SHello").EffectiveValue(), "Hello");
        EXPECT_FALSE(std::filesystem::exists(File("DEU/Main.t5f")));
    }
}

TEST_F(ExchangeFileReaderTest, TheHeaderMayFollowOtherLinesAndWithoutAnEncodingTheFileIsQuoted) {
    Open();
    ScriptedQuestions none;
    // Free lines and a comment precede the header, which is lowercase, indented and followed by
    // spaces; the version key is lowercase with another number. With no Encoding line the field is
    // read as quoted, so #13#10 after the closing quote appends CR LF and the trailing spaces are
    // dropped.
    Read("Exported for the translators\r\n  // comment\r\n\t[exchange-file-header]  \r\nversion=1\r\n"
         "[Main.dfm]\r\nMainForm.Caption\tN/A\t\"X\"#13#10  \r\n",
         none);
    EXPECT_EQ(Value("MainForm.Caption").Translation(), "X\r\n");
}

TEST_F(ExchangeFileReaderTest, AQuotedFieldThatCannotBeDecodedEndsTheReadWithoutSavingTheForms) {
    Open();
    ScriptedQuestions none;
    try {
        // The unquoted Tip cannot be decoded as a quoted field, and by then the caption line
        // before it has been merged.
        Read(ExchangeText("QUOTED", {"[Main.dfm]", "MainForm.Caption\tN/A\t\"Haupt\"", "MainForm.Hint\tN/A\tTip"}), none);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Error decoding Tip\r\nInvalid Char found");
    }
    EXPECT_EQ(Value("MainForm.Caption").Translation(), "Haupt") << "what was merged stays in memory";
    // The error ends the read before the form files are written.
    EXPECT_FALSE(std::filesystem::exists(File("DEU/Main.t5f")));
}

TEST_F(ExchangeFileReaderTest, ReadingSavesTheWholeLanguage) {
    Open();
    ScriptedQuestions none;
    Read(ExchangeText("CESC", {"[RESOURCE-STRINGS]", "Main_SHello\t\"Hello\"\t\"Hallo\"", "[Main.dfm]",
                               "MainForm.Caption\t\"Main | \\\"window\\\"\"\t\"Haupt\""}),
         none);
    // A second project opened for reading only sees what the read saved to disk, for resource
    // strings as for forms.
    TProjectData reopened;
    Open(reopened);
    EXPECT_EQ(Value(reopened, "MainForm.Caption").State, tsTranslated);
    EXPECT_EQ(Value(reopened, "MainForm.Caption").Translation(), "Haupt");
    EXPECT_EQ(String(reopened, "Main_SHello").State(), tsTranslated);
    EXPECT_EQ(String(reopened, "Main_SHello").Translation(), "Hallo");
}

TEST_F(ExchangeFileReaderTest, AMissingFileIsTheStreamError) {
    Open();
    ScriptedQuestions none;
    // A nonexistent file surfaces as an Exception from opening the stream.
    EXPECT_THROW(ReadExchangeFile(session_, File("missing_trx.txt"), none), Exception);
}

// "Größe" in code page 1252 and in UTF-8.
constexpr const char* kSizeAnsi = "Gr\xF6\xDF" "e";
constexpr const char* kSizeUtf8 = "Gr\xC3\xB6\xC3\x9F" "e";

TEST_F(ExchangeFileReaderTest, AUtf8FileIsReadAsUtf8WithOrWithoutByteOrderMark) {
    // The form's caption is stored in code page 1252, so the file's UTF-8 original must be
    // converted before it is compared with it.
    testing::WriteFile(File("Main.dfm"), std::string("object MainForm: TMainForm\r\n  Caption = '") + kSizeAnsi +
                                             "'\r\nend\r\n");
    // Runs once without and once with the UTF-8 byte order mark; both are read as UTF-8 although
    // the header names only CESC.
    for (const char* start : {"", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(*start ? "with byte-order mark" : "without");
        OpenFresh();
        ScriptedQuestions none;
        Read(start + ExchangeText("CESC", {"[RESOURCE-STRINGS]", "Main_SHello\t\"Hello\"\t\"\xC3\x84pfel \\x7C\"",
                                           "[Main.dfm]", std::string("MainForm.Caption\t\"") + kSizeUtf8 + "\"\t\"" +
                                                             kSizeUtf8 + "!\"\t// Str \xE2\x80\x94"}),
             none);
        // The UTF-8 translation arrives converted to the language's single-byte code page, with
        // \x7C decoded to the vertical line.
        EXPECT_EQ(String("Main_SHello").Translation(), "\xC4pfel |");
        EXPECT_EQ(Value("MainForm.Caption").Translation(), kSizeAnsi + std::string("!"))
            << "the original is the project's: no question";
    }
}

TEST_F(ExchangeFileReaderTest, Utf8TranslationsTheLanguagesCodePageCannotHoldAreRefusedBeforeAnyChange) {
    OpenFresh();
    // Taken before the read, so the comparison at the end proves that no item changed.
    const std::vector<std::string> before = Snapshot();
    ScriptedQuestions none;
    try {
        // Two of the four translations hold characters code page 1252 lacks. The error lists
        // exactly those two, each under its section, and the two convertible lines are not merged
        // either.
        Read(ExchangeText("CESC", {"[RESOURCE-STRINGS]", "Main_SHello\t\"Hello\"\t\"\xD0\x9F\xD1\x80\xD0\xB8\"",
                                   "Main_SBye\t\"Bye\"\t\"Tsch\xC3\xBC\x73\"", "[Main.dfm]",
                                   "MainForm.Caption\tN/A\t\"\xE4\xB8\xBB\xE7\xAA\x97\"", "MainForm.Hint\tN/A\t\"ok\""}),
             none);
        ADD_FAILURE() << "no error";
    } catch (const EExchangeFileError& error) {
        EXPECT_EQ(error.Message(), "Code page 1252 of the language cannot hold the translations of these items; "
                                   "nothing was read:\r\nRESOURCE-STRINGS: Main_SHello\r\nMain.dfm: MainForm.Caption");
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ExchangeFileReaderTest, AUtf8FileWrittenReadsBackUnchanged) {
    TExchangeWriteOptions quoted;
    quoted.UseCEsc = false;
    for (TExchangeWriteOptions options : {TExchangeWriteOptions{}, quoted}) {
        // Utf8 is set on the loop's copy, so both encodings are written as UTF-8.
        options.Utf8 = true;
        OpenFresh();
        Value("MainForm.Caption").SetTranslation("Haupt \xC4 | \"Fenster\"");
        String("Main_SHello").SetTranslation("Gr\xFC\xDF" "e");
        WriteExchangeFile(project_, File("utf8_trx.txt"), kGerman, options);
        const std::string file = testing::ReadFile(File("utf8_trx.txt"));
        // A UTF-8 file starts with the byte order mark directly before the header.
        EXPECT_EQ(file.rfind("\xEF\xBB\xBF[EXCHANGE-FILE-HEADER]\r\n", 0), 0u);
        if (options.UseCEsc) {
            // Under CESC the non-ASCII letter stays as UTF-8 bytes while the vertical line and
            // quotes are still hex-escaped.
            EXPECT_NE(file.find("\"Haupt \xC3\x84 \\x7C \\x22"), std::string::npos) << file;
        }
        const std::vector<std::string> written = Snapshot();

        Value("MainForm.Caption").SetTranslation("changed");
        String("Main_SHello").SetTranslation("changed");
        ScriptedQuestions none;
        ReadExchangeFile(session_, File("utf8_trx.txt"), none);
        EXPECT_EQ(Snapshot(), written) << options.UseCEsc;
    }
}


// A project whose system code page is Chinese, written as UTF-8 for a German translator: the
// translation column of an untranslated item shows the original as the original column does, and
// it reads back unrefused, with or without the original column.
TEST_F(ExchangeFileReaderTest, UntranslatedItemsOfANonWesternProjectShowTheirOriginalInAUtf8File) {
    // The form below is stored in this code page, which the project reads its originals in.
    TranslatorRegistry().WriteInteger("AnsiCodePage", 936);
    testing::WriteFile(File("Main.dfm"), "object MainForm: TMainForm\r\n  Caption = '\xCB\xCE\xCC\xE5'\r\nend\r\n");
    const std::string songti = "\xE5\xAE\x8B\xE4\xBD\x93";  // the caption in UTF-8
    TExchangeWriteOptions noOriginals;
    noOriginals.IncludeOriginal = false;
    for (TExchangeWriteOptions options : {TExchangeWriteOptions{}, noOriginals}) {
        options.Utf8 = true;
        OpenFresh();
        WriteExchangeFile(project_, File("zh_trx.txt"), kGerman, options);
        const std::string file = testing::ReadFile(File("zh_trx.txt"));
        // Without originals the original column is N/A, but the translation column still carries
        // the caption converted to UTF-8.
        const std::string original = options.IncludeOriginal ? "\"" + songti + "\"" : "N/A";
        EXPECT_NE(file.find("MainForm.Caption\t" + original + "\t\"" + songti + "\""), std::string::npos) << file;
        const std::vector<std::string> written = Snapshot();
        ScriptedQuestions none;
        ReadExchangeFile(session_, File("zh_trx.txt"), none);
        EXPECT_EQ(Snapshot(), written);
        // Reading back an original that stands in the translation column does not mark the item
        // translated.
        EXPECT_EQ(Value("MainForm.Caption").State, tsUntranslated);
    }
}

}  // namespace
}  // namespace localizer

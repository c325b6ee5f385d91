/*
 * Exercises the form-text tokenizer on in-memory streams: token kinds and values, number and
 * string edge cases, line-numbered error messages, '+'-joined string sums, hex blocks, buffer
 * refills and where the parser leaves its stream. The constructor already scans the first token,
 * so Token() is valid at once, and each NextToken() advances and returns the new kind. The last
 * two tests check the macro-expanding, case-blind file stream and the wildcard directory listing.
 */
#include "model/forms/TParser.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "env/Exception.h"
#include "env/TranslatorRegistry.h"
#include "model/project/TDirFiles.h"
#include "env/TSymbolFileStream.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using testing::ScopedRegistry;
using testing::TempDir;
using testing::WriteFile;

// Returns the EParserError message from running action on a parser over text, or "no error"; the
// parser is built inside the try because its constructor scans the first token and can throw
// before action runs.
std::string ParseError(const std::string& text, void (*action)(TParser&)) {
    TStringStream stream(text);
    try {
        TParser parser(stream);
        action(parser);
    } catch (const EParserError& e) {
        return e.Message();
    }
    return "no error";
}

TEST(TParserTest, TokensOfTheEdgeCases) {
    // Quoted parts and #codes with no blank between them join into one string, and a code above
    // 255 such as #300 makes the string wide.
    TStringStream stream("'It''s'#13#10'ok' #300'x' 12.5d -3 1E5 $1F Font.Name 'a' #13 Abc_1 = [ ] ( < { #65#66");
    TParser parser(stream);
    EXPECT_EQ(parser.Token(), toString);
    EXPECT_EQ(parser.TokenText(), "It's\r\nok");
    EXPECT_EQ(parser.NextToken(), toWString);
    EXPECT_EQ(parser.TokenWideText(), (std::u16string{char16_t(300), u'x'}));
    EXPECT_EQ(parser.NextToken(), toFloat);
    EXPECT_EQ(parser.TokenFloatText(), "12.5");
    EXPECT_EQ(parser.FloatType(), 'd');
    EXPECT_EQ(parser.NextToken(), toInteger);
    EXPECT_EQ(parser.TokenInteger(), -3);
    EXPECT_EQ(parser.NextToken(), toFloat);
    EXPECT_EQ(parser.TokenFloatText(), "1E5");
    EXPECT_EQ(parser.FloatType(), 0);
    EXPECT_EQ(parser.NextToken(), toInteger);
    EXPECT_EQ(parser.TokenText(), "$1F");
    // $1F is hex, 1*16 + 15 = 31, while TokenText keeps the source spelling.
    EXPECT_EQ(parser.TokenInteger(), 31);
    EXPECT_EQ(parser.TokenWideText(), (std::u16string{char16_t(300), u'x'}));  // whatever the current token
    EXPECT_EQ(parser.NextToken(), toSymbol);
    EXPECT_EQ(parser.ReadComponentIdent(), "Font.Name");
    EXPECT_EQ(parser.NextToken(), toString);
    EXPECT_EQ(parser.TokenText(), "a");
    EXPECT_EQ(parser.NextToken(), toString);  // 'a' #13 is two tokens
    EXPECT_EQ(parser.TokenText(), "\r");
    EXPECT_EQ(parser.NextToken(), toSymbol);
    // Symbols compare without regard to case but must match whole, so Abc is not ABC_1.
    EXPECT_TRUE(parser.IsSymbol("ABC_1"));
    EXPECT_FALSE(parser.IsSymbol("Abc"));
    parser.RequireSymbol("abc_1");
    // A single-character token's kind is that character itself.
    for (char c : std::string("=[](<{")) {
        EXPECT_EQ(parser.NextToken(), c);
        EXPECT_EQ(parser.TokenText(), std::string(1, c));
    }
    EXPECT_EQ(parser.NextToken(), toString);
    EXPECT_EQ(parser.TokenText(), "AB");
    // Past the end NextToken keeps returning toEOF.
    EXPECT_EQ(parser.NextToken(), toEOF);
    EXPECT_EQ(parser.NextToken(), toEOF);
}

TEST(TParserTest, NumbersAndFloatTypes) {
    struct Case {
        const char* text;
        char token;
        const char* floatText;
        char floatType;
    } cases[] = {
        {"1", toInteger, "", 0},        {"1.5s", toFloat, "1.5", 's'}, {"2C", toFloat, "2", 'C'},
        {"-1.5E-7", toFloat, "-1.5E-7", 0}, {"1-2", toFloat, "1-2", 0}, {"-", toInteger, "", 0},
        {"$", toInteger, "", 0},        {"$aBc", toInteger, "", 0},     {"7e", toFloat, "7e", 0},
    };
    // "1-2" and "7e" show that once a number starts, sign and exponent characters are taken into
    // it and make it a float; floatText and floatType are checked only for floats.
    for (const Case& c : cases) {
        TStringStream stream(c.text);
        TParser parser(stream);
        EXPECT_EQ(parser.Token(), c.token) << c.text;
        if (c.token == toFloat) {
            EXPECT_EQ(parser.TokenFloatText(), c.floatText) << c.text;
            EXPECT_EQ(parser.FloatType(), c.floatType) << c.text;
        }
    }
    // Each of these tokens has the integer kind, yet TokenInteger cannot convert its text, so the
    // kind alone does not promise a value.
    TStringStream stream("- $ 99999999999");
    TParser parser(stream);
    EXPECT_THROW(parser.TokenInteger(), EConvertError);
    parser.NextToken();
    EXPECT_THROW(parser.TokenInteger(), EConvertError);
    parser.NextToken();
    EXPECT_THROW(parser.TokenInteger(), EConvertError);
}

TEST(TParserTest, ErrorsCarryTheLine) {
    struct Case {
        std::string text;
        void (*action)(TParser&);
        std::string message;
    } cases[] = {
        {"\n\nFont. x", [](TParser& p) { p.ReadComponentIdent(); }, "Identifier expected on line 3"},
        {"'abc\n'", [](TParser&) {}, "Invalid string constant on line 1"},
        {"x\r\n'abc\r\n'", [](TParser& p) { p.NextToken(); }, "Invalid string constant on line 2"},
        {"'abc", [](TParser&) {}, "Invalid string constant on line 1"},
        {std::string(5000, 'a'), [](TParser&) {}, "Line too long on line 1"},
        {"{ 0A1 2 }", [](TParser& p) { TStringStream s; p.ReadHexBlock(s); }, "Invalid binary value on line 1"},
        {"{\n 0A\n 1G }", [](TParser& p) { TStringStream s; p.ReadHexBlock(s); }, "Invalid binary value on line 3"},
        {"{ 0A", [](TParser& p) { TStringStream s; p.ReadHexBlock(s); }, "Invalid binary value on line 1"},
        {"'s'", [](TParser& p) { p.RequireToken(toWString); }, "''\x05'' expected on line 1"},
        {"'s'", [](TParser& p) { p.RequireToken('='); }, "''='' expected on line 1"},
        {"x", [](TParser& p) { p.RequireToken(toString); }, "String expected on line 1"},
        {"x", [](TParser& p) { p.RequireToken(toInteger); }, "Number expected on line 1"},
        {"x", [](TParser& p) { p.RequireToken(toFloat); }, "Number expected on line 1"},
        {"1", [](TParser& p) { p.RequireToken(toSymbol); }, "Identifier expected on line 1"},
        {"\nx", [](TParser& p) { p.RequireSymbol("end"); }, "end expected on line 2"},
        {"x", [](TParser& p) { p.RaiseParseError("Invalid property value"); }, "Invalid property value on line 1"},
    };
    // Quoted constants may not cross a line end, LF or CRLF, nor run to the end of input;
    // RequireToken names string, number and identifier kinds in words and shows any other kind as
    // its raw character between doubled quotes; each message ends with the 1-based line of the
    // offending text.
    for (const Case& c : cases) EXPECT_EQ(ParseError(c.text, c.action), c.message) << c.text.substr(0, 40);
}

// Delphi 6 and later write long non-Latin texts as wide parts joined by '+' with narrow ones.
TEST(TParserTest, StringSumsJoinNarrowAndWideParts) {
    struct Case {
        const char* text;
        bool wide;
        std::string narrow;
        std::u16string wideText;
    } cases[] = {
        {"'a' + 'b'", false, "ab", u""},
        {"#233 +\r\n  'a'#13", false, "\xE9" "a\r", u""},
        {"'  '#1074#1085#1091#1090#1088 +\r\n    ' '", true, "", u"  \u0432\u043d\u0443\u0442\u0440 "},
        {"'abc' + #1074", true, "", u"abc\u0432"},
        {"#1074 + 'x' + #1085", true, "", u"\u0432x\u043d"},
        {"'caf'#233 + #8364", true, "", u"caf\u00e9\u20ac"},
        {"'a' +\n 'b' +\n #300 + 'c'", true, "", u"ab\u012cc"},
        {"#1074 + #1085", true, "", u"\u0432\u043d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The trailing '' is a string not preceded by '+', so ReadStringSum must stop before it
        // and leave it current.
        TStringStream stream(std::string(c.text) + " ''");
        TParser parser(stream);
        // Once any part needs a code above 255 the sum is Wide, all parts go to WideText and
        // Narrow stays empty; otherwise codes such as #233 stay single bytes in Narrow.
        const TStringSum sum = parser.ReadStringSum();
        EXPECT_EQ(sum.Wide, c.wide);
        EXPECT_EQ(sum.Narrow, c.narrow);
        EXPECT_EQ(sum.WideText, c.wideText);
        EXPECT_EQ(parser.Token(), toString) << "the next list item is current";
    }
    // A '+' must be followed by a string, and the reported line is that of the token found
    // instead.
    EXPECT_EQ(ParseError("'a' + 1", [](TParser& p) { p.ReadStringSum(); }), "String expected on line 1");
    EXPECT_EQ(ParseError("#300 +\n x", [](TParser& p) { p.ReadStringSum(); }), "String expected on line 2");
}

TEST(TParserTest, HexBlocksAcrossLines) {
    TStringStream stream("{ 0A0b\r\n  FF 00\n} next");
    TParser parser(stream);
    EXPECT_EQ(parser.Token(), '{');
    TStringStream target;
    // Each pair of hex digits, in either letter case and across line breaks, becomes one byte, and
    // the closing '}' is left as the current token.
    parser.ReadHexBlock(target);
    EXPECT_EQ(target.Data(), std::string("\x0A\x0B\xFF\x00", 4));
    EXPECT_EQ(parser.Token(), '}');
    parser.NextToken();
    EXPECT_TRUE(parser.IsSymbol("next"));
    EXPECT_EQ(parser.SourceLine(), 3);
}

TEST(TParserTest, BufferRefillsKeepTokensWhole) {
    // Many lines across several 4096-byte buffers, LF and CRLF mixed, a line of 4000 bytes.
    std::string text;
    // Lines of about 20 bytes, 500 of them, span more than two 4096-byte buffers; odd lines end in
    // CRLF, even ones in LF.
    for (int i = 0; i < 500; ++i) text += "Name" + std::to_string(i) + " = 'value " + std::to_string(i) + "'" + (i % 2 ? "\r\n" : "\n");
    // 4000 bytes is under the limit that refused a 5000-byte line, so it must come back as one
    // string token.
    text += "Long = '" + std::string(4000, 'x') + "'\n";
    text += "Last = 1";
    TStringStream stream(text);
    TParser parser(stream);
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(parser.IsSymbol("Name" + std::to_string(i)));
        ASSERT_EQ(parser.NextToken(), '=');
        ASSERT_EQ(parser.NextToken(), toString);
        ASSERT_EQ(parser.TokenText(), "value " + std::to_string(i));
        ASSERT_EQ(parser.SourceLine(), i + 1);
        parser.NextToken();
    }
    EXPECT_TRUE(parser.IsSymbol("Long"));
    parser.NextToken();
    EXPECT_EQ(parser.NextToken(), toString);
    EXPECT_EQ(parser.TokenText(), std::string(4000, 'x'));
    parser.NextToken();
    EXPECT_TRUE(parser.IsSymbol("Last"));
    parser.NextToken();
    EXPECT_EQ(parser.NextToken(), toInteger);
    EXPECT_EQ(parser.NextToken(), toEOF);
}

TEST(TParserTest, DestructorSeeksBackToTheLastToken) {
    TStringStream stream("alpha beta gamma");
    {
        TParser parser(stream);
        parser.NextToken();
        // "alpha " is 6 bytes, so SourcePos is the offset where the current token "beta" starts.
        EXPECT_EQ(parser.SourcePos(), 6);
    }
    // Destroying the parser seeks the stream back to that offset, so a later reader starts at the
    // last token.
    EXPECT_EQ(stream.Position(), 6);
}

TEST(TSymbolFileStreamTest, ExpandsMacrosAndFindsFilesWithoutRegardToCase) {
    ScopedRegistry registry;
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Lib");
    WriteFile(dir.File("Lib/Form1.DFM"), "object");
    TranslatorRegistry().DirectoriesKey->SetDelphiRootDir(dir.Path().string());
    // The macro is expanded, backslashes separate parts, and each part is matched on disk without
    // regard to case; FileName gives the spelling found.
    TSymbolFileStream in("%DelphiRootDir%\\lib\\form1.dfm", fmOpenRead);
    EXPECT_EQ(in.FileName(), dir.File("Lib/Form1.DFM"));
    EXPECT_EQ(in.ReadAll(), "object");
    EXPECT_THROW(TSymbolFileStream(dir.File("none.dfm"), fmOpenRead), EFOpenError);
    {
        // Only the existing directory part is matched case-blind here: LIB resolves to Lib while
        // the new name keeps its case.
        TSymbolFileStream out(dir.File("LIB/new.TMP"), fmCreate);
        out.WriteText("abc");
        EXPECT_EQ(out.Size(), 3);
    }
    EXPECT_TRUE(std::filesystem::exists(dir.File("Lib/new.TMP")));
    // A missing directory is not created; the attempt raises EFCreateError.
    EXPECT_THROW(TSymbolFileStream(dir.File("no/dir/x"), fmCreate), EFCreateError);
    try {
        TSymbolFileStream(dir.File("none.dfm"), fmOpenRead);
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + dir.File("none.dfm"));
    }
}

TEST(TDirFilesTest, ListsMatchingFiles) {
    ScopedRegistry registry;
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Forms" / "Sub.dfm");
    for (const char* name : {"Unit1.dfm", "unit2.DFM", "Unit3.pas", ".hidden.dfm"}) WriteFile(dir.File(std::string("Forms/") + name), "x");
    // FullName keeps the pattern's own directory spelling, forms with backslashes, and appends the
    // name found on disk.
    TDirFiles files(dir.Path().string() + "\\forms\\*.dfm", faArchive);
    // Unit3.pas fails the pattern, the directory Sub.dfm lacks the attributes asked for, and
    // .hidden.dfm is left out.
    ASSERT_EQ(files.Count(), 2u);
    EXPECT_EQ(files[0].Name, "Unit1.dfm");
    EXPECT_EQ(files[0].FullName, dir.Path().string() + "\\forms\\Unit1.dfm");
    EXPECT_EQ(files[1].Name, "unit2.DFM");
    EXPECT_EQ(files[0].Size, 1);
    EXPECT_EQ(files[0].Attr & faArchive, faArchive);
    EXPECT_NE(files[0].Time, 0);
    EXPECT_EQ(TDirFiles(dir.File("Forms/*.xyz"), faArchive).Count(), 0u);
    EXPECT_EQ(TDirFiles(dir.File("None/*.*"), faArchive).Count(), 0u);
    // With faDirectory, Sub.dfm joins the three plain files for four, while .hidden.dfm stays out.
    EXPECT_EQ(TDirFiles(dir.File("Forms/*"), faArchive | faDirectory).Count(), 4u);
    EXPECT_EQ(TDirFiles(dir.File("Forms/unit?.*"), faArchive).Count(), 3u);
    // "*.*" matches a name without a dot, matching ignores case, and '?' stands for exactly one
    // character.
    EXPECT_TRUE(MatchesWildcard("abc", "*.*"));
    EXPECT_TRUE(MatchesWildcard("a.b.c", "*.C"));
    EXPECT_FALSE(MatchesWildcard("abc", "a?"));
}

}  // namespace
}  // namespace localizer

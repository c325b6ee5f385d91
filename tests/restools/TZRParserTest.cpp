/*
 * Tests TZRParser's tokenizer: how tokens are split, how lines are counted and how the keep-blanks
 * mode behaves. The Tokens helper walks the tokens until end of input, writes each line end as
 * "\n" and checks that the text is empty at a line end and at the end.
 */
#include "restools/TZRParser.h"

#include <gtest/gtest.h>

namespace localizer {
namespace {

// The tokens as "text" for ordinary ones, "\n" for line ends; reading stops at the end of input.
std::vector<std::string> Tokens(std::string_view input, bool keepBlanks = false) {
    TZRParser parser(input);
    parser.SetKeepBlanks(keepBlanks);
    std::vector<std::string> tokens;
    // The guard ends the loop after 1000 tokens if the parser never reaches end of input.
    for (int guard = 0; parser.TokenKind() != tkEndOfInput && guard < 1000; ++guard) {
        tokens.push_back(parser.TokenKind() == tkEndOfLine ? "\n" : parser.Token());
        if (parser.TokenKind() == tkEndOfLine) {
            EXPECT_EQ(parser.Token(), "");
        }
        parser.NextToken();
    }
    EXPECT_EQ(parser.Token(), "");
    return tokens;
}

using V = std::vector<std::string>;

TEST(TZRParser, SplitsTokensByTheirFirstByte) {
    EXPECT_EQ(Tokens("library Main_1;"), (V{"library", "Main_1", ";"}));
    // Quotes do not form string tokens here. Each punctuation byte stands alone, except the pairs
    // "(*" and "*)".
    EXPECT_EQ(Tokens("{$R 'a b.res'}"), (V{"{", "$", "R", "'", "a", "b", ".", "res", "'", "}"}));
    EXPECT_EQ(Tokens("(*$E DEU*) (x) * *)"), (V{"(*", "$", "E", "DEU", "*)", "(", "x", ")", "*", "*)"}));
    // A number takes a sign and a decimal point but not an exponent, so "e3" becomes a word.
    // "12-3" stays one token, while ".5" splits in two.
    EXPECT_EQ(Tokens("-1.5e3 12-3 .5"), (V{"-1.5", "e3", "12-3", ".", "5"}));
    // A tab comes back as a token, unlike spaces, and "//" is not treated as a comment.
    EXPECT_EQ(Tokens("\tx//y"), (V{"\t", "x", "/", "/", "y"}));
    EXPECT_EQ(Tokens("\xE4nderung"), (V{"\xE4", "nderung"})) << "letters are ASCII only";
    EXPECT_EQ(Tokens(std::string_view("a\0\0 b", 6)), (V{"a", "b"})) << "zero bytes are skipped like blanks";
    EXPECT_EQ(Tokens(""), V{});
    EXPECT_EQ(Tokens("   "), V{});
}

TEST(TZRParser, CountsLinesForLfCrAndCrLf) {
    TZRParser parser("a\r\nb\nc\rd\n\re");
    V tokens;
    while (parser.TokenKind() != tkEndOfInput) {
        if (parser.TokenKind() == tkToken) tokens.push_back(parser.Token() + "@" + std::to_string(parser.LineNumber()));
        parser.NextToken();
    }
    EXPECT_EQ(tokens, (V{"a@1", "b@2", "c@3", "d@4", "e@6"}));
    EXPECT_EQ(parser.LineNumber(), 6);
}

TEST(TZRParser, KeepBlanksMakesRunsOfSpacesTokens) {
    EXPECT_EQ(Tokens("x My  File.res", true), (V{"x", " ", "My", "  ", "File", ".", "res"}));
    // In keep-blanks mode a zero byte ends the input, unlike the default mode, which skips it.
    EXPECT_EQ(Tokens(std::string_view("a \0b", 4), true), (V{"a", " "})) << "a zero byte ends the input";
    TZRParser parser("'  x'");
    // The first token is already available right after construction.
    EXPECT_EQ(parser.Token(), "'");
    EXPECT_FALSE(parser.KeepBlanks());
    // Changing the mode takes effect at the next NextToken call.
    parser.SetKeepBlanks(true);
    parser.NextToken();
    EXPECT_EQ(parser.Token(), "  ");
    parser.SetKeepBlanks(false);
    parser.NextToken();
    EXPECT_EQ(parser.Token(), "x");
}

}  // namespace
}  // namespace localizer

/*
 * Tests the escape encoders and decoders. They cover C-style escapes with forced characters,
 * DecodeCEscapes, ReduceEscapes, the storage form for text with line breaks, quoted strings made
 * of "..." runs and #codes, and database literals made of '...' runs and $hex codes.
 * ExpectEncoding checks an encoder and that its decoder inverts it; ExpectErrors checks that a
 * decoder throws a given type with an exact message. Bad codes throw, except in DecodeDbLiteral,
 * which reports them to the warning handler and skips them.
 */
#include "env/Escapes.h"

#include <gtest/gtest.h>

#include <vector>

#include "env/Exception.h"
#include "env/UserNotices.h"

namespace localizer {
namespace {

using namespace std::string_literals;

// A pair of texts; in error cases, expected holds the error message instead of decoded text.
struct EscapeCase {
    std::string input;
    std::string expected;
};

// Encoding gives the expected text and decoding that gives the input back.
void ExpectEncoding(std::string (*encode)(std::string_view), std::string (*decode)(std::string_view),
                    std::initializer_list<EscapeCase> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(encode(c.input), c.expected) << c.input;
        // The decoder is given the expected text, not the encoder's output, so a matching bug in
        // both cannot hide.
        EXPECT_EQ(decode(c.expected), c.input) << c.expected;
    }
}

// Decoding each input raises Error with exactly the expected message.
template <typename Error>
void ExpectErrors(std::string (*decode)(std::string_view), std::initializer_list<EscapeCase> cases) {
    for (const auto& c : cases) {
        try {
            // An exception of any other type escapes the catch, and gtest then fails the test as
            // an uncaught exception.
            decode(c.input);
            ADD_FAILURE() << "no error for " << c.input;
        } catch (const Error& e) {
            EXPECT_EQ(e.Message(), c.expected) << c.input;
        }
    }
}

TEST(EncodeCEscapes, EscapesQuotesBackslashLineEndsAndControls) {
    // The braces are an empty set of forced characters.
    EXPECT_EQ(EncodeCEscapes("say \"hi\"\\", {}), "say \\\"hi\\\"\\\\");
    // Only CR and LF get short forms here; tab and the other controls become \x with two
    // upper-case hex digits.
    EXPECT_EQ(EncodeCEscapes("a\r\nb\tc\x01\x1F", {}), "a\\r\\nb\\x09c\\x01\\x1F");
    EXPECT_EQ(EncodeCEscapes("\xC8\x7F", {}), "\xC8\x7F");  // 200 and 127 unescaped
    EXPECT_EQ(EncodeCEscapes("\0"s, {}), "\\x00");
}

TEST(EncodeCEscapes, ForcedCharactersComeFirst) {
    // A forced character is written as \x with two hex digits even when it has a short form such
    // as \" or \n.
    EXPECT_EQ(EncodeCEscapes("it's", {'\''}), "it\\x27s");
    EXPECT_EQ(EncodeCEscapes("\"\\\n\xE9", {'"', '\\', '\n', 0xE9}), "\\x22\\x5C\\x0A\\xE9");
}

TEST(DecodeCEscapes, ReadsEveryEscapeKind) {
    // \065, \o101, \x41, \X41 and \O101 all decode to 'A'; values wrap modulo 256, and a backslash
    // before an unknown letter or at the end is kept.
    const EscapeCase cases[] = {
        {"\\065\\o101\\x41\\X41\\O101", "AAAAA"},
        {"\\a\\b\\f\\n\\r\\t\\v", "\a\b\f\n\r\t\v"},
        {"\\\\\\'\\\"\\?", "\\'\"?"},
        {"\\0", "\0"s},
        {"\\65x", "Ax"},             // up to three decimal digits
        {"\\0651", "A1"},
        {"\\300", ","},              // 300 mod 256 = 44
        {"\\o777", "\xFF"},          // 511 mod 256
        {"\\o18", "\x01" "8"},       // octal stops at 8
        {"\\x414", "A4"},            // at most two hex digits
        {"\\xg", "g"},               // no digit: nothing for the escape
        {"\\o", ""},
        {"\\q", "\\q"},
        {"a\\", "a\\"},
        {"\\", "\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeCEscapes(c.input), c.expected) << c.input;
}

TEST(ReduceEscapes, LeavesOnlyControlsEscaped) {
    const EscapeCase cases[] = {
        {"\\101", "A"},
        {"\\012", "\\012"},          // value 10 stays as four bytes
        {"\\x41", "A"},
        {"\\x0A", "\\x0A"},
        {"\\x0a", "\\x0a"},          // copied as written
        {"\\n\\\\", "\\n\\\\"},
        {"\\\"q\\'", "\"q'"},
        {"ab\\", "ab"},              // final lone backslash dropped
        {"\\0", "\\0"},
        {"\\09", "\\09"},            // not three octal digits, starts with 0
        {"\\9", "9"},                // backslash dropped, digit copied
        {"\\18", "18"},
        {"\\400", "\\400"},          // 256 wraps to 0, a control: stays escaped
        {"\\440", " "},              // 288 wraps to 32
        {"\\X41", "\\X41"},          // only lower-case x is a code
        {"\\x4", "\\x4"},        // value 4 from the short code: kept as written
    };
    for (const auto& c : cases) EXPECT_EQ(ReduceEscapes(c.input), c.expected) << c.input;
}

TEST(ReduceEscapes, BadHexCodeRaisesTheConversionError) {
    // The message quotes the text after \x with a $ in front, even when nothing, a space or a
    // minus sign follows.
    ExpectErrors<EConvertError>(ReduceEscapes, {
                                                   {"a\\xZZb", "'$ZZ' is not a valid integer value"},
                                                   {"\\x", "'$' is not a valid integer value"},
                                                   {"\\x 1", "'$ 1' is not a valid integer value"},
                                                   {"\\x-1", "'$-1' is not a valid integer value"},
                                               });
}

TEST(StorageForm, LineBreaksAndQuotes) {
    // The storage form escapes CR, LF and backslash, leaves double quotes as they are, and writes
    // a tab as \x09.
    const std::string text = "Line \"one\"\r\nC:\\dir";
    const std::string stored = ToStorageForm(text);
    EXPECT_EQ(stored, "Line \"one\"\\r\\nC:\\\\dir");
    EXPECT_EQ(DecodeStorageForm(stored), text);
    EXPECT_EQ(ToStorageForm("tab\there"), "tab\\x09here");
    EXPECT_EQ(DecodeStorageForm(ToStorageForm("tab\there")), "tab\there");  // numeric controls decoded too
}

TEST(DecodeStorageForm, ReadsNamedAndNumericEscapes) {
    // Named escapes, three octal digits and \x with two hex digits are decoded. Anything else is
    // copied unchanged instead of raising an error, including \0 alone and a bad or missing hex
    // code.
    const EscapeCase cases[] = {
        {"\\x0A", "\n"},
        {"\\x09\\x01", "\t\x01"},
        {"\\t\\b", "\t\b"},
        {"\\a\\f\\v\\n\\r", "\a\f\v\n\r"},
        {"\\\"\\'\\?\\\\", "\"'?\\"},
        {"\\101\\x41", "AA"},
        {"\\012", "\n"},
        {"\\0", "\\0"},
        {"\\08", "\\08"},
        {"\\9", "\\9"},              // neither octal group nor \0: kept
        {"\\xZZ!", "\\xZZ!"},        // bad code: four bytes kept
        {"\\x", "\\x"},
        {"\\X41", "\\X41"},
        {"\\q", "\\q"},
        {"end\\", "end\\"},
        {"\\400", std::string(1, '\0')},  // octal codes wrap to a byte
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeStorageForm(c.input), c.expected) << c.input;
}

TEST(EscapeControlAndQuotes, EscapesControlsAndBothQuotes) {
    // Both kinds of quote get a backslash and controls become upper-case \x codes; the backslash
    // itself and bytes from 128 up stay as they are.
    EXPECT_EQ(EscapeControlAndQuotes("a\"b'c\\d\r\n\x1F\xE9"), "a\\\"b\\'c\\d\\x0D\\x0A\\x1F\xE9");
}

TEST(Quoted, EncodesRunsAndCodes) {
    // Printable runs go inside double quotes, and each control or double quote becomes a #decimal
    // code outside them; empty text encodes to nothing.
    ExpectEncoding(EncodeQuoted, DecodeQuoted,
                   {
                       {"", ""},
                       {"ab", "\"ab\""},
                       {"a\r\nb", "\"a\"#13#10\"b\""},
                       {"say \"x\"", "\"say \"#34\"x\"#34"},
                       {"\t", "#9"},
                       {"\xE9t\xE9", "\"\xE9t\xE9\""},
                   });
}

TEST(Quoted, DecodesSpacesAndHexCodes) {
    // Spaces between parts are skipped, #$ starts a hex code, an empty pair of quotes adds
    // nothing, and an unclosed quote simply runs to the end.
    EXPECT_EQ(DecodeQuoted("\"a\"  #13  \"b\""), "a\rb");
    EXPECT_EQ(DecodeQuoted("#$41#$4a\"\""), "AJ");
    EXPECT_EQ(DecodeQuoted("#300"), ",");  // modulo 256
    EXPECT_EQ(DecodeQuoted("\"open"), "open");
}

TEST(Quoted, ReportsTheFieldAndTheReason) {
    // Errors are wrapped: the message gives the whole field after "Error decoding", then CRLF and
    // the reason. In #1$2 a $ after digits is not a hex prefix, so the code is invalid.
    ExpectErrors<Exception>(DecodeQuoted, {
                                              {"\"a\" b", "Error decoding \"a\" b\r\nInvalid Char found"},
                                              {"#", "Error decoding #\r\n'' is not a valid integer value"},
                                              {"#1$2", "Error decoding #1$2\r\n'1$2' is not a valid integer value"},
                                              {"#65B", "Error decoding #65B\r\n'65B' is not a valid integer value"},
                                          });
}

TEST(DbLiteral, EncodesPrintableRunsAndHexCodes) {
    // Only bytes from space to '~' other than the apostrophe stay in quoted runs; the apostrophe,
    // controls, 0x7F and high bytes become $ with two hex digits.
    ExpectEncoding(EncodeDbLiteral, DecodeDbLiteral,
                   {
                       {"It's", "'It'$27's'"},
                       {"", ""},
                       {"a\r\n", "'a'$0D$0A"},
                       {"\xE9\x7F~ ", "$E9$7F'~ '"},
                   });
}

TEST(DbLiteral, PlainTextStaysAndOutsideBytesAreSkipped) {
    // The first text comes back unchanged, while in the second the spaces and comma between quoted
    // parts are skipped; a single hex digit is enough for a code.
    EXPECT_EQ(DecodeDbLiteral("Hello 'x' $41"), "Hello 'x' $41");
    EXPECT_EQ(DecodeDbLiteral("'a' , 'b'"), "ab");
    EXPECT_EQ(DecodeDbLiteral("$4"), "\x04");
}

TEST(DbLiteral, BadCodeIsReportedAndSkipped) {
    std::vector<std::string> warnings;
    // The previous handler is restored straight after the decode so that nothing later calls this
    // lambda, which refers to this test's local vector.
    WarningHandler previous = SetWarningHandler([&](const std::string& m) { warnings.push_back(m); });
    // $ZZ is reported once and skipped, and decoding carries on with 'b' and $4.
    EXPECT_EQ(DecodeDbLiteral("'a'$ZZ'b'$4"), "ab\x04");
    SetWarningHandler(previous);
    EXPECT_EQ(warnings, std::vector<std::string>{"'$ZZ' is not a valid integer value"});
}

}  // namespace
}  // namespace localizer

#pragma once
// The tokenizer of form text and project sources. It reads the source stream through a
// fixed 4096-byte buffer, decodes narrow strings in place and never holds more of the file.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "env/Exception.h"
#include "env/TStream.h"

namespace localizer {

// The class library's parser error; its message is "<text> on line <n>".
LOCALIZER_DECLARE_ERROR(EParserError, Exception);

// Token codes; any other token is a single character and its code is that character.
constexpr char toEOF = 0;
constexpr char toSymbol = 1;
constexpr char toString = 2;
constexpr char toInteger = 3;
constexpr char toFloat = 4;
constexpr char toWString = 5;

// Error texts.
inline constexpr const char* SIdentifierExpected = "Identifier expected";
inline constexpr const char* SStringExpected = "String expected";
inline constexpr const char* SNumberExpected = "Number expected";
inline constexpr const char* SCharExpected = "''%s'' expected";
inline constexpr const char* SSymbolExpected = "%s expected";
inline constexpr const char* SParseError = "%s on line %d";
inline constexpr const char* SInvalidBinary = "Invalid binary value";
inline constexpr const char* SInvalidString = "Invalid string constant";
inline constexpr const char* SInvalidPropertyValue = "Invalid property value";
inline constexpr const char* SLineTooLong = "Line too long";

// A string value joined from its parts.
struct TStringSum {
    bool Wide = false;
    std::string Narrow;    // when not wide
    std::u16string WideText;  // when wide
};

class TParser {
public:
    static constexpr size_t kBufferSize = 4096;

    // Reads the first token. The stream is not owned.
    explicit TParser(TStream& stream);
    // Seeks the stream back to the start of the last token.
    ~TParser();
    TParser(const TParser&) = delete;
    TParser& operator=(const TParser&) = delete;

    char NextToken();
    char Token() const { return token_; }
    void RequireToken(char code);
    void RequireSymbol(std::string_view word);
    bool IsSymbol(std::string_view word) const;

    // For a string token its decoded bytes (valid until the next NextToken), else the source text.
    std::string_view TokenView() const;
    std::string TokenText() const { return std::string(TokenView()); }
    // The source text of a float token without its type letter.
    std::string_view TokenFloatText() const;
    // TokenText as a 32-bit integer (EConvertError from StrToInt).
    int TokenInteger() const;
    // The wide text of the last wide string token.
    const std::u16string& TokenWideText() const { return wideText_; }
    // 0 or the letter that ended the last float token.
    char FloatType() const { return floatType_; }
    // The dotted name A.B.C starting at the current symbol.
    std::string ReadComponentIdent();
    // The string or wide string at the current token joined with those that follow with '+'; the
    // token after them is current. The sum is wide when any of its parts is: its narrow parts are
    // then widened byte by byte, as quoted characters are within a wide string.
    TStringSum ReadStringSum();
    // A property name "A.B.C" (blanks allowed around the dots) starting at the current symbol;
    // the next token follows it.
    std::string ReadPropertyName();
    // Reads the body of a {...} binary value (the current token is '{') into the target, then the
    // next token.
    void ReadHexBlock(TStream& target);
    // Appends the decoded bytes of a {...} binary value to the text, then reads the next token.
    void ReadHexBlock(std::string& target);

    int SourceLine() const { return sourceLine_; }
    // Stream offset of the current token.
    int64_t SourcePos() const { return origin_ + (tokenPtr_ - buffer_); }

    [[noreturn]] void RaiseParseError(std::string_view message) const;

private:
    void ReadBuffer();
    void SkipBlanks();
    void AppendToSum(TStringSum& sum) const;
    template <typename Sink>
    void ReadHex(Sink&& sink);

    TStream& stream_;
    std::unique_ptr<char[]> storage_;  // freed also when the constructor's first token fails
    char* buffer_;
    char* bufPtr_;
    char* bufEnd_;
    char* sourcePtr_;
    char* sourceEnd_;
    char* tokenPtr_;
    char* stringPtr_;
    int sourceLine_ = 1;
    char saveChar_ = 0;
    int64_t origin_ = 0;
    char token_ = 0;
    char floatType_ = 0;
    std::u16string wideText_;
};

}  // namespace localizer

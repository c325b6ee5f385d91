/*
 * Tokenizes form text read from a stream through a buffer that holds only complete lines.
 * ReadBuffer moves the unread tail to the front, refills, cuts the source back to the last line
 * feed and stores a zero sentinel at sourceEnd_, keeping the overwritten byte in saveChar_.
 * NextToken skips blanks, refilling when it meets the sentinel, and classifies the next token. It
 * decodes narrow strings in place in the buffer and wide ones into wideText_. tokenPtr_,
 * sourcePtr_ and stringPtr_ delimit the current token for the accessors, and the compound readers
 * are built on NextToken. The destructor seeks the stream back to the current token.
 */
#include "model/forms/TParser.h"

#include <cstring>

#include "env/AnsiCase.h"
#include "env/Format.h"
#include "env/StrToInt.h"

namespace localizer {
namespace {

// Plain ASCII letters and '_' only; bytes of 128 and above are never letters.
inline bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool IsIdentChar(unsigned char c) { return IsLetter(c) || IsDigit(c); }
// -1 marks a non-hex character, and the scanning loops stop on it.
inline int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each byte as the UTF-16 unit of the same value.
void AppendWidened(std::u16string& wide, std::string_view narrow) {
    // Byte 0xE9 becomes the unit 0x00E9.
    for (const char c : narrow) wide.push_back(static_cast<unsigned char>(c));
}

}  // namespace

TParser::TParser(TStream& stream) : stream_(stream) {
    // The extra byte makes room for a sentinel even when the buffer is full.
    storage_ = std::make_unique<char[]>(kBufferSize + 1);
    buffer_ = storage_.get();
    // Starting with a zero at sourcePtr_ makes the first SkipBlanks call ReadBuffer.
    buffer_[0] = 0;
    bufPtr_ = buffer_;
    bufEnd_ = buffer_ + kBufferSize;
    sourcePtr_ = sourceEnd_ = tokenPtr_ = stringPtr_ = buffer_;
    // If this first token fails, storage_ still frees the buffer.
    NextToken();
}

TParser::~TParser() {
    if (buffer_) {
        // tokenPtr_ - bufPtr_ is the negated count of bytes read from the stream but not yet
        // consumed, so seeking by it leaves the stream at the current token's start.
        stream_.Seek(tokenPtr_ - bufPtr_, TSeekOrigin::soCurrent);
    }
}

void TParser::RaiseParseError(std::string_view message) const {
    throw EParserError(Format(SParseError, {message, sourceLine_}));
}

void TParser::ReadBuffer() {
    // origin_ accumulates the bytes dropped from the front, so SourcePos stays an offset into the
    // whole stream.
    origin_ += sourcePtr_ - buffer_;
    *sourceEnd_ = saveChar_;
    // The unread bytes from sourcePtr_ up to bufPtr_ include the partial line held back by the
    // previous refill.
    const size_t count = static_cast<size_t>(bufPtr_ - sourcePtr_);
    if (count != 0) std::memmove(buffer_, sourcePtr_, count);
    bufPtr_ = buffer_ + count;
    bufPtr_ += stream_.Read(bufPtr_, static_cast<size_t>(bufEnd_ - bufPtr_));
    sourcePtr_ = buffer_;
    sourceEnd_ = bufPtr_;
    tokenPtr_ = stringPtr_ = buffer_;
    // A full buffer may end mid-line. With its last line feed at offset 4000, the source ends at
    // 4001 and the remaining 95 bytes are carried into the next refill. A buffer with no line feed
    // at all raises "Line too long".
    if (sourceEnd_ == bufEnd_) {
        // Keep only complete lines: the source ends at the start of the last line.
        char* p = sourceEnd_;
        while (p > buffer_ && p[-1] != '\n') --p;
        sourceEnd_ = p;
        if (sourceEnd_ == buffer_) RaiseParseError(SLineTooLong);
    }
    saveChar_ = *sourceEnd_;
    *sourceEnd_ = 0;
}

void TParser::SkipBlanks() {
    for (;;) {
        const unsigned char c = static_cast<unsigned char>(*sourcePtr_);
        // A zero is the sentinel. If it is still there after a refill, the stream is exhausted and
        // the caller sees toEOF.
        if (c == 0) {
            ReadBuffer();
            if (*sourcePtr_ == 0) return;
            continue;
        }
        // Lines are counted by LF, and every byte below 33 (space, tab, CR) is a blank.
        if (c == 10) ++sourceLine_;
        else if (c >= 33) return;
        ++sourcePtr_;
    }
}

char TParser::NextToken() {
    SkipBlanks();
    char* p = sourcePtr_;
    tokenPtr_ = p;
    char result;
    const unsigned char first = static_cast<unsigned char>(*p);
    if (IsLetter(first)) {
        ++p;
        while (IsIdentChar(static_cast<unsigned char>(*p))) ++p;
        result = toSymbol;
    } else if (first == '#' || first == '\'') {
        // First pass: count the characters and find out whether the string is wide.
        bool wide = false;
        size_t count = 0;
        for (;;) {
            if (*p == '#') {
                ++p;
                uint32_t value = 0;
                while (IsDigit(static_cast<unsigned char>(*p))) value = value * 10 + static_cast<uint32_t>(*p++ - '0');
                // One code above 255 in any part makes the whole token wide, as with 'a'#8364'b'.
                if (static_cast<int32_t>(value) > 255) wide = true;
                ++count;
            } else if (*p == '\'') {
                ++p;
                for (;;) {
                    const char c = *p;
                    // A zero, CR or LF before the closing quote means the string is not closed on
                    // its line.
                    if (c == 0 || c == 10 || c == 13) {
                        sourcePtr_ = p;
                        RaiseParseError(SInvalidString);
                    }
                    // A doubled quote is a literal quote, so 'it''s' gives it's. A single quote
                    // ends the part.
                    if (c == '\'') {
                        ++p;
                        if (*p != '\'') break;
                    }
                    ++count;
                    ++p;
                }
            } else {
                // One token is a run of #n and '...' parts with no blanks between them, as in
                // 'a'#13#10'b'.
                break;
            }
        }
        const char* end = p;
        // Second pass over the same bytes.
        const char* s = tokenPtr_;
        if (!wide) {
            // Decoding in place works because every decoded byte comes from at least one source
            // byte, so out never overtakes s.
            char* out = tokenPtr_;
            while (s < end) {
                if (*s == '#') {
                    ++s;
                    uint32_t value = 0;
                    while (IsDigit(static_cast<unsigned char>(*s))) value = value * 10 + static_cast<uint32_t>(*s++ - '0');
                    *out++ = static_cast<char>(value & 0xFF);
                } else {
                    ++s;  // opening quote
                    for (;;) {
                        if (*s == '\'') {
                            ++s;
                            if (*s != '\'') break;
                        }
                        *out++ = *s++;
                    }
                }
            }
            // For a narrow string the decoded bytes end at stringPtr_, which TokenView uses.
            stringPtr_ = out;
            result = toString;
        } else {
            wideText_.clear();
            wideText_.reserve(count);
            while (s < end) {
                if (*s == '#') {
                    ++s;
                    uint32_t value = 0;
                    while (IsDigit(static_cast<unsigned char>(*s))) value = value * 10 + static_cast<uint32_t>(*s++ - '0');
                    // Codes keep their low 16 bits, so #8364 becomes U+20AC.
                    wideText_.push_back(static_cast<char16_t>(value & 0xFFFF));
                } else {
                    ++s;
                    for (;;) {
                        if (*s == '\'') {
                            ++s;
                            if (*s != '\'') break;
                        }
                        wideText_.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s++)));
                    }
                }
            }
            // The buffer is left undecoded here; the text is in wideText_.
            stringPtr_ = tokenPtr_;
            result = toWString;
        }
    } else if (first == '$') {
        // '$' and the hex digits after it form an integer token; conversion is left to
        // TokenInteger.
        ++p;
        while (HexValue(static_cast<unsigned char>(*p)) >= 0) ++p;
        result = toInteger;
    } else if (first == '-' || IsDigit(first)) {
        ++p;
        while (IsDigit(static_cast<unsigned char>(*p))) ++p;
        result = toInteger;
        for (;;) {
            const char c = *p;
            // Any digit, '.', 'e', 'E', '+' or '-' after the integer part turns the token into a
            // float, as in "1.5E+3".
            if (!(IsDigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) break;
            ++p;
            result = toFloat;
        }
        const char c = *p;
        // A trailing c, d or s (any case) forces a float and is kept in floatType_, so "3s" is a
        // float with type 's'.
        if (c == 'c' || c == 'C' || c == 'd' || c == 'D' || c == 's' || c == 'S') {
            result = toFloat;
            floatType_ = c;
            ++p;
        } else {
            floatType_ = 0;
        }
    } else {
        result = static_cast<char>(first);
        // The sentinel is not stepped over, so further calls keep returning toEOF.
        if (result != toEOF) ++p;
    }
    sourcePtr_ = p;
    token_ = result;
    return result;
}

void TParser::RequireToken(char code) {
    if (token_ == code) return;
    switch (code) {
        // RaiseParseError never returns, so the cases need no break.
        case toSymbol: RaiseParseError(SIdentifierExpected);
        case toString: RaiseParseError(SStringExpected);
        case toInteger:
        case toFloat: RaiseParseError(SNumberExpected);
        default: RaiseParseError(Format(SCharExpected, {std::string_view(&code, 1)}));
    }
}

bool TParser::IsSymbol(std::string_view word) const {
    if (token_ != toSymbol) return false;
    // The symbol's source span is compared case-insensitively.
    const std::string_view text(tokenPtr_, static_cast<size_t>(sourcePtr_ - tokenPtr_));
    return SameText(text, word);
}

void TParser::RequireSymbol(std::string_view word) {
    if (!IsSymbol(word)) RaiseParseError(Format(SSymbolExpected, {word}));
}

std::string_view TParser::TokenView() const {
    const char* end = token_ == toString ? stringPtr_ : sourcePtr_;
    return std::string_view(tokenPtr_, static_cast<size_t>(end - tokenPtr_));
}

std::string_view TParser::TokenFloatText() const {
    size_t length = static_cast<size_t>(sourcePtr_ - tokenPtr_);
    // Drops the type letter, so "12.5c" gives "12.5".
    if (floatType_ != 0 && length > 0) --length;
    return std::string_view(tokenPtr_, length);
}

int TParser::TokenInteger() const { return StrToInt(TokenView()); }

std::string TParser::ReadPropertyName() {
    RequireToken(toSymbol);
    // The first segment is copied before NextToken, since a refill may move the buffer under the
    // view.
    std::string name = TokenText();
    NextToken();
    // Each part is a separate token, so blanks around the dots are allowed: "Font . Name" gives
    // "Font.Name".
    while (Token() == '.') {
        NextToken();
        RequireToken(toSymbol);
        name += '.';
        name.append(TokenView());
        NextToken();
    }
    return name;
}

TStringSum TParser::ReadStringSum() {
    TStringSum sum;
    AppendToSum(sum);
    // The token after each part is read to look for '+'; when it is anything else, it stays
    // current for the caller.
    while (NextToken() == '+') {
        NextToken();
        // Every later part must be a string or a wide string.
        if (token_ != toWString) RequireToken(toString);
        AppendToSum(sum);
    }
    return sum;
}

void TParser::AppendToSum(TStringSum& sum) const {
    // The first wide part widens everything collected narrow so far. Later narrow parts are
    // widened byte by byte.
    if (token_ == toWString && !sum.Wide) {
        sum.Wide = true;
        AppendWidened(sum.WideText, sum.Narrow);
        sum.Narrow.clear();
    }
    if (!sum.Wide) sum.Narrow.append(TokenView());
    else if (token_ == toWString) sum.WideText += wideText_;
    else AppendWidened(sum.WideText, TokenView());
}

std::string TParser::ReadComponentIdent() {
    RequireToken(toSymbol);
    // Scans the characters directly from just past the symbol, so, unlike ReadPropertyName, no
    // blanks may stand around the dots. token_ stays toSymbol, and the caller must call NextToken.
    char* p = sourcePtr_;
    while (*p == '.') {
        ++p;
        if (!IsLetter(static_cast<unsigned char>(*p))) {
            sourcePtr_ = p;
            RaiseParseError(SIdentifierExpected);
        }
        do ++p;
        while (IsIdentChar(static_cast<unsigned char>(*p)));
    }
    sourcePtr_ = p;
    return std::string(tokenPtr_, static_cast<size_t>(sourcePtr_ - tokenPtr_));
}

template <typename Sink>
void TParser::ReadHex(Sink&& sink) {
    // Expects the '{' token already consumed, with sourcePtr_ just past it.
    SkipBlanks();
    while (*sourcePtr_ != '}') {
        unsigned char bytes[256];
        size_t count = 0;
        const char* p = sourcePtr_;
        // Decodes in chunks of up to 256 bytes; a chunk also ends at the first non-hex pair, such
        // as a line break.
        while (count < sizeof bytes) {
            const int high = HexValue(static_cast<unsigned char>(p[0]));
            if (high < 0) break;
            const int low = HexValue(static_cast<unsigned char>(p[1]));
            if (low < 0) break;
            bytes[count++] = static_cast<unsigned char>(high << 4 | low);
            p += 2;
        }
        // Any other character where a hex pair should start is an error, as is the end of the
        // stream before '}', since the sentinel is not hex.
        if (count == 0) RaiseParseError(SInvalidBinary);
        sink(bytes, count);
        // Only the decoded pairs are passed, two characters per byte.
        sourcePtr_ += count * 2;
        // The chunk has already gone to the sink, so a refill here loses nothing.
        SkipBlanks();
    }
    // Reads the token at the closing brace.
    NextToken();
}

void TParser::ReadHexBlock(TStream& target) {
    ReadHex([&](const unsigned char* bytes, size_t count) { target.WriteBuffer(bytes, count); });
}

void TParser::ReadHexBlock(std::string& target) {
    ReadHex([&](const unsigned char* bytes, size_t count) { target.append(reinterpret_cast<const char*>(bytes), count); });
}

}  // namespace localizer

/*
 * Compiles form text into the binary form layout that ObjectResourceToText reads back, and can
 * wrap it in a resource header. A TParser supplies the tokens, and TextToResourceConverter walks
 * objects, properties and values recursively, appending tagged bytes to the caller's string. Each
 * method leaves the parser on the token after what it consumed. ObjectTextToResource compiles
 * first and then reads the class name back out of the bytes to name the resource.
 */
#include "model/forms/ObjectTextToResource.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "env/AnsiCase.h"
#include "env/Exception.h"
#include "env/StrToInt.h"
#include "model/forms/FormModelTypes.h"
#include "model/forms/TFormReader.h"
#include "model/forms/TParser.h"
#include "model/forms/ValueTags.h"
#include "restools/ResFileWriter.h"

namespace localizer {
namespace {

// A float text (with '.' as decimal separator) as the 80-bit extended value; EConvertError when
// it is no number, as the class library's StrToFloat.
long double TextToFloat(std::string_view text) {
    long double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A partly read text such as "1.5x" is refused just like one that is no number at all.
    if (result.ec == std::errc::invalid_argument || result.ptr != text.data() + text.size())
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return value;  // out of range: from_chars leaves the value; the class library overflows too
}

// Integers are 32-bit as in the tokenizer; a value beyond that range (written by a later compiler
// as a 64-bit integer) is kept as such rather than refused.
int64_t TextToInteger(std::string_view text) {
    // Texts that fit 32 bits take the usual conversion; only the rest reach the 64-bit parsing
    // below.
    int value32 = 0;
    if (TryStrToInt(text, value32)) return value32;
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) negative = digits[0] == '-', digits.remove_prefix(1);
    int base = 10;
    if (!digits.empty() && digits[0] == '$') base = 16, digits.remove_prefix(1);
    uint64_t magnitude = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    // Decimal magnitudes are capped at 2^63 for negatives and at 2^63−1 otherwise, while
    // hexadecimal that reaches this point takes any 64-bit pattern.
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size() ||
        (base == 10 && magnitude > (negative ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull)))
        return StrToInt(text);  // raises the class library's conversion error
    // The negation is done in unsigned arithmetic: "-9223372036854775808" gives a magnitude of
    // 2^63, and 0 − 2^63 wraps to 2^63, which casts to INT64_MIN without signed overflow.
    return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// Holds the parser, the output and the nesting count; each ConvertObject call compiles one object,
// and children are compiled recursively.
class TextToResourceConverter {
public:
    TextToResourceConverter(TParser& parser, std::string& out) : parser_(parser), out_(out) {}

    void ConvertObject() {
        Enter();
        uint8_t flags = 0;
        // The keyword sets the prefix flags the reader decodes: 1 for inherited and 4 for inline,
        // while a plain object sets none.
        if (parser_.IsSymbol("INHERITED")) flags = 1;
        else if (parser_.IsSymbol("INLINE")) flags = 4;
        else parser_.RequireSymbol("OBJECT");
        parser_.NextToken();
        // Header.
        parser_.RequireToken(toSymbol);
        std::string className = parser_.TokenText();
        std::string objectName;
        // With a colon, the first symbol was the object name and the second the class; without
        // one, the object is unnamed.
        if (parser_.NextToken() == ':') {
            parser_.NextToken();
            parser_.RequireToken(toSymbol);
            objectName = std::move(className);
            className = parser_.TokenText();
            parser_.NextToken();
        }
        int position = -1;
        // An order position "[n]" adds flag 2 and is written as a tagged integer right after the
        // prefix byte.
        if (parser_.Token() == '[') {
            parser_.NextToken();
            position = parser_.TokenInteger();
            parser_.NextToken();
            parser_.RequireToken(']');
            parser_.NextToken();
            flags |= 2;
        }
        // With no flag set, no prefix byte is written, so the object starts with its class name.
        if (flags) {
            out_ += static_cast<char>(0xF0 | flags);
            if (flags & 2) WriteInteger(position);
        }
        WriteShortString(className);
        WriteShortString(objectName);
        // Any object keyword also ends the properties, because child objects follow them directly.
        while (!parser_.IsSymbol("END") && !parser_.IsSymbol("OBJECT") && !parser_.IsSymbol("INHERITED") &&
               !parser_.IsSymbol("INLINE"))
            ConvertProperty();
        // This zero ends the property list; the zero after the children ends the object.
        out_ += '\0';
        while (!parser_.IsSymbol("END")) ConvertObject();
        out_ += '\0';
        parser_.NextToken();
        Leave();
    }

private:
    void Enter() {
        // Raised on entry and lowered in Leave, depth_ is the number of open objects and values;
        // one more than kMaxDepth raises a parse error.
        if (++depth_ > TFormReader::kMaxDepth) parser_.RaiseParseError(SInvalidPropertyValue);
    }
    void Leave() { --depth_; }

    template <typename T>
    void Put(T value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        out_.append(bytes, sizeof(T));
    }
    void WriteShortString(std::string_view text) {
        // A short string holds at most 255 bytes; longer names are cut as the class library's WriteStr does.
        const size_t length = text.size() > 255 ? 255 : text.size();
        out_ += static_cast<char>(length);
        out_.append(text.substr(0, length));
    }
    void WriteInteger(int64_t value) {
        // The narrowest tag that holds the value is chosen: 100 takes vaInt8, 200 takes vaInt16
        // and 40000 takes vaInt32.
        if (value >= -128 && value <= 127) {
            out_ += static_cast<char>(vaInt8);
            Put(static_cast<int8_t>(value));
        } else if (value >= -32768 && value <= 32767) {
            out_ += static_cast<char>(vaInt16);
            Put(static_cast<int16_t>(value));
        } else if (value >= INT32_MIN && value <= INT32_MAX) {
            out_ += static_cast<char>(vaInt32);
            Put(static_cast<int32_t>(value));
        } else {
            out_ += static_cast<char>(vaInt64);
            Put(value);
        }
    }
    void WriteString(std::string_view text) {
        // Up to 255 bytes fit the one-byte length of vaString; a 300-byte text takes vaLString
        // with a 32-bit length.
        if (text.size() <= 255) {
            out_ += static_cast<char>(vaString);
            out_ += static_cast<char>(text.size());
        } else {
            out_ += static_cast<char>(vaLString);
            Put(static_cast<uint32_t>(text.size()));
        }
        out_.append(text);
    }
    void WriteWideString(std::u16string_view text) {
        out_ += static_cast<char>(vaWString);
        Put(static_cast<uint32_t>(text.size()));
        for (char16_t c : text) Put(static_cast<uint16_t>(c));
    }
    void WriteIdent(std::string_view ident) {
        // These four words are matched ignoring case and become tags with no data, so "TRUE" reads
        // back as "True".
        if (SameText(ident, "False")) out_ += static_cast<char>(vaFalse);
        else if (SameText(ident, "True")) out_ += static_cast<char>(vaTrue);
        else if (SameText(ident, "Null")) out_ += static_cast<char>(vaNull);
        else if (SameText(ident, "nil")) out_ += static_cast<char>(vaNil);
        else {
            out_ += static_cast<char>(vaIdent);
            WriteShortString(ident);
        }
    }
    // The type letter after the number selects single (s), currency (c) or date (d); any other
    // letter gives the 80-bit extended value.
    void WriteFloat(std::string_view text, char type) {
        const long double value = TextToFloat(text);
        switch (type) {
            case 's':
            case 'S':
                out_ += static_cast<char>(vaSingle);
                Put(static_cast<float>(value));
                break;
            case 'c':
            case 'C': {
                // The text holds the currency's 64-bit integer (value times 10000): the class
                // library divides by 10000 and stores the currency, which multiplies back.
                out_ += static_cast<char>(vaCurrency);
                // For example, "15000c" stores 15000; the value is rounded first, and a value that
                // is not finite or too large is written as INT64_MIN.
                const long double scaled = std::nearbyint(value);
                Put(std::isfinite(scaled) && std::fabs(scaled) < 9.2e18L ? static_cast<int64_t>(scaled) : INT64_MIN);
                break;
            }
            case 'd':
            case 'D':
                out_ += static_cast<char>(vaDate);
                Put(static_cast<double>(value));
                break;
            default: {
                out_ += static_cast<char>(vaExtended);
                char bytes[sizeof(long double)];
                std::memcpy(bytes, &value, sizeof value);
                // Only the first ten bytes of the long double hold the 80-bit value; the padding
                // after them is dropped.
                out_.append(bytes, 10);
            }
        }
    }

    void ConvertProperty() {
        const std::string name = parser_.ReadPropertyName();
        WriteShortString(name);
        parser_.RequireToken('=');
        parser_.NextToken();
        ConvertValue();
    }

    void ConvertValue() {
        Enter();
        switch (parser_.Token()) {
            case toSymbol:
                WriteIdent(parser_.ReadComponentIdent());
                break;
            case toString:
            case toWString: {
                const TStringSum sum = parser_.ReadStringSum();
                if (sum.Wide) WriteWideString(sum.WideText);
                else WriteString(sum.Narrow);
                // ReadStringSum already stands on the next token, so this case returns before the
                // shared NextToken and balances depth_ itself; otherwise a token would be skipped.
                Leave();
                return;  // the token after the string is current
            }
            case toInteger: WriteInteger(TextToInteger(parser_.TokenView())); break;
            case toFloat: WriteFloat(parser_.TokenFloatText(), parser_.FloatType()); break;
            case '[':
                parser_.NextToken();
                out_ += static_cast<char>(vaSet);
                // An empty set "[]" writes only the tag and the zero; otherwise comma-separated
                // symbols are required until "]".
                if (parser_.Token() != ']') {
                    for (;;) {
                        parser_.RequireToken(toSymbol);
                        WriteShortString(parser_.TokenView());
                        if (parser_.NextToken() == ']') break;
                        parser_.RequireToken(',');
                        parser_.NextToken();
                    }
                }
                out_ += '\0';
                break;
            case '(':
                parser_.NextToken();
                out_ += static_cast<char>(vaList);
                while (parser_.Token() != ')') ConvertValue();
                out_ += '\0';
                break;
            case '{': {
                out_ += static_cast<char>(vaBinary);
                // The size is known only after the hex block is read, so four zero bytes are
                // reserved and patched afterwards: "{0A0B}" appends two bytes and stores a size of
                // 2.
                const size_t sizeAt = out_.size();
                Put(uint32_t{0});
                parser_.ReadHexBlock(out_);
                const uint32_t size = static_cast<uint32_t>(out_.size() - sizeAt - 4);
                std::memcpy(out_.data() + sizeAt, &size, 4);
                break;
            }
            case '<':
                parser_.NextToken();
                // Each item is "item", then an optional "[n]" written as a tagged integer, then
                // its properties until "end", stored as a list ended by a zero; one more zero
                // closes the collection.
                out_ += static_cast<char>(vaCollection);
                while (parser_.Token() != '>') {
                    parser_.RequireSymbol("item");
                    parser_.NextToken();
                    if (parser_.Token() == '[') {
                        parser_.NextToken();
                        const int index = parser_.TokenInteger();
                        parser_.NextToken();
                        parser_.RequireToken(']');
                        parser_.NextToken();
                        WriteInteger(index);
                    }
                    out_ += static_cast<char>(vaList);
                    while (!parser_.IsSymbol("end")) ConvertProperty();
                    out_ += '\0';
                    parser_.NextToken();
                }
                out_ += '\0';
                break;
            default: parser_.RaiseParseError(SInvalidPropertyValue);
        }
        // Every case except strings stops on its last token, so one step moves the parser past the
        // value.
        parser_.NextToken();
        Leave();
    }

    TParser& parser_;
    std::string& out_;
    int depth_ = 0;
};

}  // namespace

void ObjectTextToBinary(TStream& input, std::string& out) {
    TParser parser(input);
    out += "TPF0";
    TextToResourceConverter(parser, out).ConvertObject();
}

void ObjectTextToResource(TStream& input, std::string& out) {
    std::string binary;
    ObjectTextToBinary(input, binary);
    // The class name follows the signature and the object prefix (flags, order index).
    size_t pos = 4;
    // The prefix byte is present only when its high nibble is set, just as ConvertObject writes
    // it.
    const uint8_t prefix = static_cast<uint8_t>(binary[pos]);
    if ((prefix & 0xF0) == 0xF0) {
        ++pos;
        if (prefix & 2) {
            const uint8_t tag = static_cast<uint8_t>(binary[pos++]);
            // Skips the position's tag and payload: 1, 2 or 4 bytes for the narrow tags, otherwise
            // the 8 of vaInt64.
            pos += tag == vaInt8 ? 1 : tag == vaInt16 ? 2 : tag == vaInt32 ? 4 : 8;
        }
    }
    const size_t length = static_cast<uint8_t>(binary[pos]);
    // For "inherited Form1: TForm1[2]" the bytes are F3, vaInt8, 2, then length 6 and "TForm1", so
    // the resource is named "TFORM1".
    std::string name = binary.substr(pos + 1, length);
    name = UpperCaseAscii(name);
    ByteWriter header;
    // The header records the size of the binary form, which follows it unchanged.
    WriteFormResourceHeader(header, name, static_cast<uint32_t>(binary.size()));
    out.reserve(out.size() + header.Size() + binary.size());
    out += header.Bytes();
    out += binary;
}

}  // namespace localizer

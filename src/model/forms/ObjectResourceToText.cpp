/*
 * Turns a binary form into form text by reading it in order with one Converter.
 * ObjectResourceToText skips the 16-bit resource header and passes the rest to ObjectBinaryToText,
 * whose Converter checks the signature and then recurses through objects, properties and values.
 * Each read advances one shared position and each write appends to the caller's string. Every read
 * checks bounds, so truncated data raises a read error, and nesting deeper than the form reader's
 * limit is refused.
 */
#include "model/forms/ObjectResourceToText.h"

#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "env/CodePage.h"
#include "env/SystemCodePages.h"
#include "model/forms/TFormReader.h"
#include "model/forms/ValueTags.h"
#include "env/TStream.h"

namespace localizer {
namespace {

// The extended case copies ten bytes into a long double, which matches the 80-bit layout only when
// the mantissa has 64 bits.
static_assert(LDBL_MANT_DIG == 64, "the 80-bit extended format is read through long double");

constexpr char kHex[] = "0123456789ABCDEF";
// Output characters per string piece; binary lines hold half as many bytes, two hex digits each,
// so they are 64 characters wide too.
constexpr size_t kPieceLength = 64;

[[noreturn]] void ReadError() { throw EReadError(SReadError); }
[[noreturn]] void InvalidValue() { throw EReadError(SInvalidPropertyValue); }

// Shortest text that reads back to the same value, in the form text's notation (E, no '+').
template <typename Float>
std::string FloatText(Float value) {
    char buffer[128];
    // Without a precision, to_chars writes the shortest text that reads back exactly, such as
    // "1.5e-07" or "1e+20".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string raw(buffer, result.ptr);
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // The exponent is rewritten: "e" becomes "E", a "+" is dropped, a "-" is kept, and leading
        // zeros go while one digit remains, so "1.5e-07" becomes "1.5E-7" and "1e+20" becomes
        // "1E20".
        if (c == 'e') {
            text += 'E';
            size_t j = i + 1;
            if (j < raw.size() && raw[j] == '+') ++j;
            else if (j < raw.size() && raw[j] == '-') text += raw[j++];
            while (j + 1 < raw.size() && raw[j] == '0') ++j;
            text.append(raw, j, std::string::npos);
            break;
        }
        text += c;
    }
    return text;
}

class Converter {
public:
    Converter(std::string_view data, std::string& out, unsigned codePage) : data_(data), out_(out), codePage_(codePage) {}

    void Run() {
        if (Remaining() < 4 || data_.substr(pos_, 4) != "TPF0") throw EReadError("Invalid stream format");
        pos_ += 4;
        ConvertObject(0);
    }

    size_t pos_ = 0;

private:
    size_t Remaining() const { return data_.size() - pos_; }
    // Byte and Peek raise at the end of the data, so the loops that wait for a zero terminator
    // stop on truncated input.
    uint8_t Byte() {
        if (pos_ >= data_.size()) ReadError();
        return static_cast<uint8_t>(data_[pos_++]);
    }
    uint8_t Peek() {
        if (pos_ >= data_.size()) ReadError();
        return static_cast<uint8_t>(data_[pos_]);
    }
    std::string_view Bytes(uint64_t count) {
        // The count may be a 32-bit length taken from the data; it is compared before slicing, so
        // a length past the end raises instead of being cut short.
        if (count > Remaining()) ReadError();
        const std::string_view result = data_.substr(pos_, static_cast<size_t>(count));
        pos_ += static_cast<size_t>(count);
        return result;
    }
    template <typename T>
    T Fixed() {
        T value;
        const std::string_view bytes = Bytes(sizeof(T));
        std::memcpy(&value, bytes.data(), sizeof(T));
        return value;
    }
    std::string_view ShortString() { return Bytes(Byte()); }
    int64_t Integer() {
        switch (Byte()) {
            case vaInt8: return Fixed<int8_t>();
            case vaInt16: return Fixed<int16_t>();
            case vaInt32: return Fixed<int32_t>();
            case vaInt64: return Fixed<int64_t>();
            default: InvalidValue();
        }
    }

    void Indent(int indent) { out_.append(static_cast<size_t>(indent), ' '); }
    void NewLine() { out_ += "\r\n"; }
    void Enter(int depth) {
        if (depth > TFormReader::kMaxDepth) InvalidValue();
    }

    void ConvertObject(int indent) {
        // The indent grows by two per level, so half of it is the depth checked; a property value
        // counts two levels deeper than its object.
        Enter(indent / 2);
        uint8_t flags = 0;
        int64_t position = -1;
        // A byte with the high nibble set is a prefix: flag 1 marks inherited, flag 4 inline, and
        // flag 2 an order position that follows as a tagged integer.
        if ((Peek() & 0xF0) == 0xF0) {
            flags = Byte() & 0x0F;
            if (flags & 2) position = Integer();
        }
        const std::string_view className = ShortString();
        const std::string_view objectName = ShortString();
        Indent(indent);
        out_ += (flags & 1) ? "inherited " : (flags & 4) ? "inline " : "object ";
        // An unnamed object is written as its class alone ("object TFoo"); a named one with flag 2
        // as "object Name: TFoo[2]".
        if (!objectName.empty()) out_.append(objectName).append(": ");
        out_.append(className);
        if (flags & 2) out_.append("[").append(std::to_string(position)).append("]");
        NewLine();
        while (Peek() != 0) ConvertProperty(indent + 2);
        // Skips the zero that ends the properties; child objects follow until their own zero.
        ++pos_;
        while (Peek() != 0) ConvertObject(indent + 2);
        ++pos_;
        Indent(indent);
        out_ += "end";
        NewLine();
    }

    void ConvertProperty(int indent) {
        const std::string_view name = ShortString();
        Indent(indent);
        out_.append(name).append(" = ");
        ConvertValue(indent + 2);
        NewLine();
    }

    // Cuts the text into pieces of about 64 output characters, joined by " +" and a new indented
    // line. Printable characters go inside quotes, while control characters and the quote go
    // outside as #n, so "It's" becomes 'It'#39's'.
    void WriteString(std::string_view text, int indent) {
        if (text.empty()) {
            out_ += "''";
            return;
        }
        size_t i = 0;
        bool first = true;
        while (i < text.size()) {
            if (!first) {
                out_ += " +";
                NewLine();
                Indent(indent);
            }
            first = false;
            size_t length = 0;
            bool quoted = false;
            // The limit is checked before each character, so a piece can run a few characters past
            // 64 when it ends in a #n code or a closing quote.
            while (i < text.size() && length < kPieceLength) {
                const unsigned char c = static_cast<unsigned char>(text[i++]);
                if (c >= 32 && c != '\'') {
                    if (!quoted) out_ += '\'', quoted = true, ++length;
                    out_ += static_cast<char>(c);
                    ++length;
                } else {
                    if (quoted) out_ += '\'', quoted = false, ++length;
                    std::string code(1, '#');
                    code += std::to_string(c);
                    out_ += code;
                    length += code.size();
                }
            }
            if (quoted) out_ += '\'';
        }
    }

    void WriteWide(std::u16string_view wide, int indent) {
        if (codePage_ == 0) codePage_ = SystemAnsiCodePage();  // once per form
        // Wide text is narrowed into codePage_ and then quoted like an 8-bit string.
        WriteString(WideToAnsi(codePage_, wide), indent);
    }

    void ConvertValue(int indent) {
        Enter(indent / 2);
        const uint8_t tag = Byte();
        switch (tag) {
            // Each element goes on its own indented line; the zero after the last one is skipped
            // before ")".
            case vaList:
                out_ += '(';
                while (Peek() != 0) {
                    NewLine();
                    Indent(indent);
                    ConvertValue(indent + 2);
                }
                ++pos_;
                out_ += ')';
                return;
            case vaInt8: out_ += std::to_string(Fixed<int8_t>()); return;
            case vaInt16: out_ += std::to_string(Fixed<int16_t>()); return;
            case vaInt32: out_ += std::to_string(Fixed<int32_t>()); return;
            case vaInt64: out_ += std::to_string(Fixed<int64_t>()); return;
            case vaExtended: {
                // The ten bytes go into a zeroed long double, so the bytes past the 80-bit value
                // are zero.
                const std::string_view bytes = Bytes(10);
                long double value = 0;
                std::memset(&value, 0, sizeof value);
                std::memcpy(&value, bytes.data(), 10);
                // For example, 100 prints as "100" and becomes "100.0", while "1E20" keeps its E.
                std::string text = FloatText(value);
                // Keep it a float token: digits alone would read back as an integer.
                if (text.find_first_of(".EIN") == std::string::npos) text += ".0";
                out_ += text;
                return;
            }
            // Single and date get their type letter after the shortest text, so 1.5 as a single
            // becomes "1.5s".
            case vaSingle: out_ += FloatText(Fixed<float>()) + "s"; return;
            case vaDate: out_ += FloatText(Fixed<double>()) + "d"; return;
            // Currency is printed as its raw 64-bit integer with "c", the form the text converter
            // reads back.
            case vaCurrency: out_ += std::to_string(Fixed<int64_t>()) + "c"; return;
            case vaString: WriteString(ShortString(), indent); return;
            case vaLString: WriteString(Bytes(Fixed<uint32_t>()), indent); return;
            case vaWString: {
                const uint32_t count = Fixed<uint32_t>();
                // The count is in UTF-16 units, so twice as many bytes are taken; the 64-bit
                // product cannot wrap before Bytes checks it.
                const std::string_view bytes = Bytes(uint64_t{count} * 2);
                std::u16string wide(count, u'\0');
                std::memcpy(wide.data(), bytes.data(), bytes.size());
                WriteWide(wide, indent);
                return;
            }
            case vaUTF8String: {
                const std::string_view bytes = Bytes(Fixed<uint32_t>());
                // The UTF-8 bytes are decoded to UTF-16 first, so they end up in the same code
                // page as wide strings.
                WriteWide(AnsiToWide(65001, bytes), indent);
                return;
            }
            case vaIdent: out_.append(ShortString()); return;
            case vaNull: out_ += "Null"; return;
            case vaFalse: out_ += "False"; return;
            case vaTrue: out_ += "True"; return;
            case vaNil: out_ += "nil"; return;
            case vaBinary: {
                // Each byte becomes two hex digits, 32 bytes per line, and every line, the first
                // included, starts new and indented; no bytes give "{}".
                const std::string_view bytes = Bytes(Fixed<uint32_t>());
                out_ += '{';
                for (size_t i = 0; i < bytes.size(); ++i) {
                    if (i % (kPieceLength / 2) == 0) {
                        NewLine();
                        Indent(indent);
                    }
                    const unsigned char b = static_cast<unsigned char>(bytes[i]);
                    out_ += kHex[b >> 4];
                    out_ += kHex[b & 15];
                }
                out_ += '}';
                return;
            }
            // Names run until an empty one, which is the set's zero terminator; they are joined by
            // ", " inside brackets, as in "[a, b]".
            case vaSet: {
                out_ += '[';
                bool first = true;
                for (;;) {
                    const std::string_view name = ShortString();
                    if (name.empty()) break;
                    if (!first) out_ += ", ";
                    first = false;
                    out_.append(name);
                }
                out_ += ']';
                return;
            }
            // Each item is written as "item", then " [n]" when an 8-, 16- or 32-bit integer
            // precedes it, then its properties on the following lines, then "end"; the last "end"
            // is followed directly by ">".
            case vaCollection:
                out_ += '<';
                while (Peek() != 0) {
                    NewLine();
                    Indent(indent);
                    out_ += "item";
                    const uint8_t next = Peek();
                    if (next == vaInt8 || next == vaInt16 || next == vaInt32) out_ += ' ', out_ += Enclosed('[', Integer(), ']');
                    if (Byte() != vaList) InvalidValue();
                    NewLine();
                    while (Peek() != 0) ConvertProperty(indent + 2);
                    ++pos_;
                    Indent(indent);
                    out_ += "end";
                }
                ++pos_;
                out_ += '>';
                return;
            default: InvalidValue();
        }
    }

    std::string_view data_;
    std::string& out_;
    unsigned codePage_ = 0;
};

}  // namespace

bool IsResourceForm(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<uint8_t>(bytes[0]) == 255 && bytes[1] == 10 && bytes[2] == 0;
}

bool HasConvertedLineEndHeader(std::string_view bytes) {
    if (bytes.empty() || static_cast<uint8_t>(bytes[0]) != 255) return false;
    const std::string_view rest = bytes.substr(1);
    return rest.starts_with(std::string_view("\r\n\0", 3)) || rest.starts_with(std::string_view("\r\0", 2));
}

void ObjectResourceToText(std::string_view bytes, std::string& text) {
    if (!IsResourceForm(bytes)) throw EReadError("Invalid stream format");
    // 16-bit resource header: type (FF 0A 00), name (FF + ordinal, or zero-terminated), flags, size.
    size_t pos = 3;
    // A name that starts with 0xFF is an ordinal: the marker plus a 16-bit number, three bytes in
    // all.
    if (pos < bytes.size() && static_cast<uint8_t>(bytes[pos]) == 0xFF) {
        pos += 3;
    } else {
        while (pos < bytes.size() && bytes[pos] != 0) ++pos;
        // Steps over the zero that ends a named resource; if there was none, pos passes the end
        // and the check below raises.
        ++pos;
    }
    // Skips the 2-byte flags and the 4-byte size; the binary form is everything after them.
    pos += 2 + 4;
    if (pos > bytes.size()) throw EReadError(SReadError);
    ObjectBinaryToText(bytes.substr(pos), text);
}

void ObjectBinaryToText(std::string_view binaryForm, std::string& text, unsigned codePage) {
    Converter converter(binaryForm, text, codePage);
    converter.Run();
}

}  // namespace localizer

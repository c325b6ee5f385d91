#include "env/Escapes.h"

#include "env/Exception.h"
#include "env/StrToInt.h"
#include "env/UserNotices.h"

namespace localizer {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& out, unsigned char c) {
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 15];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOctal(char c) { return c >= '0' && c <= '7'; }

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The byte of a named escape letter (\n, \t, \", ...), or -1.
int NamedEscape(char c) {
    switch (c) {
        case 'a': return 7;
        case 'b': return 8;
        case 'f': return 12;
        case 'n': return 10;
        case 'r': return 13;
        case 't': return 9;
        case 'v': return 11;
        case '\\': case '\'': case '"': case '?': return static_cast<unsigned char>(c);
        default: return -1;
    }
}

// The value of the three octal digits after the backslash at text[i], or -1 when
// there are not three. Codes above 255 wrap to a byte, as Chr does.
int ThreeOctalDigits(std::string_view text, size_t i) {
    if (i + 3 >= text.size()) return -1;
    if (!IsOctal(text[i + 1]) || !IsOctal(text[i + 2]) || !IsOctal(text[i + 3])) return -1;
    return ((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0')) & 0xFF;
}

// "$" and the (up to) two bytes after \x at text[i], as StrToInt reads them.
std::string HexCodeText(std::string_view text, size_t i) {
    return "$" + std::string(text.substr(i + 2, 2));
}

// How StorageNumericEscape treats a code: reducing C escapes to the storage form keeps the codes
// of control characters escaped, decoding the storage form gives every code its byte.
enum class TNumericEscapes { Reduce, Decode };

// The numeric escapes of the storage form, at a backslash followed by a digit or 'x': a code of
// 32 or more (any code when decoding) gives its byte, a lower one stays as written; a bad
// hexadecimal code raises when reducing and stays as written when decoding; "\0" not starting
// three octal digits stays too. Returns the bytes consumed, or 0 when the backslash starts none of them.
size_t StorageNumericEscape(std::string_view text, size_t i, TNumericEscapes mode, std::string& out) {
    const bool raiseOnBadHex = mode == TNumericEscapes::Reduce;
    int value = -1;
    if (text[i + 1] == 'x') {
        const std::string code = HexCodeText(text, i);
        if (raiseOnBadHex) value = StrToInt(code);
        else if (!TryStrToInt(code, value)) value = -1;
    } else {
        value = ThreeOctalDigits(text, i);
        if (value < 0) {
            if (text[i + 1] != '0') return 0;
            out += "\\0";
            return 2;
        }
    }
    if (value >= 32 || (value >= 0 && mode == TNumericEscapes::Decode)) out += static_cast<char>(value);
    else out += text.substr(i, 4);
    return 4;
}

// The common frame of the decoders: bytes other than a backslash and a final backslash are
// copied, the named escapes decoded; any other escape goes to other(position, out), which
// returns the bytes it consumed.
template <typename Other>
std::string DecodeBackslashes(std::string_view text, Other other) {
    std::string out;
    out.reserve(text.size());
    size_t p = 0;
    while (p < text.size()) {
        if (text[p] != '\\' || p + 1 == text.size()) {
            out += text[p++];
        } else if (const int named = NamedEscape(text[p + 1]); named >= 0) {
            out += static_cast<char>(named);
            p += 2;
        } else {
            p += other(p, out);
        }
    }
    return out;
}

}  // namespace

std::string EncodeCEscapes(std::string_view text, const CharSet& forceHex) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (forceHex.Contains(c)) {
            out += "\\x";
            AppendHex(out, c);
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == 13) {
            out += "\\r";
        } else if (c == 10) {
            out += "\\n";
        } else if (c < 32) {
            out += "\\x";
            AppendHex(out, c);
        } else {
            out += ch;
        }
    }
    return out;
}

std::string DecodeCEscapes(std::string_view text) {
    return DecodeBackslashes(text, [text](size_t p, std::string& out) -> size_t {
        const char next = text[p + 1];
        if (IsDigit(next)) {
            int value = 0;
            size_t q = p + 1;
            for (; q < text.size() && q < p + 4 && IsDigit(text[q]); ++q) value = value * 10 + (text[q] - '0');
            out += static_cast<char>(value & 0xFF);
            return q - p;
        }
        if (next == 'o' || next == 'O' || next == 'x' || next == 'X') {
            const bool hex = next == 'x' || next == 'X';
            int value = 0;
            size_t q = p + 2;
            for (; q < text.size() && q < p + (hex ? 4 : 5); ++q) {
                const int digit = hex ? HexValue(text[q]) : (IsOctal(text[q]) ? text[q] - '0' : -1);
                if (digit < 0) break;
                value = value * (hex ? 16 : 8) + digit;
            }
            if (q > p + 2) out += static_cast<char>(value & 0xFF);
            return q - p;
        }
        out += text.substr(p, 2);
        return 2;
    });
}

std::string ReduceEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '\\') {
            out += text[i++];
            continue;
        }
        if (i + 1 == text.size()) break;  // a final lone backslash is dropped
        const char next = text[i + 1];
        if (next == '"' || next == '\'') {
            out += next;
            i += 2;
        } else if (IsDigit(next) || next == 'x') {
            const size_t consumed = StorageNumericEscape(text, i, TNumericEscapes::Reduce, out);
            i += consumed ? consumed : 1;  // otherwise the backslash is dropped, the digit copied next
        } else {
            out += text.substr(i, 2);
            i += 2;
        }
    }
    return out;
}

std::string ToStorageForm(std::string_view text) { return ReduceEscapes(EncodeCEscapes(text, {})); }

std::string DecodeStorageForm(std::string_view text) {
    return DecodeBackslashes(text, [text](size_t p, std::string& out) -> size_t {
        const char next = text[p + 1];
        if (IsDigit(next) || next == 'x') {
            if (const size_t consumed = StorageNumericEscape(text, p, TNumericEscapes::Decode, out)) return consumed;
            out += '\\';  // not an escape of the storage form: kept as written
            return 1;
        }
        out += text.substr(p, 2);
        return 2;
    });
}

std::string EscapeControlAndQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32) {
            out += "\\x";
            AppendHex(out, c);
        } else {
            if (c == '"' || c == '\'') out += '\\';
            out += ch;
        }
    }
    return out;
}

std::string EncodeQuoted(std::string_view text) {
    std::string out;
    bool open = false;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c == '"') {
            if (open) out += '"';
            open = false;
            out += '#' + std::to_string(c);
        } else {
            if (!open) out += '"';
            open = true;
            out += ch;
        }
    }
    if (open) out += '"';
    return out;
}

std::string DecodeQuoted(std::string_view text) {
    try {
        std::string out;
        bool inside = false;
        size_t i = 0;
        while (i < text.size()) {
            const char c = text[i++];
            if (c == '"') {
                inside = !inside;
            } else if (inside) {
                out += c;
            } else if (c == ' ') {
                continue;
            } else if (c == '#') {
                const size_t start = i;
                while (i < text.size() && (text[i] == '$' || HexValue(text[i]) >= 0)) ++i;
                out += static_cast<char>(StrToInt(text.substr(start, i - start)) & 0xFF);
            } else {
                throw Exception("Invalid Char found");
            }
        }
        return out;
    } catch (const Exception& e) {
        throw Exception("Error decoding " + std::string(text) + "\r\n" + e.Message());
    }
}

std::string EncodeDbLiteral(std::string_view text) {
    std::string out;
    bool open = false;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 32 && c <= 126 && c != '\'') {
            if (!open) out += '\'';
            open = true;
            out += ch;
        } else {
            if (open) out += '\'';
            open = false;
            out += '$';
            AppendHex(out, c);
        }
    }
    if (open) out += '\'';
    return out;
}

std::string DecodeDbLiteral(std::string_view text) {
    if (text.empty() || (text[0] != '$' && text[0] != '\'')) return std::string(text);
    std::string out;
    bool inside = false;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\'') {
            inside = !inside;
            ++i;
        } else if (inside) {
            out += c;
            ++i;
        } else if (c == '$') {
            try {
                out += static_cast<char>(StrToInt(text.substr(i, 3)) & 0xFF);
            } catch (const EConvertError& e) {
                ShowWarning(e.Message());
            }
            i += 3;
        } else {
            ++i;
        }
    }
    return out;
}

}  // namespace localizer

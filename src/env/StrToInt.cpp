/*
 * Parses an int from text with optional leading spaces, a sign and a hexadecimal prefix of $, x, X
 * or 0x; StrToInt throws EConvertError where TryStrToInt returns false.
 */
#include "env/StrToInt.h"

#include <cstdint>

#include "env/Exception.h"
#include "env/Format.h"

namespace localizer {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool TryStrToInt(std::string_view text, int& value) {
    // Text after a NUL is ignored; trailing spaces still fail.
    text = text.substr(0, text.find('\0'));
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= text.size()) return false;

    uint32_t result = 0;
    for (; i < text.size(); ++i) {
        const int digit = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0) return false;
        // Checked before each multiply: hex fails once the value needs more than 32 bits, and
        // decimal stops before the product can pass 32 bits.
        if (result > (hex ? 0x0FFFFFFFu : 0x7FFFFFFFu / 10)) return false;
        result = result * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    // Decimal accepts -2147483648 through 2147483647; hex is not range-checked, so $FFFFFFFF gives
    // -1, and so does -$1.
    if (!hex && result > (negative ? 0x80000000u : 0x7FFFFFFFu)) return false;
    value = static_cast<int>(negative ? 0u - result : result);
    return true;
}

int StrToInt(std::string_view text) {
    int value = 0;
    if (!TryStrToInt(text, value)) throw EConvertError(Format("'%s' is not a valid integer value", {text}));
    return value;
}

}  // namespace localizer

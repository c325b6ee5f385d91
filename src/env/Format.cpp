/*
 * Implements Format by a single left-to-right scan of the format string. Formatter copies literal
 * text and, for each "%", parses one specifier into a Conversion. It takes arguments in order
 * through next_, which an index specifier can reset, converts the value by type and pads it to the
 * width. A bad specifier, a missing argument or an argument of the wrong variant type throws
 * EConvertError.
 */
#include "env/Format.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "env/Exception.h"

namespace localizer {
namespace {

// A width or precision of -1 means none was given.
struct Conversion {
    bool leftAlign = false;
    int width = -1;
    int precision = -1;
    char type = 0;
};

class Formatter {
public:
    Formatter(std::string_view format, std::initializer_list<FormatArg> args)
        : format_(format), args_(args) {}

    std::string Run() {
        size_t i = 0;
        while (i < format_.size()) {
            char c = format_[i++];
            if (c != '%') {
                out_ += c;
                continue;
            }
            if (i < format_.size() && format_[i] == '%') {
                out_ += '%';
                ++i;
                continue;
            }
            // FormatOne starts just after the '%' and returns the index past the type letter.
            i = FormatOne(i);
        }
        return out_;
    }

private:
    [[noreturn]] void Invalid() const {
        throw EConvertError("Format '" + std::string(format_) + "' invalid or incompatible with argument");
    }

    const FormatArg& NextArg() {
        if (next_ >= args_.size()) throw EConvertError("No argument for format '" + std::string(format_) + "'");
        return args_[next_++];
    }

    int64_t NextInteger() {
        const auto& v = NextArg().value();
        if (auto p = std::get_if<int64_t>(&v)) return *p;
        // Unsigned values above INT64_MAX become negative here.
        if (auto p = std::get_if<uint64_t>(&v)) return static_cast<int64_t>(*p);
        Invalid();
    }

    // Reads digits or "*" starting at i; returns -1 when there are none.
    int ReadNumber(size_t& i) {
        // A "*" takes its value from the next argument, which must be an integer.
        if (i < format_.size() && format_[i] == '*') {
            ++i;
            return static_cast<int>(NextInteger());
        }
        // Starting at -1 tells an absent number apart from an explicit 0.
        int n = -1;
        while (i < format_.size() && format_[i] >= '0' && format_[i] <= '9') {
            n = (n < 0 ? 0 : n * 10) + (format_[i] - '0');
            ++i;
        }
        return n;
    }

    size_t FormatOne(size_t i) {
        Conversion conv;
        // The first number is an argument index if a ':' follows, otherwise the width. "%-5d"
        // reads no number, then '-' and width 5; "%1:-5d" sets the index first; "%5d" takes 5 as
        // the width directly, so no '-' is looked for after it.
        int number = ReadNumber(i);
        if (i < format_.size() && format_[i] == ':') {
            if (number < 0) Invalid();
            // Later arguments continue from this index, so "%1:d %d" uses arguments 1 and 2.
            next_ = static_cast<size_t>(number);
            ++i;
            number = -1;
        }
        if (number < 0) {
            if (i < format_.size() && format_[i] == '-') {
                conv.leftAlign = true;
                ++i;
            }
            number = ReadNumber(i);
        }
        conv.width = number;
        if (i < format_.size() && format_[i] == '.') {
            ++i;
            conv.precision = ReadNumber(i);
            // A '.' with no digits means precision 0.
            if (conv.precision < 0) conv.precision = 0;
        }
        if (i >= format_.size()) Invalid();
        // Type letters are case-insensitive.
        conv.type = static_cast<char>(std::toupper(static_cast<unsigned char>(format_[i++])));
        Pad(conv, Convert(conv));
        return i;
    }

    // Pads with spaces only and never truncates text longer than the width.
    void Pad(const Conversion& conv, const std::string& text) {
        size_t width = conv.width < 0 ? 0 : static_cast<size_t>(conv.width);
        if (text.size() >= width) {
            out_ += text;
        } else if (conv.leftAlign) {
            out_ += text + std::string(width - text.size(), ' ');
        } else {
            out_ += std::string(width - text.size(), ' ') + text;
        }
    }

    std::string Convert(const Conversion& conv) {
        switch (conv.type) {
            case 'D': return Decimal(conv, false);
            case 'U': return Decimal(conv, true);
            case 'X': return Hex(conv);
            case 'S': return String(conv);
            case 'P': return Pointer();
            case 'E': case 'F': case 'G': case 'N': case 'M': return Float(conv);
            default: Invalid();
        }
    }

    // Left-pads with zeros up to the precision, e.g. "7" at precision 3 becomes "007".
    static std::string ZeroExtend(std::string digits, int precision) {
        if (precision > 0 && digits.size() < static_cast<size_t>(precision))
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        return digits;
    }

    std::string Decimal(const Conversion& conv, bool isUnsigned) {
        const auto& v = NextArg().value();
        bool negative = false;
        uint64_t magnitude;
        if (auto p = std::get_if<int64_t>(&v)) {
            // For %u a negative value in 32-bit range prints as its 32-bit unsigned form, so -1
            // gives 4294967295; smaller values keep their 64-bit pattern.
            if (isUnsigned && *p < 0 && *p >= INT32_MIN) {
                magnitude = static_cast<uint32_t>(*p);
            } else if (*p < 0 && !isUnsigned) {
                negative = true;
                // Subtracting from zero in unsigned arithmetic gives the magnitude even for
                // INT64_MIN.
                magnitude = 0 - static_cast<uint64_t>(*p);
            } else {
                magnitude = static_cast<uint64_t>(*p);
            }
        } else if (auto q = std::get_if<uint64_t>(&v)) {
            magnitude = *q;
        } else {
            Invalid();
        }
        std::string text = ZeroExtend(std::to_string(magnitude), conv.precision);
        // The sign goes before the zero padding, so -7 with "%.3d" gives "-007".
        return negative ? "-" + text : text;
    }

    std::string Hex(const Conversion& conv) {
        int64_t value = NextInteger();
        // Same 32-bit rule as %u: -1 gives FFFFFFFF.
        uint64_t bits = (value < 0 && value >= INT32_MIN) ? static_cast<uint32_t>(value) : static_cast<uint64_t>(value);
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(bits));
        return ZeroExtend(buffer, conv.precision);
    }

    std::string String(const Conversion& conv) {
        const auto& v = NextArg().value();
        auto p = std::get_if<std::string_view>(&v);
        if (!p) Invalid();
        std::string_view text = *p;
        // A precision cuts the string to at most that many bytes.
        if (conv.precision >= 0 && text.size() > static_cast<size_t>(conv.precision))
            text = text.substr(0, static_cast<size_t>(conv.precision));
        return std::string(text);
    }

    std::string Pointer() {
        const auto& v = NextArg().value();
        auto p = std::get_if<const void*>(&v);
        if (!p) Invalid();
        char buffer[24];
        // Pointers print as at least eight upper-case hexadecimal digits; precision is ignored,
        // but the width still applies through Pad.
        std::snprintf(buffer, sizeof buffer, "%08llX",
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(*p)));
        return buffer;
    }

    double NextFloat() {
        const auto& v = NextArg().value();
        // Only double arguments are accepted, so an integer passed for %f throws.
        if (auto p = std::get_if<double>(&v)) return *p;
        Invalid();
    }

    static std::string Scientific(double value, int precision) {
        // Delphi: d.dddE+ddd, precision counts all significant digits.
        char buffer[64];
        // Example: 1234.5 at precision 3 prints "1.23E+03" here, and the exponent is rewritten
        // below to three digits, giving "1.23E+003". A precision of 0 is treated as 1.
        std::snprintf(buffer, sizeof buffer, "%.*E", std::max(precision, 1) - 1, value);
        std::string text = buffer;
        size_t e = text.find('E');
        std::string mantissa = text.substr(0, e);
        int exponent = std::atoi(text.c_str() + e + 1);
        std::snprintf(buffer, sizeof buffer, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return mantissa + buffer;
    }

    static std::string WithThousands(const std::string& fixed) {
        size_t start = fixed[0] == '-' ? 1 : 0;
        size_t dot = fixed.find('.');
        if (dot == std::string::npos) dot = fixed.size();
        std::string result = fixed.substr(0, start);
        for (size_t i = start; i < dot; ++i) {
            // A comma goes before each digit whose distance from the decimal point is a multiple
            // of three, after any leading minus: "-1234567.50" becomes "-1,234,567.50".
            if (i > start && (dot - i) % 3 == 0) result += ',';
            result += fixed[i];
        }
        return result + fixed.substr(dot);
    }

    static std::string General(double value, int precision) {
        // A precision outside 1..15 falls back to 15.
        if (precision <= 0 || precision > 15) precision = 15;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*G", precision, value);
        std::string text = buffer;
        size_t e = text.find('E');
        if (e == std::string::npos) return text;
        int exponent = std::atoi(text.c_str() + e + 1);
        // The exponent keeps its sign and at least two digits, e.g. 1e20 gives "1E+20".
        std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text.substr(0, e) + buffer;
    }

    std::string Float(const Conversion& conv) {
        double value = NextFloat();
        // 400 bytes hold any %f result: the largest double has 309 integer digits, plus sign,
        // point and at most 18 decimals.
        char buffer[400];
        switch (conv.type) {
            case 'E': return Scientific(value, conv.precision < 0 ? 15 : conv.precision);
            case 'G': return General(value, conv.precision);
            case 'F':
                // F, N and M default to two decimals and cap the precision at 18; M is formatted
                // exactly like N.
                std::snprintf(buffer, sizeof buffer, "%.*f", conv.precision < 0 ? 2 : std::min(conv.precision, 18), value);
                return buffer;
            default:  // N and M
                std::snprintf(buffer, sizeof buffer, "%.*f", conv.precision < 0 ? 2 : std::min(conv.precision, 18), value);
                return WithThousands(buffer);
        }
    }

    // format_ views the caller's string and args_ hold views into the caller's arguments, so a
    // Formatter must be used within the call that built it, as Format does.
    std::string_view format_;
    std::vector<FormatArg> args_;
    size_t next_ = 0;
    std::string out_;
};

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    return Formatter(format, args).Run();
}

}  // namespace localizer

/*
 * Provides byte-string helpers: character-set tests, quoting, trimming, a case-insensitive single
 * replace, a maximum of two variant values and a parser for numbers after '#'. Variant comparison
 * compares like with like directly and otherwise converts both sides to double, parsing strings
 * strictly.
 */
#include "env/TextUtils.h"

#include <cerrno>
#include <cstdlib>

#include "env/AnsiCase.h"
#include "env/Exception.h"
#include "env/StrToInt.h"

namespace localizer {
namespace {

constexpr CharSet kDigits = CharSet::Range('0', '9');

// A string must be a complete decimal number after trimming spaces; empty text, trailing
// characters or an out-of-range value raise EConvertError.
double AsNumber(const Variant& v) {
    if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    const std::string trimmed = TrimBlanks(std::get<std::string>(v));
    const char* begin = trimmed.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (trimmed.empty() || end != begin + trimmed.size() || errno == ERANGE)
        throw EConvertError("Invalid variant type conversion");
    return value;
}

// a > b by the variant comparison.
bool Greater(const Variant& a, const Variant& b) {
    const auto* ia = std::get_if<int64_t>(&a);
    const auto* ib = std::get_if<int64_t>(&b);
    // Two integers are compared exactly, without a round trip through double.
    if (ia && ib) return *ia > *ib;
    const auto* sa = std::get_if<std::string>(&a);
    const auto* sb = std::get_if<std::string>(&b);
    if (sa && sb) return *sa > *sb;
    // Mixed kinds compare as numbers: the string "10" against the integer 9 is greater, and "abc"
    // against 1 raises.
    return AsNumber(a) > AsNumber(b);
}

}  // namespace

bool ConsistsOf(std::string_view text, const CharSet& chars) {
    for (char c : text)
        if (!chars.Contains(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsDigitsOnly(std::string_view text) { return ConsistsOf(text, kDigits); }

bool IsNumber(std::string_view text) { return !text.empty() && IsDigitsOnly(text); }

std::string QuotedStr(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') quoted += '\'';
        quoted += c;
    }
    return quoted + "'";
}

std::string TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Text made only of spaces gives the empty string.
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string TextAfterLastGt(std::string_view text) {
    const size_t last = text.rfind('>');
    return std::string(last == std::string_view::npos ? text : text.substr(last + 1));
}

std::string ReplaceFirstNoCase(std::string_view text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty()) return std::string(text);
    // The match position comes from the upper-case copies and is then applied to the original
    // text, keeping the case of everything not replaced.
    const size_t found = AnsiUpperCase(text).find(AnsiUpperCase(pattern));
    if (found == std::string::npos) return std::string(text);
    std::string result(text);
    return result.replace(found, pattern.size(), replacement);
}

// When the values are equal, b is returned.
Variant MaxOfVariants(const Variant& a, const Variant& b) { return Greater(a, b) ? a : b; }

int ParseHashNumber(std::string_view text) {
    // Only one '#' is skipped: "#12ab" gives 12, while "##5" and "#" give 0.
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    size_t digits = 0;
    while (digits < text.size() && kDigits.Contains(static_cast<unsigned char>(text[digits]))) ++digits;
    return digits == 0 ? 0 : StrToInt(text.substr(0, digits));
}

}  // namespace localizer

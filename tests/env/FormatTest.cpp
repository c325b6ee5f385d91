/*
 * Tests Format's Delphi-style output: upper-case hex, %d with a precision as a minimum digit
 * count, %u as unsigned, two decimals for %f by default, and %n with thousands separators. It also
 * covers %e with fifteen significant digits and a three-digit exponent, %1: argument indexes and *
 * widths.
 */
#include "env/Format.h"

#include <gtest/gtest.h>

#include "env/Exception.h"

namespace localizer {
namespace {

struct FormatCase {
    const char* format;
    std::initializer_list<FormatArg> args;
    const char* expected;
};

TEST(Format, ProducesDelphiOutput) {
    // 0x04070000 + 1252 is 0x040704E4, because 1252 is 0x4E4; %8.8x pads the result to eight
    // digits.
    const FormatCase cases[] = {
        {"File %s not found!", {"C:\\a.dpr"}, "File C:\\a.dpr not found!"},
        {"%s on line %d", {"Line too long", 12}, "Line too long on line 12"},
        {"%8.8x", {0x04070000 + 1252}, "040704E4"},
        {"%8.8d", {42}, "00000042"},
        {"%x", {255}, "FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"Version %d.%d.%d.%d", {4, 0, 1, 23}, "Version 4.0.1.23"},
        {"%5s|%-5s|", {"ab", "cd"}, "   ab|cd   |"},
        {"%.2s", {"abcdef"}, "ab"},
        {"%1:s %0:s", {"a", "b"}, "b a"},
        {"%*d", {4, 7}, "   7"},
        {"100%%", {}, "100%"},
        {"%d", {-12}, "-12"},
        {"%.3d", {-7}, "-007"},
        {"%u", {-1}, "4294967295"},
        {"%.3f", {3.14159}, "3.142"},
        {"%f", {2.0}, "2.00"},
        {"%n", {1234567.5}, "1,234,567.50"},
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%g", {1234.5}, "1234.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
}

TEST(Format, RejectsWrongOrMissingArguments) {
    // A wrong argument type, an unknown conversion or too few arguments all raise EConvertError,
    // and the messages quote the whole format string.
    EXPECT_THROW(Format("%d", {"text"}), EConvertError);
    EXPECT_THROW(Format("%s", {3}), EConvertError);
    EXPECT_THROW(Format("%q", {3}), EConvertError);
    try {
        Format("%s %s", {"one"});
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "No argument for format '%s %s'");
    }
    try {
        Format("%d", {"x"});
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Format '%d' invalid or incompatible with argument");
    }
}

}  // namespace
}  // namespace localizer

/*
 * Pins the text StrToInt accepts and the error it raises for everything else. It takes leading
 * spaces, a sign, and hex with a $, x, X, 0x or 0X prefix. Hex of up to 32 bits wraps into a
 * signed int, so $FFFFFFFF is -1 and $80000000 is INT_MIN.
 */
#include "env/StrToInt.h"

#include <gtest/gtest.h>

#include <climits>

#include "env/Exception.h"

namespace localizer {
namespace {

TEST(StrToInt, ReadsWhatDelphiReads) {
    // The last view has length 4 and so holds the zero byte and an x, yet it reads as 12.
    const std::pair<std::string_view, int> cases[] = {
        {"0", 0},          {"42", 42},         {"  42", 42},       {"-17", -17},     {"+5", 5},
        {"$1F", 31},       {"$ff", 255},       {"x1F", 31},        {"X10", 16},      {"0x1F", 31},
        {"0X10", 16},      {"-$10", -16},      {"$FFFFFFFF", -1},  {"$80000000", INT_MIN},
        {"2147483647", INT_MAX},                {"-2147483648", INT_MIN},             {"007", 7},
        {std::string_view("12\0x", 4), 12},  // the text ends at a zero byte
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(StrToInt(text), expected) << text;
}

TEST(StrToInt, RejectsWithDelphisMessage) {
    // Only spaces may lead, so a tab is rejected, and nothing may trail, so "12 " is rejected.
    // Each rejected text must also make TryStrToInt return false.
    for (std::string_view text : {"", " ", "-", "$", "0x", "12 ", "1a", "$G", "- 1", "$ 1", "2147483648",
                                  "-2147483649", "$100000000", "1.5", "\t1", "--1"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + std::string(text) + "' is not a valid integer value");
        }
        int value = 99;
        EXPECT_FALSE(TryStrToInt(text, value)) << text;
    }
}

}  // namespace
}  // namespace localizer

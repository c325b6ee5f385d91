/*
 * Checks the bit layout of CharSet: value c is bit c mod 8 of byte c div 8 in a 32-byte array. For
 * example, '"' is 34, which lands in byte 4 as bit 2, giving 0x04. The range 48..50 fills bits 0
 * to 2 of byte 6, giving 0x07, and 255 is bit 7 of byte 31, giving 0x80.
 */
#include "env/CharSet.h"

#include <gtest/gtest.h>

namespace localizer {
namespace {

TEST(CharSet, HoldsValueCAsBitCMod8OfByteCDiv8) {
    const CharSet set = CharSet{'"', 0, 255} | CharSet::Range('0', '2');
    std::array<uint8_t, 32> expected{};
    expected[0] = 0x01;           // 0
    expected[4] = 0x04;           // '"' = 34
    expected[6] = 0x07;           // '0'..'2' = 48..50
    expected[31] = 0x80;          // 255
    EXPECT_EQ(set.Bytes(), expected);
    // Contains is checked against the same members for all 256 byte values.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(set.Contains(static_cast<unsigned char>(c)), c == 0 || c == 34 || (c >= 48 && c <= 50) || c == 255) << c;
}

}  // namespace
}  // namespace localizer

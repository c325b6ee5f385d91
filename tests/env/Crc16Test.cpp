/*
 * Checks Crc16 against fixed check values and against a bit-by-bit reference that starts at zero,
 * shifts right and XORs 0xA001 whenever the shifted-out bit is set.
 */
#include "env/Crc16.h"

#include <gtest/gtest.h>

namespace localizer {
namespace {

// Bit by bit, as the polynomial defines it.
uint16_t BitwiseCrc16(std::string_view text) {
    uint16_t crc = 0;
    for (char c : text) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

TEST(Crc16, KnownValues) {
    EXPECT_EQ(Crc16("123456789"), 0xBB3D);
    EXPECT_EQ(Crc16("abc"), 0x9738);
    EXPECT_EQ(Crc16(""), 0);
}

TEST(Crc16, TableMatchesBitwiseComputation) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // Prefix lengths 0, 17, 34 and so on up to 255 cover the empty input and inputs long enough to
    // touch many table entries.
    for (size_t n = 0; n <= all.size(); n += 17) EXPECT_EQ(Crc16(all.substr(0, n)), BitwiseCrc16(all.substr(0, n)));
    EXPECT_EQ(Crc16("Hello \xE9\x00!"), BitwiseCrc16("Hello \xE9\x00!"));
}

}  // namespace
}  // namespace localizer

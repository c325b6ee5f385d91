/*
 * Computes CRC-16/ARC with a 256-entry table built at compile time; Crc16 folds in each byte with
 * one lookup per byte.
 */
#include "env/Crc16.h"

#include <array>

namespace localizer {
namespace {

constexpr std::array<uint16_t, 256> MakeTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
        table[i] = static_cast<uint16_t>(crc);
    }
    return table;
}

constexpr std::array<uint16_t, 256> kTable = MakeTable();

}  // namespace

uint16_t Crc16(std::string_view text) {
    uint16_t crc = 0;
    // The low crc byte xored with the input byte picks the entry, which absorbs the high byte
    // shifted down; empty text gives 0.
    for (char c : text) crc = static_cast<uint16_t>(kTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8));
    return crc;
}

}  // namespace localizer

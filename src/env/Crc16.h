#pragma once
// CRC-16/ARC (reflected polynomial 0xA001, initial value 0, no final inversion).
#include <cstdint>
#include <string_view>

namespace localizer {

uint16_t Crc16(std::string_view text);

}  // namespace localizer

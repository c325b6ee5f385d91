#pragma once
// The numbered resource types of Windows that the tool reads and writes.
#include <cstdint>

namespace localizer {

inline constexpr uint16_t kRtString = 6;    // string tables of 16 strings
inline constexpr uint16_t kRtRcData = 10;   // raw data: Delphi's form resources
inline constexpr uint16_t kRtVersion = 16;  // the version information

}  // namespace localizer

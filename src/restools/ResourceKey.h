#pragma once
// Resource types, names and languages as text: ordinals are their decimal digits.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace localizer {

// Only the digits 0 to 9; true for the empty text.
bool IsDigitsOnly(std::u16string_view text);
// Digits-only text gets zeros in front up to seven characters; other text stays.
std::u16string PadOrdinal(std::u16string text);
std::u16string DecimalText(uint32_t value);
// Two keys name the same resource part: both digits only and of equal integer value (empty counts
// as 0), or else equal by CompareWideText (so digits beyond the integer range match themselves).
bool SameResourceKey(std::u16string_view a, std::u16string_view b);
// The integer value of a digits-only key (empty is 0); nothing when it is not one or out of range.
std::optional<int32_t> KeyValue(std::u16string_view key);
// The key as it goes into a resource directory: an identifier when it is digits only and fits
// 16 bits, else a name.
std::optional<uint16_t> KeyOrdinal(std::u16string_view key);

}  // namespace localizer

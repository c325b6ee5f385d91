/*
 * Treats resource keys as text and decides when digits stand for a number. KeyValue parses
 * digits-only text and stops on overflow, while KeyOrdinal and SameResourceKey build on it.
 */
#include "restools/ResourceKey.h"

#include "env/WideText.h"

namespace localizer {

bool IsDigitsOnly(std::u16string_view text) {
    for (char16_t c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

std::u16string PadOrdinal(std::u16string text) {
    // "16" becomes "0000016"; "12345678" and "RT" stay as they are.
    if (text.size() < 7 && IsDigitsOnly(text)) text.insert(0, 7 - text.size(), u'0');
    return text;
}

std::u16string DecimalText(uint32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::optional<int32_t> KeyValue(std::u16string_view key) {
    if (!IsDigitsOnly(key)) return std::nullopt;
    int64_t value = 0;
    for (char16_t c : key) {
        value = value * 10 + (c - u'0');
        // Stops as soon as the value passes INT32_MAX, so long digit strings never overflow;
        // "2147483648" gives nothing.
        if (value > INT32_MAX) return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::optional<uint16_t> KeyOrdinal(std::u16string_view key) {
    const auto value = KeyValue(key);
    // "65535" gives 65535, while "65536" gives nothing and is then handled as a name.
    if (!value || *value > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(*value);
}

bool SameResourceKey(std::u16string_view a, std::u16string_view b) {
    const auto valueA = KeyValue(a);
    const auto valueB = KeyValue(b);
    if (valueA && valueB) return *valueA == *valueB;
    // Falls back to comparing the text when either key is not a number in range; "016" and "16"
    // match as numbers.
    return CompareWideText(a, b) == 0;
}

}  // namespace localizer

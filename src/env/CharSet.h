/*
 * A fixed set of byte values that works in constant expressions, so sets can be built at compile
 * time. Include sets one bit, Contains tests it, and operator| joins two sets byte by byte.
 */
#pragma once
// A set of the 256 byte values: 32 bytes, value c is bit c mod 8 of byte c div 8.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace localizer {

class CharSet {
public:
    constexpr CharSet() = default;
    constexpr CharSet(std::initializer_list<unsigned char> chars) {
        for (unsigned char c : chars) Include(c);
    }
    // The loop counter is unsigned rather than unsigned char, so Range(x, 255) ends; an unsigned
    // char counter would wrap to 0 and never stop.
    static constexpr CharSet Range(unsigned char first, unsigned char last) {
        CharSet set;
        for (unsigned c = first; c <= last; ++c) set.Include(static_cast<unsigned char>(c));
        return set;
    }

    // c >> 3 picks the byte and c & 7 the bit. For example, 'A' (65) is bit 1 of byte 8.
    constexpr bool Contains(unsigned char c) const { return (bits_[c >> 3] >> (c & 7)) & 1; }
    constexpr CharSet& Include(unsigned char c) {
        bits_[c >> 3] = static_cast<uint8_t>(bits_[c >> 3] | (1u << (c & 7)));
        return *this;
    }
    constexpr CharSet operator|(const CharSet& other) const {
        CharSet set;
        for (std::size_t i = 0; i < bits_.size(); ++i) set.bits_[i] = static_cast<uint8_t>(bits_[i] | other.bits_[i]);
        return set;
    }
    // Two sets are equal when all 32 bytes match, that is, when they hold the same values.
    constexpr bool operator==(const CharSet&) const = default;
    constexpr const std::array<uint8_t, 32>& Bytes() const { return bits_; }

private:
    std::array<uint8_t, 32> bits_{};
};

}  // namespace localizer

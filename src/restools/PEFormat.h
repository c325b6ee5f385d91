#pragma once

#include <cstddef>
#include <cstdint>

namespace localizer {

// Sizes and flags of the PE file format shared by its readers and writers.
inline constexpr size_t kPESectionHeaderSize = 40;
// The resource directory: a table header, its entries and the data entries of the leaves.
inline constexpr size_t kPEResourceDirectorySize = 16;
inline constexpr size_t kPEResourceEntrySize = 8;
inline constexpr size_t kPEResourceDataEntrySize = 16;
// Set in an entry's name field (named entry) or offset field (subdirectory).
inline constexpr uint32_t kPEResourceHighBit = 0x80000000;

}  // namespace localizer

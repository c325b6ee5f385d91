/*
 * Builds resource-file bytes by appending little-endian words and double words to one byte string.
 * The Patch methods overwrite bytes already written, so their offset must come from an earlier
 * Size or ResourceEntry.
 */
#include "model/ResourceFileWriter.h"

namespace localizer {

void ResourceFileWriter::Word(uint32_t value) {
    bytes_ += static_cast<char>(value & 0xFF);
    bytes_ += static_cast<char>((value >> 8) & 0xFF);
}

void ResourceFileWriter::DWord(uint32_t value) {
    Word(value & 0xFFFF);
    Word(value >> 16);
}

// Rounds the size up to a multiple of 4: 13 becomes 16, and 16 stays 16.
void ResourceFileWriter::Pad() { bytes_.resize((bytes_.size() + 3) & ~size_t{3}, '\0'); }

void ResourceFileWriter::PatchWord(size_t offset, uint32_t value) {
    bytes_[offset] = static_cast<char>(value & 0xFF);
    bytes_[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void ResourceFileWriter::PatchDWord(size_t offset, uint32_t value) {
    PatchWord(offset, value & 0xFFFF);
    PatchWord(offset + 2, value >> 16);
}

size_t ResourceFileWriter::ResourceEntry(uint32_t dataSize, uint16_t type, uint16_t name, uint16_t flags,
                                         uint16_t language) {
    const size_t start = Size();
    DWord(dataSize);
    // The header is always 32 bytes, because type and name are both ordinals: 4+4+4+4+4+2+2+4+4.
    DWord(32);
    // 0xFFFF before a word marks that word as an ordinal instead of a name string.
    Word(0xFFFF);
    Word(type);
    Word(0xFFFF);
    Word(name);
    DWord(0);
    Word(flags);
    Word(language);
    DWord(0);
    DWord(0);
    return start;
}

}  // namespace localizer

/*
 * Moves one section's contents to the end of a PE image held in a memory stream and rewrites that
 * section's header and parts of the optional header to point at it. Headers are first read through
 * a ByteReader over the stream's memory, with every range checked before reading. The stream is
 * then grown and patched through a fresh Memory() pointer, because growing may move the buffer and
 * leave the first reader dangling. The caller's stream position is restored at the end.
 */
#include "restools/TPEPatcher.h"

#include <algorithm>

#include "env/Exception.h"
#include "env/LittleEndian.h"
#include "env/StreamErrors.h"
#include "restools/PEFormat.h"

namespace localizer {
namespace {

// Size of the 32-bit optional header that SizeOfImage and the data directory are read from.
constexpr size_t kOptionalHeaderSize = 224;
constexpr uint32_t kBlock = 4096;

// Exact, case-sensitive comparison over at most 8 NUL-padded bytes.
bool SameName(const uint8_t* header, std::string_view name) {
    for (size_t i = 0; i < 8; ++i) {
        const char wanted = i < name.size() ? name[i] : '\0';
        if (static_cast<char>(header[i]) != wanted) return false;
        if (wanted == '\0') return true;
    }
    return true;
}

[[noreturn]] void RaiseReadError() { throw EReadError(SReadError); }

}  // namespace

void TPEPatcher::ReplaceSection(std::string_view SectionName, uint32_t VirtualAddress,
                                const TPESectionData& SectionData) {
    const size_t saved = stream_.Position();
    const ByteReader image(stream_.Memory(), stream_.Size());
    if (!image.Has(60, 4)) RaiseReadError();
    // Skips the 4-byte "PE" signature to reach the 20-byte file header.
    const uint64_t fileHeader = uint64_t{image.DWord(60)} + 4;
    const uint64_t optional = fileHeader + 20;
    if (!image.Has(fileHeader, 20) || !image.Has(optional, kOptionalHeaderSize)) RaiseReadError();
    const uint16_t sectionCount = image.Word(fileHeader + 2);
    // The section table follows the optional header by SizeOfOptionalHeader, the word at file
    // header offset 16.
    const uint64_t table = optional + image.Word(fileHeader + 16);
    if (!image.Has(table, uint64_t{sectionCount} * kPESectionHeaderSize)) RaiseReadError();

    int found = -1;
    // No break, so the last matching header is the one patched.
    for (int i = 0; i < sectionCount; ++i)
        if (SameName(image.Data() + table + uint64_t(i) * kPESectionHeaderSize, SectionName)) found = i;
    if (found < 0) return;
    const uint64_t header = table + uint64_t(found) * kPESectionHeaderSize;

    // Always advances at least one byte: a size of 5000 gives 8192, and an already aligned 8192
    // gives 12288, a whole extra block.
    const size_t start = stream_.Size() + (kBlock - stream_.Size() % kBlock);
    // PointerToRawData holds only 32 bits.
    if (start > UINT32_MAX) throw EWriteError(SWriteError);
    stream_.Reserve(start + SectionData.Size);
    stream_.SetSize(start);
    stream_.SetPosition(start);
    // Copies at most Size bytes; if Data is shorter, the SetSize below pads the section up to
    // Size.
    stream_.Write(SectionData.Data.data(), std::min<size_t>(SectionData.Size, SectionData.Data.size()));
    stream_.SetSize(start + SectionData.Size);

    // Taken after growth; image must not be read past this point.
    uint8_t* bytes = stream_.Memory();
    // Section header fields at 8, 12, 16, 20 and 36: VirtualSize, VirtualAddress, SizeOfRawData,
    // PointerToRawData and Characteristics.
    PutDWord(bytes + header + 8, SectionData.Size);  // VirtualSize
    PutDWord(bytes + header + 12, VirtualAddress);
    PutDWord(bytes + header + 16, SectionData.Size);  // SizeOfRawData
    PutDWord(bytes + header + 20, static_cast<uint32_t>(start));
    PutDWord(bytes + header + 36, SectionData.Characteristics);

    const uint32_t end = VirtualAddress + SectionData.Size;
    const ByteReader patched(bytes, stream_.Size());
    // SizeOfImage, at optional header offset 56, only ever grows.
    if (end > patched.DWord(optional + 56)) PutDWord(bytes + optional + 56, end);  // SizeOfImage
    // The data directory begins at optional header offset 96 with 8-byte entries; entry 2 is the
    // resource table. It is rewritten whatever section was named.
    PutDWord(bytes + optional + 96 + 2 * 8, VirtualAddress);                       // resource directory
    PutDWord(bytes + optional + 96 + 2 * 8 + 4, SectionData.Size);
    stream_.SetPosition(saved);
}

}  // namespace localizer

/*
 * Writes 32-bit .RES entries on top of ByteWriter, plus the 16-bit form resource header.
 * EntryHeader writes a placeholder header size and patches it once the variable-length type and
 * name are written.
 */
#include "restools/ResFileWriter.h"

#include "restools/ResourceTypes.h"

namespace localizer {
namespace {

constexpr uint16_t kFormMemoryFlags = 0x1030;
// Data size and header size before the type, and the 16 bytes after the name.
constexpr uint32_t kFixedHeaderSize = 24;

}  // namespace

void ResFileWriter::Id(const TResId& id) {
    // An ordinal is stored as 0xFFFF followed by the 16-bit value; a name is stored as WideText
    // writes its UTF-16 text.
    if (id.Ordinal) {
        Word(0xFFFF);
        Word(*id.Ordinal);
    } else {
        WideText(id.Name);
    }
}

size_t ResFileWriter::EntryHeader(uint32_t dataSize, const TResId& type, const TResId& name, uint16_t flags,
                                  uint16_t language) {
    const size_t start = Size();
    DWord(dataSize);
    DWord(0);
    Id(type);
    Id(name);
    Pad();
    // The header size counts the bytes written since the header-size field (type, name, padding)
    // plus the 8 bytes before the type and the 16 after the name. With an ordinal type and name, 8
    // + 24 = 32.
    PatchDWord(start + 4, static_cast<uint32_t>(Size() - start - 8 + kFixedHeaderSize));
    DWord(0);
    Word(flags);
    Word(language);
    DWord(0);
    DWord(0);
    return start;
}

void ResFileWriter::Entry(const TResId& type, const TResId& name, std::string_view data, uint16_t flags,
                          uint16_t language) {
    EntryHeader(static_cast<uint32_t>(data.size()), type, name, flags, language);
    Append(data);
    Pad();
}

void WriteFormResourceHeader(ByteWriter& out, std::string_view name, uint32_t formSize) {
    out.Byte(0xFF);
    out.Word(kRtRcData);
    out.Append(name);
    out.Byte(0);
    out.Word(kFormMemoryFlags);
    out.DWord(formSize);
}

}  // namespace localizer

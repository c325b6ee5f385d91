#pragma once
// The bytes of a 32-bit resource file (.RES) and of the 16-bit form-resource header that
// precedes a binary form in a form file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "env/LittleEndian.h"

namespace localizer {

// The type or name of an entry: an ordinal, or a name stored as UTF-16 text.
struct TResId {
    std::optional<uint16_t> Ordinal;
    std::u16string Name;

    static TResId Of(uint16_t ordinal) { return {ordinal, {}}; }
    static TResId Named(std::u16string name) { return {std::nullopt, std::move(name)}; }
};

class ResFileWriter : public ByteWriter {
public:
    // An entry header: data size, header size, type, name, data version, memory flags, language,
    // version, characteristics. Returns its offset; a data size known only later is patched there.
    size_t EntryHeader(uint32_t dataSize, const TResId& type, const TResId& name, uint16_t flags, uint16_t language);
    // A whole entry: its header, the data and the padding after it.
    void Entry(const TResId& type, const TResId& name, std::string_view data, uint16_t flags, uint16_t language);
    // The empty entry that starts every 32-bit resource file.
    void EmptyEntry() { EntryHeader(0, TResId::Of(0), TResId::Of(0), 0, 0); }

private:
    void Id(const TResId& id);
};

// 255, the type 10 (RCDATA) as a 16-bit ordinal, the name and a 0 byte, the memory flags 0x1030
// and the 32-bit size of the form.
void WriteFormResourceHeader(ByteWriter& out, std::string_view name, uint32_t formSize);

}  // namespace localizer

#pragma once
// The blocks of a version resource (VS_VERSIONINFO): a header of length, value length and type,
// the key, padding, the value and the child blocks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "restools/ResFileWriter.h"

namespace localizer {

class VersionBlockWriter : public ResFileWriter {
public:
    // The header and the padded key of a block that starts here; the value follows. Returns the
    // block's offset for CloseBlock.
    size_t Block(uint16_t valueLength, uint16_t type, std::u16string_view key) {
        const size_t start = Size();
        Word(0);
        Word(valueLength);
        Word(type);
        WideText(key);
        Pad();
        return start;
    }
    // Writes the block's length: all written since its start.
    void CloseBlock(size_t start) { PatchWord(start, static_cast<uint16_t>(Size() - start)); }
};

}  // namespace localizer

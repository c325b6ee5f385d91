#pragma once
// Little-endian bytes of a 32-bit resource file (.RES): entry headers, numbers, padding, and
// numbers patched in place once a length is known.
#include <cstddef>
#include <cstdint>
#include <string>

namespace localizer {

class ResourceFileWriter {
public:
    size_t Size() const { return bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }

    void Word(uint32_t value);
    void DWord(uint32_t value);
    // Zero bytes up to the next multiple of 4.
    void Pad();
    void PatchWord(size_t offset, uint32_t value);
    void PatchDWord(size_t offset, uint32_t value);

    // A 32-byte entry header with type and name as ordinals: data size, header size, type, name,
    // data version, memory flags, language, version, characteristics. Returns its offset.
    size_t ResourceEntry(uint32_t dataSize, uint16_t type, uint16_t name, uint16_t flags, uint16_t language);
    // The empty entry that starts every 32-bit resource file.
    void EmptyEntry() { ResourceEntry(0, 0, 0, 0, 0); }

private:
    std::string bytes_;
};

}  // namespace localizer

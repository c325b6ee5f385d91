/*
 * Fills a section's byte buffer with either an exact copy of a buffer or a stream's bytes padded
 * to whole 4096-byte pages.
 */
#include "restools/TPESectionData.h"

#include "env/Exception.h"

namespace localizer {

void TPESectionData::SetData(const void* buffer, uint32_t size) {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    Data.assign(bytes, bytes + size);
    Size = size;
}

void TPESectionData::LoadFromStream(const TMemoryStream& stream) {
    const uint64_t size = (stream.Size() / 4096 + 1) * uint64_t{4096};
    // Checked before allocating, so that the padded size fits the 32-bit Size field.
    if (size > UINT32_MAX) throw Exception("Resource section too large");
    Data.clear();
    Data.reserve(size);
    Data.assign(stream.Memory(), stream.Memory() + stream.Size());
    // The resize fills the tail past the stream's bytes with zeros.
    Data.resize(size);
    Size = static_cast<uint32_t>(size);
}

}  // namespace localizer

#pragma once
// The contents and flags of a section to put into an image.
#include <cstdint>
#include <string>
#include "env/LargeBuffers.h"
#include "env/TMemoryStream.h"

namespace localizer {

class TPESectionData {
public:
    // Copies size bytes into Data.
    void SetData(const void* buffer, uint32_t size);
    // Data becomes the stream's bytes followed by zeros up to the next multiple of 4096 greater
    // than the stream's size (a stream of 4096 bytes gives 8192, an empty one 4096).
    void LoadFromStream(const TMemoryStream& stream);

    std::string SectionName;
    ByteBuffer Data;
    uint32_t Size = 0;
    uint32_t Characteristics = 0;
};

}  // namespace localizer

#pragma once
// Puts new section contents into a PE image held in a memory stream.
#include <cstdint>
#include <string_view>

#include "env/TMemoryStream.h"
#include "restools/TPESectionData.h"

namespace localizer {

class TPEPatcher {
public:
    explicit TPEPatcher(TMemoryStream& stream) : stream_(stream) {}

    // Appends the data at the next multiple of 4096 beyond the end of the image and points the
    // last section named SectionName (case-sensitive, 8 characters) at it: its sizes, address and
    // flags, the size of image when that grows, and the resource entry of the data directory.
    // Nothing changes when no section has that name. Raises EReadError "Stream read error" when
    // the headers lie outside the image. The stream position stays.
    void ReplaceSection(std::string_view SectionName, uint32_t VirtualAddress, const TPESectionData& SectionData);

private:
    TMemoryStream& stream_;
};

}  // namespace localizer

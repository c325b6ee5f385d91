#pragma once
// Writes the items of a resource image as a PE resource section: the three-level directory
// (type, name, language), depth first, each directory followed by its entry table, name strings,
// data entries and data without padding.
#include <cstdint>

#include "restools/TMemoryStream.h"
#include "restools/TZRResourceImageItems.h"

namespace localizer {

class ResourceSectionWriter {
public:
    ResourceSectionWriter(const TZRResourceImageItems& items, uint32_t sectionAddress)
        : items_(items), sectionAddress_(sectionAddress) {}

    // Empties the stream and writes the section from offset 0. Of items with the same type, name
    // and language the last one is written. Each entry table lists the named entries first, in the
    // order of their upper-case names (as the Windows loader searches them), then the identifier
    // entries in ascending order.
    void Write(TMemoryStream& stream);

private:
    struct Node;
    uint32_t WriteDirectory(TMemoryStream& stream, const Node& node, int level);
    uint32_t WriteDataEntry(TMemoryStream& stream, const TZRResourceImageItem& item);

    const TZRResourceImageItems& items_;
    uint32_t sectionAddress_;
};

}  // namespace localizer

#pragma once
// Writes the items of a resource image as a PE resource section: the three-level directory
// (type, name, language), depth first, each directory followed by its entry table, name strings,
// data entries and data without padding.
#include <cstdint>

#include "env/TMemoryStream.h"
#include "restools/TZRResourceImageItems.h"

namespace localizer {

class ResourceSectionWriter {
public:
    ResourceSectionWriter(const TZRResourceImageItems& items, uint32_t sectionAddress)
        : items_(items), sectionAddress_(sectionAddress) {}

    // Empties the stream and writes the section from offset 0. Keys are told apart as the Windows
    // loader does: names by their upper-case form, digits-only keys up to 65535 as identifiers. Of
    // items with the same type, name and language the last one is written, under the key text of the
    // first. Each entry table lists the named entries first, in the order of their upper-case names
    // (the order the loader searches), then the identifier entries in ascending order.
    void Write(TMemoryStream& stream);

private:
    struct Node;
    uint32_t WriteDirectory(TMemoryStream& stream, const Node& node, int level);
    uint32_t WriteDataEntry(TMemoryStream& stream, const TZRResourceImageItem& item);

    const TZRResourceImageItems& items_;
    uint32_t sectionAddress_;
};

}  // namespace localizer

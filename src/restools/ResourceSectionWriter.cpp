/*
 * Builds a PE resource section image in memory from the resource image items. Write sorts the
 * items into a three-level tree of Nodes (type, name, language) and orders each level.
 * WriteDirectory then lays out each directory with empty entry slots, appends names,
 * subdirectories and data entries at the stream's end, and fills the slots in. Offsets are offsets
 * within the section, while data RVAs add sectionAddress_.
 */
#include "restools/ResourceSectionWriter.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <map>
#include <optional>

#include "env/Exception.h"
#include "restools/PEFormat.h"
#include "restools/ResourceKey.h"
#include "restools/TZRStreamExtender.h"

namespace localizer {

namespace {

// Names as the Windows loader compares them: unit by unit in upper case.
std::u16string UpperCase(std::u16string_view text) {
    std::u16string upper(text);
    for (char16_t& unit : upper) unit = static_cast<char16_t>(u_toupper(unit));
    return upper;
}

// Offsets at or above 0x80000000 would collide with the flag bit of entry fields, so they raise an
// Exception instead.
uint32_t SectionOffset(size_t offset) {
    if (offset >= kPEResourceHighBit) throw Exception("Resource section too large");
    return static_cast<uint32_t>(offset);
}

}  // namespace

// One key of a directory level with what lies below it.
struct ResourceSectionWriter::Node {
    std::u16string text;
    std::u16string upper;  // of a name
    std::optional<uint16_t> ordinal;
    const TZRResourceImageItem* item = nullptr;
    std::vector<Node> children;
    std::map<uint16_t, size_t> byOrdinal;
    std::map<std::u16string, size_t> byName;  // by upper-case name

    // Finds or adds the child for a key. Digit keys that fit 16 bits share one child by ordinal
    // ("016" and "16" are one), and other keys by upper-case name. emplace keeps the existing
    // index for a duplicate, so a child is appended only when it took the next index.
    Node& Child(const std::u16string& key) {
        const auto ordinal = KeyOrdinal(key);
        std::u16string upper = ordinal ? std::u16string() : UpperCase(key);
        const size_t index = ordinal ? byOrdinal.emplace(*ordinal, children.size()).first->second
                                     : byName.emplace(upper, children.size()).first->second;
        if (index == children.size()) children.push_back(Node{key, std::move(upper), ordinal, nullptr, {}, {}, {}});
        return children[index];
    }

    // Named children come first, sorted by upper-case name, then ordinals in ascending order, as
    // ResourceTreeCheck requires. The lookup maps are cleared because their indexes no longer hold
    // after sorting.
    void Order() {
        byOrdinal.clear();
        byName.clear();
        auto firstOrdinal = std::stable_partition(children.begin(), children.end(),
                                                  [](const Node& node) { return !node.ordinal; });
        std::stable_sort(children.begin(), firstOrdinal,
                         [](const Node& a, const Node& b) { return a.upper < b.upper; });
        std::stable_sort(firstOrdinal, children.end(),
                         [](const Node& a, const Node& b) { return *a.ordinal < *b.ordinal; });
        for (Node& child : children) child.Order();
    }
};

void ResourceSectionWriter::Write(TMemoryStream& stream) {
    Node root;
    size_t dataSize = 0;
    for (int i = 0; i < items_.Count(); ++i) {
        const TZRResourceImageItem& item = items_[i];
        // A later item with the same type, name and language replaces the earlier one's item
        // pointer.
        root.Child(item.ResType()).Child(item.Name()).Child(item.Language()).item = &item;
        // The reserve estimate is the data plus 64 bytes per item for its entries and names.
        dataSize += item.DataSize() + 64;
    }
    root.Order();
    stream.Clear();
    stream.Reserve(dataSize + kPEResourceDirectorySize);
    WriteDirectory(stream, root, 0);
    // Checks the final size against the high-bit limit as well.
    SectionOffset(stream.Size());
}

uint32_t ResourceSectionWriter::WriteDirectory(TMemoryStream& stream, const Node& node, int level) {
    // The caller's position is put back at the end.
    const size_t saved = stream.Position();
    const size_t directory = stream.Size();
    stream.SetPosition(directory);
    // A zeroed 16-byte header; only the two counts at offset 12 are filled in later.
    const uint8_t header[kPEResourceDirectorySize] = {};
    stream.Write(header, sizeof header);
    // Reserves one slot per child right after the header, so everything written for the children
    // goes after the slots at the stream's end.
    TZRStreamExtender(stream).InsertSpace(kPEResourceEntrySize * node.children.size());

    uint16_t named = 0;
    uint16_t identified = 0;
    size_t slot = directory + kPEResourceDirectorySize;
    for (const Node& child : node.children) {
        uint32_t nameField;
        if (child.ordinal) {
            nameField = *child.ordinal;
            ++identified;
        } else {
            // Names longer than 65535 units are cut to fit the 16-bit length.
            const size_t units = std::min<size_t>(child.text.size(), 0xFFFF);
            stream.SetPosition(stream.Size());
            nameField = SectionOffset(stream.Position()) | kPEResourceHighBit;
            stream.WriteWord(static_cast<uint16_t>(units));
            for (size_t i = 0; i < units; ++i) stream.WriteWord(child.text[i]);
            ++named;
        }
        // Levels 0 and 1 get a subdirectory offset with the high bit set, and level 2 gets its
        // item's data entry; either is appended before the slot is filled.
        const uint32_t offsetField = level < 2 ? WriteDirectory(stream, child, level + 1) | kPEResourceHighBit
                                               : WriteDataEntry(stream, *child.item);
        stream.SetPosition(slot);
        stream.WriteDWord(nameField);
        stream.WriteDWord(offsetField);
        slot += kPEResourceEntrySize;
    }
    // The named and ID counts sit at offsets 12 and 14 of the header.
    stream.SetPosition(directory + 12);
    stream.WriteWord(named);
    stream.WriteWord(identified);
    stream.SetPosition(saved);
    return SectionOffset(directory);
}

uint32_t ResourceSectionWriter::WriteDataEntry(TMemoryStream& stream, const TZRResourceImageItem& item) {
    const size_t entry = stream.Size();
    stream.SetPosition(entry);
    // The data follows its 16-byte entry directly; its RVA is that offset plus the section
    // address, so an entry at 0x200 with address 0x10000 gives 0x10210.
    stream.WriteDWord(SectionOffset(entry + kPEResourceDataEntrySize) + sectionAddress_);
    stream.WriteDWord(item.DataSize());
    stream.WriteDWord(0);
    stream.WriteDWord(0);
    stream.Write(item.Data(), item.DataSize());
    return SectionOffset(entry);
}

}  // namespace localizer

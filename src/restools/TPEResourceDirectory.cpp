/*
 * Builds the resource tree of a mapped module depth first: CreateRoot starts at the section's
 * data, and Build walks each directory's entry table, first recursing into subdirectories and then
 * creating a leaf for each data entry. Leaves under type 6 become string-table entries. Each node
 * copies its parent's type, name and language and fills in only its own level's value from its
 * entry, so every leaf carries all three. All positions are offsets into the file view, each range
 * is checked before it is read, and a Builder shared across the walk rejects a directory reached
 * twice.
 */
#include "restools/TPEResourceDirectory.h"

#include <unordered_set>

#include "env/CodePage.h"
#include "env/Exception.h"
#include "restools/PEFormat.h"
#include "restools/TExefile.h"
#include "restools/TPESection.h"

namespace localizer {
namespace {

// Marks "no entry" or "no directory" among offsets that are otherwise real view offsets.
constexpr uint64_t kNone = UINT64_MAX;
constexpr size_t kMaxNameBytes = 255;
// Types, names and languages: directories below the names are not part of the format.
constexpr int kDeepestDirectoryLevel = 2;

[[noreturn]] void RaiseInvalidPointer() { throw Exception("Invalid Pointer to Resource Data!"); }

const ByteReader& ViewOf(const TPEResourceSection& section) { return section.Exefile().View(); }

// Ordinals 13, 15 and any above 16 fall to "[<Unknown>]".
const char* TypeSymbol(uint32_t ordinal) {
    switch (ordinal) {
        case 1: return "[RT_CURSOR]";
        case 2: return "[RT_BITMAP]";
        case 3: return "[RT_ICON]";
        case 4: return "[RT_MENU]";
        case 5: return "[RT_DIALOG]";
        case 6: return "[RT_STRING]";
        case 7: return "[RT_FONTDIR]";
        case 8: return "[RT_FONT]";
        case 9: return "[RT_ACCELERATOR]";
        case 10: return "[RT_RCDATA]";
        case 11: return "[RT_MESSAGETABLE]";
        case 12: return "[RT_GROUP_CURSOR]";
        case 14: return "[RT_GROUP_ICON]";
        case 16: return "[RT_VERSION]";
        default: return "[<Unknown>]";
    }
}

// A name string of the section (count, then UTF-16 units) in ANSI, at most 255 bytes.
std::string ReadName(const TPEResourceSection& section, uint32_t offset) {
    const ByteReader& view = ViewOf(section);
    // The string offset is relative to the start of the resource section's data.
    const uint64_t at = uint64_t{section.SectionData()} + offset;
    if (!view.Has(at, 2)) RaiseInvalidPointer();
    const uint16_t count = view.Word(at);
    // count is in UTF-16 units, so the length to check is count * 2 bytes.
    if (!view.Has(at + 2, uint64_t{count} * 2)) RaiseInvalidPointer();
    std::u16string text(count, u'\0');
    for (size_t i = 0; i < count; ++i) text[i] = view.Word(at + 2 + i * 2);
    std::string name = WideToAnsi(0, text);
    // The 255-byte cut is applied after conversion, to the ANSI bytes.
    if (name.size() > kMaxNameBytes) name.resize(kMaxNameBytes);
    return name;
}

}  // namespace

struct TPEResourceDirectory::Builder {
    // Directory offsets seen so far: a tree that reaches one twice is damaged (or a loop).
    std::unordered_set<uint64_t> directories;
};

TPEResourceDirectoryEntry::TPEResourceDirectoryEntry(TPEResourceSection& section, TPEResourceDirectory* parent,
                                                     int level, uint64_t entryOffset)
    : parent_(parent), level_(level), section_(section), entryOffset_(entryOffset) {
    if (parent_) {
        typeId_ = parent_->typeId_;
        typeName_ = parent_->typeName_;
        nameId_ = parent_->nameId_;
        name_ = parent_->name_;
        language_ = parent_->language_;
    }
    // The root, and any entry constructed with kNone, take only the inherited values.
    if (level_ == 0 || entryOffset_ == kNone) return;
    const uint32_t nameField = ViewOf(section_).DWord(entryOffset_);
    const uint32_t value = nameField & ~kPEResourceHighBit;
    // With the top bit set, the low 31 bits are a string offset, so typeId_ or nameId_ then holds
    // that offset rather than an ordinal.
    const bool named = nameField & kPEResourceHighBit;
    if (level_ == 1) {
        typeId_ = static_cast<int>(value);
        // Ordinal 10 gives "#10 [RT_RCDATA]".
        typeName_ = named ? ReadName(section_, value) : "#" + std::to_string(value) + " " + TypeSymbol(value);
    } else if (level_ == 2) {
        nameId_ = static_cast<int>(value);
        name_ = named ? ReadName(section_, value) : "#" + std::to_string(value);
    } else if (level_ == 3) {
        // Only the low 16 bits hold the language.
        language_ = static_cast<int>(nameField & 0xFFFF);
    }
}

const uint8_t* TPEResourceDirectoryEntry::DirectoryEntry() const {
    return entryOffset_ == kNone ? nullptr : ViewOf(section_).Data() + entryOffset_;
}

TPEResourceDirectory::TPEResourceDirectory(TPEResourceSection& section, TPEResourceDirectory* parent, int level,
                                           uint64_t entryOffset, uint64_t directoryOffset)
    : TPEResourceDirectoryEntry(section, parent, level, entryOffset), directoryOffset_(directoryOffset) {}

std::unique_ptr<TPEResourceDirectory> TPEResourceDirectory::CreateRoot(TPEResourceSection& section) {
    // Without a resource section, the root has no directory, no children and a null Directory().
    const uint64_t directory = section.Found() ? section.SectionData() : kNone;
    std::unique_ptr<TPEResourceDirectory> root(new TPEResourceDirectory(section, nullptr, 0, kNone, directory));
    if (section.Found()) {
        Builder builder;
        // The root is recorded first, so an entry pointing back at it is caught.
        builder.directories.insert(directory);
        root->Build(builder);
    }
    return root;
}

const uint8_t* TPEResourceDirectory::Directory() const {
    return directoryOffset_ == kNone ? nullptr : ViewOf(Section()).Data() + directoryOffset_;
}

void TPEResourceDirectory::Build(Builder& builder) {
    const ByteReader& view = ViewOf(Section());
    if (!view.Has(directoryOffset_, kPEResourceDirectorySize)) RaiseInvalidPointer();
    // Named and ordinal entry counts at offsets 12 and 14, summed in size_t so 65535 + 65535
    // cannot wrap.
    const size_t count = size_t{view.Word(directoryOffset_ + 12)} + view.Word(directoryOffset_ + 14);
    const uint64_t table = directoryOffset_ + kPEResourceDirectorySize;
    if (!view.Has(table, count * kPEResourceEntrySize)) RaiseInvalidPointer();

    for (size_t i = 0; i < count; ++i) {
        const uint64_t entry = table + i * kPEResourceEntrySize;
        const uint32_t offsetField = view.DWord(entry + 4);
        // A set top bit in the offset field marks a subdirectory; plain values are handled in the
        // second pass.
        if (!(offsetField & kPEResourceHighBit)) continue;
        const uint64_t child = uint64_t{Section().SectionData()} + (offsetField & ~kPEResourceHighBit);
        // A name directory (level 2) may hold only data entries, and no directory offset may be
        // reached twice, which stops loops and shared subtrees.
        if (Level() >= kDeepestDirectoryLevel || !builder.directories.insert(child).second) RaiseInvalidPointer();
        directories_.emplace_back(new TPEResourceDirectory(Section(), this, Level() + 1, entry, child));
        // Built before its next sibling is read, so the walk is depth first.
        directories_.back()->Build(builder);
    }
    // A separate pass keeps directories_ and dataEntries_ each in table order.
    for (size_t i = 0; i < count; ++i) {
        const uint64_t entry = table + i * kPEResourceEntrySize;
        const uint32_t offsetField = view.DWord(entry + 4);
        if (offsetField & kPEResourceHighBit) continue;
        const uint64_t dataEntry = uint64_t{Section().SectionData()} + offsetField;
        // Decided by this directory's inherited type, so every leaf under type 6 reads as a
        // string-table block.
        if (TypeID() == 6)
            dataEntries_.push_back(std::make_unique<TPEStringResourceDataEntry>(Section(), this, Level() + 1, entry, dataEntry));
        else
            dataEntries_.push_back(std::make_unique<TPEResourceDataEntry>(Section(), this, Level() + 1, entry, dataEntry));
    }
}

TPEResourceDataEntry::TPEResourceDataEntry(TPEResourceSection& section, TPEResourceDirectory* parent, int level,
                                           uint64_t entryOffset, uint64_t dataEntryOffset)
    : TPEResourceDirectoryEntry(section, parent, level, entryOffset), dataEntryOffset_(dataEntryOffset) {
    const ByteReader& view = ViewOf(section);
    // A data entry holds the data RVA, the size and the code page, each a DWord.
    if (!view.Has(dataEntryOffset_, kPEResourceDataEntrySize)) RaiseInvalidPointer();
    const uint32_t rva = view.DWord(dataEntryOffset_);
    size_ = view.DWord(dataEntryOffset_ + 4);
    codePage_ = view.DWord(dataEntryOffset_ + 8);
    // Maps the RVA to a file offset: with the section at RVA 0x3000 and its data at file offset
    // 0x1200, RVA 0x3050 gives 0x1250. Computed in signed 64 bits, so an RVA below the section
    // gives a negative offset, which is rejected.
    const int64_t data = int64_t{section.SectionData()} + rva - int64_t{section.VirtualAddress()};
    if (data < 0 || !view.Has(static_cast<uint64_t>(data), size_)) RaiseInvalidPointer();
    dataOffset_ = static_cast<uint64_t>(data);
}

const uint8_t* TPEResourceDataEntry::DataEntry() const { return ViewOf(Section()).Data() + dataEntryOffset_; }

const uint8_t* TPEResourceDataEntry::Data() const { return ViewOf(Section()).Data() + dataOffset_; }

void TPEStringResourceDataEntry::GetString(int Index, TPEStringResourceItem& Item) const {
    GetStoredString(Index, Item);
    // The round trip through the ANSI code page replaces characters that code page cannot hold.
    if (Item.Present) Item.Text = AnsiToWide(0, WideToAnsi(0, Item.Text));
}

void TPEStringResourceDataEntry::GetStoredString(int Index, TPEStringResourceItem& Item) const {
    // Reset first, so every early return leaves the item not Present.
    Item = TPEStringResourceItem();
    if (Index < 0 || Index >= StringCount()) return;
    const ByteReader block(Data(), Size());
    size_t offset = 0;
    // Each preceding string is skipped as a length word plus its units: for Index 2 with lengths 3
    // and 0, offset goes 0, then 8, then 10.
    for (int i = 0; i < Index; ++i) {
        if (!block.Has(offset, 2)) return;
        offset += 2 + size_t{block.Word(offset)} * 2;
    }
    if (!block.Has(offset, 2)) return;
    const uint16_t count = block.Word(offset);
    // A zero length means no string at this index.
    if (count == 0 || !block.Has(offset + 2, size_t{count} * 2)) return;
    std::u16string text(count, u'\0');
    for (size_t unit = 0; unit < count; ++unit) text[unit] = block.Word(offset + 2 + unit * 2);
    Item.Present = true;
    // The block's ordinal is 1-based: block 3, Index 5 gives 5 + 48 - 16 = 37. The product is
    // formed in 64 bits.
    Item.ID = static_cast<int>(Index + int64_t{NameID()} * 16 - 16);
    Item.Text = std::move(text);
}

}  // namespace localizer

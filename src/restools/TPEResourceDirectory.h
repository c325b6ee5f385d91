#pragma once
// The resource tree of a mapped module: directories (root, types, names) and data entries
// (languages). Nodes point into the view and live only as long as their TExefile.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace localizer {

class TPEResourceSection;
class TPEResourceDirectory;
class ByteReader;

class TPEResourceDirectoryEntry {
public:
    virtual ~TPEResourceDirectoryEntry() = default;
    TPEResourceDirectoryEntry(const TPEResourceDirectoryEntry&) = delete;
    TPEResourceDirectoryEntry& operator=(const TPEResourceDirectoryEntry&) = delete;

    // nullptr for the root.
    TPEResourceDirectory* Parent() const { return parent_; }
    // 0 root, 1 type directories, 2 name directories, 3 language data entries.
    int Level() const { return level_; }
    TPEResourceSection& Section() const { return section_; }
    // A named resource's name in ANSI, else "#" and the ordinal.
    const std::string& Name() const { return name_; }
    // The ordinal, or for a named resource the offset of its name string.
    int NameID() const { return nameId_; }
    // As NameID; -1 until set.
    int TypeID() const { return typeId_; }
    // A named type's name, else "#", the ordinal, a blank and the bracketed symbol ("#10 [RT_RCDATA]").
    const std::string& TypeName() const { return typeName_; }
    int Language() const { return language_; }
    // The node's 8-byte entry in its parent's table; nullptr for the root.
    const uint8_t* DirectoryEntry() const;

protected:
    // Reads the names from the entry at entryOffset (an offset in the view; 0 for the root).
    TPEResourceDirectoryEntry(TPEResourceSection& section, TPEResourceDirectory* parent, int level,
                              uint64_t entryOffset);

private:
    TPEResourceDirectory* parent_;
    int level_;
    TPEResourceSection& section_;
    std::string name_;
    int nameId_ = 0;
    int typeId_ = -1;
    std::string typeName_;
    int language_ = 0;
    uint64_t entryOffset_;
};

class TPEResourceDataEntry;

class TPEResourceDirectory : public TPEResourceDirectoryEntry {
public:
    // The root of the section's tree; without a section, an empty root.
    static std::unique_ptr<TPEResourceDirectory> CreateRoot(TPEResourceSection& section);

    int DirectoryCount() const { return static_cast<int>(directories_.size()); }
    TPEResourceDirectory& Directories(int index) const { return *directories_.at(static_cast<size_t>(index)); }
    int DataEntryCount() const { return static_cast<int>(dataEntries_.size()); }
    TPEResourceDataEntry& DataEntries(int index) const { return *dataEntries_.at(static_cast<size_t>(index)); }
    // The 16-byte directory in the view; nullptr for the root of a module without resources.
    const uint8_t* Directory() const;

private:
    struct Builder;
    TPEResourceDirectory(TPEResourceSection& section, TPEResourceDirectory* parent, int level, uint64_t entryOffset,
                         uint64_t directoryOffset);
    void Build(Builder& builder);

    std::vector<std::unique_ptr<TPEResourceDirectory>> directories_;
    std::vector<std::unique_ptr<TPEResourceDataEntry>> dataEntries_;
    uint64_t directoryOffset_;
};

class TPEResourceDataEntry : public TPEResourceDirectoryEntry {
public:
    // Raises "Invalid Pointer to Resource Data!" when the entry or its data lie outside the view.
    TPEResourceDataEntry(TPEResourceSection& section, TPEResourceDirectory* parent, int level, uint64_t entryOffset,
                         uint64_t dataEntryOffset);

    const uint8_t* DataEntry() const;
    // The resource's bytes in the view.
    const uint8_t* Data() const;
    uint32_t Size() const { return size_; }
    uint32_t CodePage() const { return codePage_; }
    std::string_view Bytes() const { return {reinterpret_cast<const char*>(Data()), size_}; }

private:
    uint64_t dataEntryOffset_;
    uint64_t dataOffset_ = 0;
    uint32_t size_ = 0;
    uint32_t codePage_ = 0;
};

struct TPEStringResourceItem {
    bool Present = false;
    int ID = 0;
    std::u16string Text;
};

// A string-table block (type 6).
class TPEStringResourceDataEntry : public TPEResourceDataEntry {
public:
    using TPEResourceDataEntry::TPEResourceDataEntry;

    int StringCount() const { return 16; }
    // String Index (0 to 15) of the block: Present when its length is not 0, ID = Index + 16 * (block - 1),
    // Text through the ANSI code page and back. Strings beyond the data are not Present.
    void GetString(int Index, TPEStringResourceItem& Item) const;
    // The same with Text as the block stores it.
    void GetStoredString(int Index, TPEStringResourceItem& Item) const;
};

}  // namespace localizer

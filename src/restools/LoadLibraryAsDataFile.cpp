/*
 * Checks a written library image the way a data-file load would, without loading it.
 * LoadLibraryAsDataFile maps the file read-only and passes its bytes to ValidateDataFileImage.
 * That function walks the DOS header, NT signature, file and optional headers, the alignments and
 * the section table, then finds the section holding the resource directory. ResourceTreeCheck then
 * follows the resource tree recursively within that section's file data. Every result is a Windows
 * error code, with 0 meaning the image passes.
 */
#include "restools/LoadLibraryAsDataFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unicode/uchar.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <unordered_set>
#include <vector>

#include "env/LittleEndian.h"
#include "restools/PEFormat.h"

namespace localizer {
namespace {

// Zero is excluded explicitly, since 0 & (0 - 1) is also 0.
bool PowerOfTwo(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }
// Rounds up to a multiple of a nonzero alignment: AlignUp(5000, 4096) is 8192, while 8192 stays
// 8192.
uint64_t AlignUp(uint64_t value, uint64_t alignment) { return (value + alignment - 1) / alignment * alignment; }

struct Section {
    uint32_t virtualAddress;
    uint64_t extent;  // the virtual size, or the raw size when that is 0
    uint32_t rawPointer;
    uint32_t rawSize;
};

// The resource tree of one section: every structure and all data inside the section's raw data,
// three levels (type, name, language) of sorted entries, no directory reached twice.
class ResourceTreeCheck {
public:
    // base_ is the file offset of the resource root, mapped from its RVA through the section
    // header; end_ is where the section's file data ends, the smaller of raw size and extent. For
    // example, raw pointer 0x400, virtual address 0x1000 and root RVA 0x1000 give base 0x400.
    ResourceTreeCheck(const ByteReader& file, const Section& section, uint32_t rootRva)
        : file_(file), section_(section), base_(uint64_t{section.rawPointer} + (rootRva - section.virtualAddress)),
          end_(uint64_t{section.rawPointer} + std::min<uint64_t>(section.rawSize, section.extent)) {}

    // The walk starts at the root, offset 0 from base_, as level 0 (types).
    bool Valid() { return Directory(0, 0); }

private:
    // Offsets are relative to base_; the at >= base_ test catches a wrapped sum, and comparing
    // size with end_ - at keeps the bound check itself from overflowing.
    bool Inside(uint64_t offset, uint64_t size) const {
        const uint64_t at = base_ + offset;
        return at >= base_ && at <= end_ && size <= end_ - at && file_.Has(at, size);
    }

    // Reads a UTF-16 name prefixed by its count of 16-bit units and returns it upper-cased for the
    // ordering check.
    std::optional<std::u16string> Name(uint32_t offset) const {
        if (!Inside(offset, 2)) return std::nullopt;
        const uint16_t count = file_.Word(base_ + offset);
        if (!Inside(uint64_t{offset} + 2, uint64_t{count} * 2)) return std::nullopt;
        std::u16string name(count, u'\0');
        for (size_t i = 0; i < count; ++i) name[i] = static_cast<char16_t>(u_toupper(file_.Word(base_ + offset + 2 + i * 2)));
        return name;
    }

    // A directory offset already visited fails the check, so loops and shared subtrees end the
    // walk instead of recursing forever.
    bool Directory(uint32_t offset, int level) {
        if (!directories_.insert(offset).second || !Inside(offset, 16)) return false;
        const uint64_t at = base_ + offset;
        const uint16_t named = file_.Word(at + 12);
        // Named entries come first, then ID entries; for example, 2 named and 3 IDs need 40 bytes
        // of entries after the 16-byte header.
        const size_t count = size_t{named} + file_.Word(at + 14);
        if (!Inside(uint64_t{offset} + 16, count * 8)) return false;
        std::u16string previousName;
        int64_t previousId = -1;
        for (size_t i = 0; i < count; ++i) {
            const uint32_t nameField = file_.DWord(at + 16 + i * 8);
            const uint32_t offsetField = file_.DWord(at + 16 + i * 8 + 4);
            if (i < named) {
                if (!(nameField & kPEResourceHighBit)) return false;
                const auto name = Name(nameField & ~kPEResourceHighBit);
                // Names must rise strictly after upper-casing, so duplicates, or names that differ
                // only in case, fail.
                if (!name || (i > 0 && !(previousName < *name))) return false;
                previousName = *name;
            } else {
                // An ID entry must not carry the high bit, must fit 16 bits and must rise
                // strictly; previousId starts at -1 so ID 0 can come first.
                if ((nameField & kPEResourceHighBit) || nameField > 0xFFFF || int64_t{nameField} <= previousId) return false;
                previousId = nameField;
            }
            const bool subdirectory = offsetField & kPEResourceHighBit;
            // Levels 0 and 1 (type, name) must point to subdirectories and level 2 (language) to
            // data entries, so the tree is exactly three deep.
            if (subdirectory != (level < 2)) return false;
            if (subdirectory ? !Directory(offsetField & ~kPEResourceHighBit, level + 1) : !DataEntry(offsetField)) return false;
        }
        return true;
    }

    bool DataEntry(uint32_t offset) const {
        if (!Inside(offset, 16)) return false;
        const uint32_t rva = file_.DWord(base_ + offset);
        const uint32_t size = file_.DWord(base_ + offset + 4);
        // Guards the subtraction below; the data's RVA is mapped through the same section, and its
        // bytes must lie within the section's file data.
        if (rva < section_.virtualAddress) return false;
        const uint64_t data = uint64_t{section_.rawPointer} + (rva - section_.virtualAddress);
        return data <= end_ && size <= end_ - data && file_.Has(data, size);
    }

    const ByteReader& file_;
    const Section& section_;
    uint64_t base_;
    uint64_t end_;
    std::unordered_set<uint32_t> directories_;
};

}  // namespace

uint32_t ValidateDataFileImage(std::string_view bytes) {
    const ByteReader file(bytes);
    // An empty file gets its own code before any header check.
    if (file.Size() == 0) return ERROR_FILE_INVALID;
    // Needs the 64-byte DOS header with the "MZ" magic; the NT header offset is read from byte 60.
    if (!file.Has(0, 64) || file.Word(0) != 0x5A4D) return ERROR_BAD_EXE_FORMAT;
    const uint32_t ntHeaders = file.DWord(60);
    // The "PE\0\0" signature plus the 20-byte file header must be present.
    if (!file.Has(ntHeaders, 24) || file.DWord(ntHeaders) != 0x00004550) return ERROR_BAD_EXE_FORMAT;
    const uint64_t fileHeader = uint64_t{ntHeaders} + 4;
    const uint16_t sectionCount = file.Word(fileHeader + 2);
    const uint16_t optionalSize = file.Word(fileHeader + 16);
    // The executable-image characteristic bit must be set.
    const bool executable = file.Word(fileHeader + 18) & 0x0002;
    const uint64_t optional = fileHeader + 20;
    // At most 96 sections, at least a 224-byte optional header, and the PE32 magic 0x010B, so
    // 64-bit images fail.
    if (sectionCount == 0 || sectionCount > 96 || !executable || optionalSize < 224 || !file.Has(optional, optionalSize) ||
        file.Word(optional) != 0x010B)
        return ERROR_BAD_EXE_FORMAT;

    const uint32_t sectionAlignment = file.DWord(optional + 32);
    const uint32_t fileAlignment = file.DWord(optional + 36);
    const uint32_t sizeOfImage = file.DWord(optional + 56);
    const uint32_t sizeOfHeaders = file.DWord(optional + 60);
    // With a section alignment of 4096 or more, the file alignment must be a power of two from 512
    // to 65536 and no larger than it; below 4096 the two must be equal. So 4096/512 and 512/512
    // pass, while 512/256 fails.
    const bool alignmentsValid = PowerOfTwo(fileAlignment) && PowerOfTwo(sectionAlignment) &&
                                 (sectionAlignment >= 4096 ? fileAlignment >= 512 && fileAlignment <= 65536 &&
                                                                 fileAlignment <= sectionAlignment
                                                           : fileAlignment == sectionAlignment);
    if (!alignmentsValid || sizeOfImage % sectionAlignment != 0 || sizeOfHeaders % fileAlignment != 0 ||
        sizeOfHeaders > file.Size())
        return ERROR_BAD_EXE_FORMAT;

    const uint64_t table = optional + optionalSize;
    if (!file.Has(table, uint64_t{sectionCount} * 40) || table + uint64_t{sectionCount} * 40 > sizeOfHeaders)
        return ERROR_BAD_EXE_FORMAT;
    std::vector<Section> sections;
    // Sections must follow each other without gaps in memory, the first at the aligned header
    // size. Headers of 0x400 with alignment 0x1000 put it at 0x1000, and a 0x1800-byte section
    // moves the next one to 0x3000.
    uint64_t next = AlignUp(sizeOfHeaders, sectionAlignment);
    for (size_t i = 0; i < sectionCount; ++i) {
        const uint64_t header = table + i * 40;
        const uint32_t virtualSize = file.DWord(header + 8);
        Section section{file.DWord(header + 12), 0, file.DWord(header + 20), file.DWord(header + 16)};
        section.extent = virtualSize ? virtualSize : section.rawSize;
        if (section.virtualAddress != next || section.extent == 0) return ERROR_BAD_EXE_FORMAT;
        // Sections without raw data need no file-position check.
        if (section.rawSize && (section.rawPointer % fileAlignment != 0 || !file.Has(section.rawPointer, section.rawSize)))
            return ERROR_BAD_EXE_FORMAT;
        next = section.virtualAddress + AlignUp(section.extent, sectionAlignment);
        sections.push_back(section);
    }
    // The end of the last section, aligned, may not pass SizeOfImage.
    if (next > sizeOfImage) return ERROR_BAD_EXE_FORMAT;

    // Fewer than three data directories means there is no resource entry (index 2), so nothing
    // more is checked.
    if (file.DWord(optional + 92) < 3) return 0;
    // The data directories start at offset 96 of the optional header at 8 bytes each, so entry 2's
    // RVA is at 112 and its size at 116.
    const uint32_t resourceRva = file.DWord(optional + 96 + 16);
    const uint32_t resourceSize = file.DWord(optional + 96 + 20);
    if (resourceRva == 0 && resourceSize == 0) return 0;
    for (const Section& section : sections) {
        // Sections are contiguous, so at most one holds the resource RVA; the directory must also
        // fit within that section's extent.
        if (resourceRva < section.virtualAddress || resourceRva - section.virtualAddress >= section.extent) continue;
        if (uint64_t{resourceRva} - section.virtualAddress + resourceSize > section.extent) return ERROR_BAD_EXE_FORMAT;
        return ResourceTreeCheck(file, section, resourceRva).Valid() ? 0 : ERROR_BAD_EXE_FORMAT;
    }
    // No section holds the resource RVA.
    return ERROR_BAD_EXE_FORMAT;
}

namespace {

// Maps the errno of a failed open to the Windows code a load would report; anything unlisted
// becomes a read fault.
uint32_t OpenError(int error) {
    switch (error) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR: return ERROR_ACCESS_DENIED;
        default: return ERROR_READ_FAULT;
    }
}

}  // namespace

uint32_t LoadLibraryAsDataFile(const std::string& fileName) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return OpenError(errno);
    struct stat status {};
    // An fstat failure is treated like a directory.
    const bool isFile = ::fstat(fd, &status) == 0 && !S_ISDIR(status.st_mode);
    const size_t size = isFile ? static_cast<size_t>(status.st_size) : 0;
    // Zero-size files are not mapped, and the empty view then yields ERROR_FILE_INVALID from the
    // validation.
    void* view = size ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
    ::close(fd);
    // Checked after the descriptor is closed so it is released on every path; the mapping stays
    // usable without it.
    if (!isFile) return ERROR_ACCESS_DENIED;
    if (view == MAP_FAILED) return ERROR_READ_FAULT;
    const uint32_t result = ValidateDataFileImage(std::string_view(static_cast<const char*>(view), size));
    // Unmapped only when a mapping was made.
    if (view) ::munmap(view, size);
    return result;
}

}  // namespace localizer

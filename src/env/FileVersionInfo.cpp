/*
 * Extracts the raw version resource from a PE image file. ReadFileVersionInfo loads the whole file
 * into memory and wraps it in Image, which offers a bounds query plus unchecked little-endian
 * reads, so each read is preceded by a Has check. PeResources first parses the headers to find the
 * resource directory's RVA and the section table. It then maps RVAs to file offsets through those
 * sections and walks the resource tree by type, name and language, taking the first matching entry
 * at each level. Any malformed or missing structure yields nullopt rather than an exception.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <type_traits>
#include <vector>

#include "env/VersionInfoQuery.h"

namespace localizer {
namespace {

constexpr uint32_t kResourceTypeVersion = 16;
constexpr uint32_t kSubdirectoryFlag = 0x80000000;

// Bounds-checked little-endian reads over the whole file image.
class Image {
public:
    explicit Image(std::string_view bytes) : bytes_(bytes) {}

    // Compares size against the remaining length instead of computing offset + size, so huge
    // offsets cannot wrap around; a zero size at the very end is accepted.
    bool Has(uint64_t offset, uint64_t size) const { return offset <= bytes_.size() && size <= bytes_.size() - offset; }
    // Does no bounds check of its own; callers must first confirm the bytes with Has.
    uint16_t Word(uint64_t offset) const {
        return static_cast<uint16_t>(Byte(offset) | Byte(offset + 1) << 8);
    }
    uint32_t DWord(uint64_t offset) const { return Word(offset) | static_cast<uint32_t>(Word(offset + 2)) << 16; }
    std::string Slice(uint64_t offset, uint64_t size) const { return std::string(bytes_.substr(offset, size)); }

private:
    unsigned Byte(uint64_t offset) const { return static_cast<unsigned char>(bytes_[offset]); }
    std::string_view bytes_;
};

struct Section {
    uint32_t virtualAddress;
    uint32_t virtualSize;
    uint32_t rawOffset;
    uint32_t rawSize;
};

class PeResources {
public:
    explicit PeResources(const Image& image) : image_(image) {}

    // Directory offsets are relative to the resource base; the first two levels must point at
    // subdirectories (high bit set) and the third at a 16-byte data entry whose first field is the
    // data's RVA and whose second is its size.
    std::optional<std::string> VersionResource() {
        if (!ReadHeaders()) return std::nullopt;
        auto resourceBase = FileOffset(resourceRva_);
        if (!resourceBase) return std::nullopt;
        base_ = *resourceBase;
        auto names = Entry(base_, [](uint32_t id) { return id == kResourceTypeVersion; });
        if (!names || !(*names & kSubdirectoryFlag)) return std::nullopt;
        auto languages = Entry(base_ + (*names & ~kSubdirectoryFlag), nullptr);
        if (!languages || !(*languages & kSubdirectoryFlag)) return std::nullopt;
        auto data = Entry(base_ + (*languages & ~kSubdirectoryFlag), nullptr);
        if (!data || (*data & kSubdirectoryFlag)) return std::nullopt;
        uint64_t dataEntry = base_ + *data;
        if (!image_.Has(dataEntry, 16)) return std::nullopt;
        auto offset = FileOffset(image_.DWord(dataEntry));
        uint32_t size = image_.DWord(dataEntry + 4);
        if (!offset || !image_.Has(*offset, size)) return std::nullopt;
        return image_.Slice(*offset, size);
    }

private:
    bool ReadHeaders() {
        if (!image_.Has(0, 64) || image_.Word(0) != 0x5A4D) return false;
        uint64_t pe = image_.DWord(0x3C);
        if (!image_.Has(pe, 24) || image_.DWord(pe) != 0x00004550) return false;
        uint32_t sectionCount = image_.Word(pe + 6);
        uint32_t optionalSize = image_.Word(pe + 20);
        uint64_t optional = pe + 24;
        // The optional header must lie inside the file and hold at least the two-byte magic.
        if (!image_.Has(optional, optionalSize) || optionalSize < 2) return false;
        uint16_t magic = image_.Word(optional);
        // A 0x20B header places the directories 16 bytes later (112 instead of 96); the field just
        // before them counts the directories, and at least three are needed because the resource
        // directory is the third 8-byte slot.
        uint64_t directories = optional + (magic == 0x20B ? 112 : 96);
        uint64_t countField = directories - 4;
        if (magic != 0x10B && magic != 0x20B) return false;
        if (countField + 4 > optional + optionalSize || image_.DWord(countField) < 3) return false;
        if (directories + 3 * 8 > optional + optionalSize) return false;
        resourceRva_ = image_.DWord(directories + 2 * 8);
        if (resourceRva_ == 0) return false;
        // Section headers follow the optional header directly, 40 bytes each; the whole table is
        // checked at once, with the size computed in 64 bits.
        uint64_t table = optional + optionalSize;
        if (!image_.Has(table, uint64_t{sectionCount} * 40)) return false;
        for (uint32_t i = 0; i < sectionCount; ++i) {
            uint64_t s = table + uint64_t{i} * 40;
            sections_.push_back({image_.DWord(s + 12), image_.DWord(s + 8), image_.DWord(s + 20), image_.DWord(s + 16)});
        }
        return true;
    }

    // Picks the first section whose span (the larger of virtual and raw size) holds the RVA;
    // addresses past the raw data have no bytes in the file. Example: a section at 0x1000 with raw
    // data at 0x400 maps RVA 0x1234 to 0x634.
    std::optional<uint64_t> FileOffset(uint32_t rva) const {
        for (const Section& s : sections_) {
            uint32_t extent = std::max(s.virtualSize, s.rawSize);
            if (rva >= s.virtualAddress && rva - s.virtualAddress < extent) {
                uint64_t delta = rva - s.virtualAddress;
                if (delta >= s.rawSize) return std::nullopt;
                return uint64_t{s.rawOffset} + delta;
            }
        }
        return std::nullopt;
    }

    // The OffsetToData of the first entry of a directory that the filter accepts
    // (only numeric entries are offered to a filter; none means the first entry).
    template <typename Filter>
    std::optional<uint32_t> Entry(uint64_t directory, Filter filter) const {
        if (!image_.Has(directory, 16)) return std::nullopt;
        uint32_t named = image_.Word(directory + 12);
        // Named entries come before the numeric ones, so indices below named are skipped when a
        // filter is given.
        uint32_t count = named + image_.Word(directory + 14);
        for (uint32_t i = 0; i < count; ++i) {
            uint64_t entry = directory + 16 + uint64_t{i} * 8;
            if (!image_.Has(entry, 8)) return std::nullopt;
            uint32_t name = image_.DWord(entry);
            if constexpr (!std::is_same_v<Filter, std::nullptr_t>) {
                if (i < named || (name & kSubdirectoryFlag) || !filter(name)) continue;
            }
            return image_.DWord(entry + 4);
        }
        return std::nullopt;
    }

    const Image& image_;
    uint32_t resourceRva_ = 0;
    uint64_t base_ = 0;
    std::vector<Section> sections_;
};

}  // namespace

std::optional<std::string> ReadFileVersionInfo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The Image only views this string and PeResources only refers to the Image, so neither may
    // outlive this call.
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    Image image(bytes);
    return PeResources(image).VersionResource();
}

}  // namespace localizer

/*
 * Maps a module file read-only, or wraps an image already in memory, then builds the resource and
 * export section objects over the resulting view. The Mapping is created first, in the initializer
 * list, so any throw later in a constructor still closes the descriptor and unmaps the view
 * through mapping_'s destructor. ReadSections runs last, once view_ covers the whole image.
 * FindSection re-validates the DOS and NT headers on each call before it scans the section table.
 */
#include "restools/TExefile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "env/AnsiCase.h"
#include "env/Exception.h"
#include "env/Format.h"
#include "restools/PEFormat.h"
#include "restools/TPESection.h"

namespace localizer {
namespace {

constexpr uint16_t kDosSignature = 0x5A4D;
constexpr uint32_t kNtSignature = 0x00004550;
// The DOS header is 64 bytes; its last DWord, at offset 60, holds the file offset of the NT
// headers.
constexpr size_t kDosHeaderSize = 64;
// 4-byte signature, 20-byte file header and 224-byte 32-bit optional header.
constexpr size_t kNtHeadersSize = 248;

// Compares at most 8 bytes, treating a shorter name as NUL-padded and ignoring ASCII case, so
// ".rsrc" matches a header holding ".RSRC" followed by NULs. A name longer than 8 is compared only
// on its first 8 characters.
bool SameSectionName(const uint8_t* header, std::string_view name) {
    for (size_t i = 0; i < 8; ++i) {
        const char a = i < name.size() ? name[i] : '\0';
        const char b = static_cast<char>(header[i]);
        if (UpperCaseAscii(a) != UpperCaseAscii(b)) return false;
        // Both sides ended together at this NUL, so the rest of the field is not compared.
        if (a == '\0') return true;
    }
    return true;
}

}  // namespace

// The open file and its read-only view; released in reverse order.
struct TExefile::Mapping {
    // Defaults mean "not acquired", so the destructor releases only what was obtained; the
    // in-memory constructor leaves them all at these values.
    int file = -1;
    void* view = MAP_FAILED;
    size_t size = 0;

    ~Mapping() {
        if (view != MAP_FAILED) ::munmap(view, size);
        if (file >= 0) ::close(file);
    }
};

TExefile::TExefile(const std::string& FileName) : mapping_(std::make_unique<Mapping>()) {
    mapping_->file = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    // Only regular files pass, because st_size gives the mapping length.
    if (mapping_->file < 0 || ::fstat(mapping_->file, &status) != 0 || !S_ISREG(status.st_mode))
        throw Exception(Format("Error opening %s", {FileName}));
    mapping_->size = static_cast<size_t>(status.st_size);
    // A zero-length mapping cannot be created, so an empty file gets the mapping error.
    if (mapping_->size == 0) throw Exception("Error creating file mapping!");
    mapping_->view = ::mmap(nullptr, mapping_->size, PROT_READ, MAP_PRIVATE, mapping_->file, 0);
    if (mapping_->view == MAP_FAILED) throw Exception("Error creating file mapping!");
    view_ = ByteReader(mapping_->view, mapping_->size);
    ReadSections();
}

TExefile::TExefile(std::string_view image) : mapping_(std::make_unique<Mapping>()) {
    // Rejected with the same message the file path gives for an empty file.
    if (image.empty()) throw Exception("Error creating file mapping!");
    view_ = ByteReader(image.data(), image.size());
    ReadSections();
}

void TExefile::ReadSections() {
    resourceSection_ = std::make_unique<TPEResourceSection>(*this);
    exportSection_ = std::make_unique<TPEExportDataSection>(*this);
}

TExefile::~TExefile() = default;

const uint8_t* TExefile::FindSection(std::string_view SectionName) const {
    // 0x5A4D is "MZ" read as a little-endian word.
    if (!view_.Has(0, kDosHeaderSize) || view_.Word(0) != kDosSignature) throw Exception("Invalid Dos Header!");
    const uint32_t ntHeaders = view_.DWord(60);
    if (!view_.Has(ntHeaders, kNtHeadersSize) || view_.DWord(ntHeaders) != kNtSignature)
        throw Exception("Invalid NT Header!");
    // NumberOfSections follows the 4-byte signature and the 2-byte Machine field.
    const uint16_t sectionCount = view_.Word(ntHeaders + 4 + 2);
    // The section table is taken to start right after the fixed 248 bytes of NT headers.
    const uint64_t table = uint64_t{ntHeaders} + kNtHeadersSize;
    // Multiplied in 64 bits, so up to 65535 headers cannot overflow the range check.
    if (!view_.Has(table, uint64_t{sectionCount} * kPESectionHeaderSize)) throw Exception("Invalid NT Header!");
    for (size_t i = 0; i < sectionCount; ++i) {
        const uint8_t* header = view_.Data() + table + i * kPESectionHeaderSize;
        // The first match wins.
        if (SameSectionName(header, SectionName)) return header;
    }
    return nullptr;
}

}  // namespace localizer

#pragma once
// A 32-bit Windows module mapped read-only, with its resource section as a tree.
#include <memory>
#include <string>
#include <string_view>

#include "env/LittleEndian.h"

namespace localizer {

class TPEResourceSection;
class TPEExportDataSection;

class TExefile {
public:
    // Maps the file and builds both sections. Raises "Error opening %s", "Error creating file
    // mapping!", "Invalid Dos Header!", "Invalid NT Header!" or "Invalid Pointer to Resource Data!";
    // nothing stays open then.
    explicit TExefile(const std::string& FileName);
    // The same over an image in memory, which must outlive the object.
    explicit TExefile(std::string_view image);
    ~TExefile();
    TExefile(const TExefile&) = delete;
    TExefile& operator=(const TExefile&) = delete;

    // The first section header whose name matches over at most 8 characters without regard to
    // case; nullptr when none does. Validates the DOS and NT headers first.
    const uint8_t* FindSection(std::string_view SectionName) const;

    TPEResourceSection& ResourceSection() const { return *resourceSection_; }
    TPEExportDataSection& ExportSection() const { return *exportSection_; }
    // The whole mapped file.
    const ByteReader& View() const { return view_; }

private:
    void ReadSections();

    struct Mapping;
    std::unique_ptr<Mapping> mapping_;
    ByteReader view_;
    std::unique_ptr<TPEResourceSection> resourceSection_;
    std::unique_ptr<TPEExportDataSection> exportSection_;
};

}  // namespace localizer

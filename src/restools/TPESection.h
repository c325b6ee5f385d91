#pragma once
// Sections of a mapped module, located by name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "restools/TPEResourceDirectory.h"

namespace localizer {

class TExefile;

class TPESection {
public:
    TPESection(TExefile& Exefile, std::string SectionName);
    virtual ~TPESection() = default;
    TPESection(const TPESection&) = delete;
    TPESection& operator=(const TPESection&) = delete;

    TExefile& Exefile() const { return exefile_; }
    bool Found() const { return found_; }
    const std::string& SectionName() const { return sectionName_; }
    // The section header in the view; nullptr when the section is absent.
    const uint8_t* SectionHeader() const { return sectionHeader_; }
    // Offset in the view of the section's raw data (PointerToRawData); 0 when absent. The data
    // itself is reached only through checked reads of the view.
    uint32_t SectionData() const { return sectionData_; }
    uint32_t VirtualAddress() const { return virtualAddress_; }

private:
    TExefile& exefile_;
    bool found_ = false;
    std::string sectionName_;
    const uint8_t* sectionHeader_ = nullptr;
    uint32_t sectionData_ = 0;
    uint32_t virtualAddress_ = 0;
};

// ".rsrc": the resource tree, empty when the module has no such section.
class TPEResourceSection : public TPESection {
public:
    explicit TPEResourceSection(TExefile& Exefile);
    ~TPEResourceSection() override;

    TPEResourceDirectory& Root() const { return *root_; }

private:
    std::unique_ptr<TPEResourceDirectory> root_;
};

struct TPEExportDataDirectoryItem {
    std::string Name;
    uint32_t Ordinal = 0;
    uint32_t Address = 0;
};
using TPEExportDataDirectory = std::vector<TPEExportDataDirectoryItem>;

// ".edata": located only; its export collection stays empty.
class TPEExportDataSection : public TPESection {
public:
    explicit TPEExportDataSection(TExefile& Exefile) : TPESection(Exefile, ".edata") {}

    const TPEExportDataDirectory& Exports() const { return exports_; }

private:
    TPEExportDataDirectory exports_;
};

}  // namespace localizer

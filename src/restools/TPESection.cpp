/*
 * Finds a section header by name in the module's view and reads where the section lies; the
 * resource variant builds its tree afterwards.
 */
#include "restools/TPESection.h"

#include "restools/TExefile.h"

namespace localizer {

TPESection::TPESection(TExefile& Exefile, std::string SectionName)
    : exefile_(Exefile), sectionName_(std::move(SectionName)) {
    sectionHeader_ = exefile_.FindSection(sectionName_);
    if (!sectionHeader_) return;
    found_ = true;
    // The header's offset in the view. In the standard section header, offsets 12 and 20 hold
    // VirtualAddress and PointerToRawData.
    const size_t header = static_cast<size_t>(sectionHeader_ - exefile_.View().Data());
    virtualAddress_ = exefile_.View().DWord(header + 12);
    sectionData_ = exefile_.View().DWord(header + 20);
}

TPEResourceSection::TPEResourceSection(TExefile& Exefile) : TPESection(Exefile, ".rsrc") {
    root_ = TPEResourceDirectory::CreateRoot(*this);
}

TPEResourceSection::~TPEResourceSection() = default;

}  // namespace localizer

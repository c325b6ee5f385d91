// Feeds arbitrary bytes to the .res reader as one resource file, writes what it read as a resource
// section and checks that the strict loader check accepts a library built around that section.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "env/LittleEndian.h"
#include "restools/LoadLibraryAsDataFile.h"
#include "restools/TZRResResourceImage.h"

using namespace localizer;

namespace {

// A minimal PE32 library whose only section, ".rsrc" at 0x1000, holds the section bytes.
std::string LibraryAround(std::string_view section) {
    constexpr uint32_t kAddress = 0x1000, kRaw = 0x200;
    const uint32_t rawSize = static_cast<uint32_t>((section.size() + 0x1FF) & ~size_t{0x1FF});
    const uint32_t virtualSize = static_cast<uint32_t>((section.size() + 0xFFF) & ~size_t{0xFFF});
    std::string image(kRaw + rawSize, '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(image.data());
    bytes[0] = 'M';
    bytes[1] = 'Z';
    PutDWord(bytes + 60, 0x40);
    PutDWord(bytes + 0x40, 0x00004550);
    PutWord(bytes + 0x44, 0x14C);
    PutWord(bytes + 0x46, 1);
    PutWord(bytes + 0x54, 0xE0);
    PutWord(bytes + 0x56, 0x2102);
    uint8_t* optional = bytes + 0x58;
    PutWord(optional, 0x10B);
    PutDWord(optional + 32, 0x1000);
    PutDWord(optional + 36, 0x200);
    PutDWord(optional + 56, kAddress + virtualSize);
    PutDWord(optional + 60, kRaw);
    PutDWord(optional + 92, 16);
    PutDWord(optional + 112, kAddress);
    PutDWord(optional + 116, static_cast<uint32_t>(section.size()));
    uint8_t* header = optional + 0xE0;
    std::memcpy(header, ".rsrc", 5);
    PutDWord(header + 8, static_cast<uint32_t>(section.size()));
    PutDWord(header + 12, kAddress);
    PutDWord(header + 16, rawSize);
    PutDWord(header + 20, kRaw);
    image.replace(kRaw, section.size(), section);
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TZRResResourceImage image({});
    try {
        image.LoadResourceFile(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Exception&) {
    }
    for (int i = 0; i < image.Items().Count(); ++i) {
        const TZRResourceImageItem& item = image.Items()[i];
        fuzz::Check(image.Items().Find(item.ResType(), item.Name(), item.Language()) != nullptr);
        fuzz::Check(item.Name().size() <= 255 || item.Name().find_first_not_of(u"0123456789") == std::u16string::npos);
    }
    TMemoryStream section;
    try {
        image.WriteResourceSection(0x1000, section);
    } catch (const Exception&) {
        return 0;  // a section over 2 GB
    }
    if (image.Items().Count() == 0) fuzz::Check(section.Size() == 16);
    fuzz::Check(ValidateDataFileImage(LibraryAround(section.Bytes())) == 0);
    return 0;
}

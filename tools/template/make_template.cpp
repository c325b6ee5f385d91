// Writes the template library "QX00LTPL.DLL" into which the internal compiler links translation
// libraries: a PE32 library (image base 0x400000, section alignment 0x1000, file alignment 0x200)
// with the sections CODE, DATA, BSS, .idata, .reloc and .rsrc at 0x1000, 0xC000, 0xD000, 0xE000,
// 0xF000 and 0x10000, a size of image of 0x11000, checksum 0, and one empty resource-data resource
// "___PLACEHOLDER___" in language 0. Its code is never run: the entry point returns TRUE.
// Usage: make_template OUTPUT
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "restools/TZRCustomResourceImage.h"

namespace localizer {
namespace {

constexpr uint32_t kImageBase = 0x400000;
constexpr uint32_t kSectionAlignment = 0x1000;
constexpr uint32_t kFileAlignment = 0x200;
constexpr uint32_t kNtHeaders = 0x80;
constexpr uint32_t kHeadersSize = 0x400;
constexpr uint32_t kResourceAddress = 0x10000;

// The program a DOS system runs instead: it prints the message and ends.
constexpr uint8_t kDosStub[] = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
constexpr char kDosMessage[] = "This program must be run under Win32\r\n$";

class Bytes {
public:
    std::vector<uint8_t> data;

    size_t Size() const { return data.size(); }
    void Byte(size_t at, uint8_t value) { Grow(at + 1)[at] = value; }
    void Word(size_t at, uint16_t value) {
        Byte(at, static_cast<uint8_t>(value));
        Byte(at + 1, static_cast<uint8_t>(value >> 8));
    }
    void DWord(size_t at, uint32_t value) {
        Word(at, static_cast<uint16_t>(value));
        Word(at + 2, static_cast<uint16_t>(value >> 16));
    }
    void Raw(size_t at, const void* bytes, size_t size) { std::memcpy(Grow(at + size) + at, bytes, size); }
    void Text(size_t at, const char* text) { Raw(at, text, std::strlen(text) + 1); }
    void Pad(size_t alignment) { Grow((Size() + alignment - 1) / alignment * alignment); }

private:
    uint8_t* Grow(size_t size) {
        if (data.size() < size) data.resize(size);
        return data.data();
    }
};

struct Section {
    const char* name;
    uint32_t virtualAddress;
    uint32_t virtualSize;
    uint32_t characteristics;
    Bytes contents;  // empty for uninitialised data
};

// Entry point at the start of CODE: mov eax, 1; ret 12.
Bytes Code() {
    Bytes code;
    const uint8_t entry[] = {0xB8, 0x01, 0x00, 0x00, 0x00, 0xC2, 0x0C, 0x00};
    code.Raw(0, entry, sizeof entry);
    return code;
}

// One pointer to the entry point, so that the image has a fixup to relocate.
Bytes Data() {
    Bytes data;
    data.DWord(0, kImageBase + 0x1000);
    return data;
}

// Imports GetModuleHandleA from kernel32.dll.
Bytes Imports(uint32_t base) {
    Bytes idata;
    constexpr uint32_t lookup = 0x28, addresses = 0x30, hintName = 0x38, dllName = 0x4C;
    idata.DWord(0, base + lookup);      // OriginalFirstThunk
    idata.DWord(12, base + dllName);    // Name
    idata.DWord(16, base + addresses);  // FirstThunk
    idata.DWord(lookup, base + hintName);
    idata.DWord(addresses, base + hintName);
    idata.Text(hintName + 2, "GetModuleHandleA");
    idata.Text(dllName, "kernel32.dll");
    return idata;
}

// One block for the page of DATA: a HIGHLOW fixup at offset 0 and an ABSOLUTE entry as padding.
Bytes Relocations(uint32_t dataAddress) {
    Bytes reloc;
    reloc.DWord(0, dataAddress);
    reloc.DWord(4, 12);
    reloc.Word(8, 0x3000);
    reloc.Word(10, 0);
    return reloc;
}

class PlaceholderResources : public TZRCustomResourceImage {
public:
    PlaceholderResources() { Reload(); }
    void LoadFiles() override {
        std::unique_ptr<TZRResourceImageItem> item = GetItemClass(u"10")(this);
        item->SetResType(u"10");
        item->SetName(u"___PLACEHOLDER___");
        item->SetLanguage(u"0");
        Items().Add(std::move(item));
    }
};

Bytes Resources() {
    TMemoryStream stream;
    PlaceholderResources().WriteResourceSection(kResourceAddress, stream);
    Bytes rsrc;
    rsrc.Raw(0, stream.Memory(), stream.Size());
    return rsrc;
}

uint32_t AlignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; }

Bytes Image() {
    std::vector<Section> sections = {
        {"CODE", 0x1000, 0xB000, 0x60000020, Code()},            // code, execute, read
        {"DATA", 0xC000, 0x1000, 0xC0000040, Data()},            // initialised data, read, write
        {"BSS", 0xD000, 0x1000, 0xC0000080, {}},                 // uninitialised data, read, write
        {".idata", 0xE000, 0, 0xC0000040, Imports(0xE000)},
        {".reloc", 0xF000, 0, 0x42000040, Relocations(0xC000)},  // discardable
        {".rsrc", kResourceAddress, 0, 0x50000040, Resources()}, // shared, read
    };
    for (Section& section : sections)
        if (section.virtualSize == 0)
            section.virtualSize = AlignUp(static_cast<uint32_t>(section.contents.Size()), kSectionAlignment);

    Bytes image;
    image.Word(0x00, 0x5A4D);  // MZ
    image.Word(0x02, 0x0090);  // bytes on the last page
    image.Word(0x04, 0x0003);  // pages
    image.Word(0x08, 0x0004);  // header paragraphs
    image.Word(0x0C, 0xFFFF);  // maximum extra paragraphs
    image.Word(0x10, 0x00B8);  // initial SP
    image.Word(0x18, 0x0040);  // relocation table
    image.DWord(0x3C, kNtHeaders);
    image.Raw(0x40, kDosStub, sizeof kDosStub);
    image.Raw(0x40 + sizeof kDosStub, kDosMessage, sizeof kDosMessage - 1);

    image.DWord(kNtHeaders, 0x00004550);  // PE
    const uint32_t file = kNtHeaders + 4;
    image.Word(file + 0, 0x014C);  // i386
    image.Word(file + 2, static_cast<uint16_t>(sections.size()));
    image.Word(file + 16, 0xE0);    // SizeOfOptionalHeader
    image.Word(file + 18, 0x210E);  // executable, no line numbers or symbols, 32-bit, DLL

    const uint32_t optional = file + 20;
    uint32_t rawPointer = kHeadersSize;
    uint32_t initialised = 0;
    for (size_t i = 0; i < sections.size(); ++i) {
        const Section& section = sections[i];
        const uint32_t header = optional + 0xE0 + static_cast<uint32_t>(i) * 40;
        const uint32_t rawSize = AlignUp(static_cast<uint32_t>(section.contents.Size()), kFileAlignment);
        image.Raw(header, section.name, std::strlen(section.name));
        image.DWord(header + 8, section.virtualSize);
        image.DWord(header + 12, section.virtualAddress);
        image.DWord(header + 16, rawSize);
        image.DWord(header + 20, rawSize ? rawPointer : 0);
        image.DWord(header + 36, section.characteristics);
        if (rawSize) {
            image.Raw(rawPointer, section.contents.data.data(), section.contents.Size());
            image.Pad(kFileAlignment);
            if (i > 0) initialised += rawSize;
        }
        rawPointer += rawSize;
    }
    const Section& last = sections.back();
    const Section& idata = sections[3];
    const Section& reloc = sections[4];

    image.Word(optional + 0, 0x010B);  // PE32
    image.Byte(optional + 2, 2);       // linker version 2.25
    image.Byte(optional + 3, 25);
    image.DWord(optional + 4, AlignUp(static_cast<uint32_t>(sections[0].contents.Size()), kFileAlignment));
    image.DWord(optional + 8, initialised);
    image.DWord(optional + 12, sections[2].virtualSize);
    image.DWord(optional + 16, sections[0].virtualAddress);  // AddressOfEntryPoint
    image.DWord(optional + 20, sections[0].virtualAddress);  // BaseOfCode
    image.DWord(optional + 24, sections[1].virtualAddress);  // BaseOfData
    image.DWord(optional + 28, kImageBase);
    image.DWord(optional + 32, kSectionAlignment);
    image.DWord(optional + 36, kFileAlignment);
    image.Word(optional + 40, 4);  // operating system 4.0
    image.Word(optional + 48, 4);  // subsystem 4.0
    image.DWord(optional + 56, last.virtualAddress + last.virtualSize);  // SizeOfImage
    image.DWord(optional + 60, kHeadersSize);
    image.DWord(optional + 64, 0);  // CheckSum
    image.Word(optional + 68, 2);   // Windows GUI
    image.DWord(optional + 72, 0x100000);  // stack reserve
    image.DWord(optional + 76, 0x4000);    // stack commit
    image.DWord(optional + 80, 0x100000);  // heap reserve
    image.DWord(optional + 84, 0x1000);    // heap commit
    image.DWord(optional + 92, 16);        // NumberOfRvaAndSizes
    const uint32_t directories = optional + 96;
    image.DWord(directories + 1 * 8, idata.virtualAddress);  // imports
    image.DWord(directories + 1 * 8 + 4, 40);
    image.DWord(directories + 2 * 8, last.virtualAddress);  // resources
    image.DWord(directories + 2 * 8 + 4, static_cast<uint32_t>(last.contents.Size()));
    image.DWord(directories + 5 * 8, reloc.virtualAddress);  // base relocations
    image.DWord(directories + 5 * 8 + 4, static_cast<uint32_t>(reloc.contents.Size()));
    image.DWord(directories + 12 * 8, idata.virtualAddress + 0x30);  // import address table
    image.DWord(directories + 12 * 8 + 4, 8);
    return image;
}

}  // namespace
}  // namespace localizer

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_template OUTPUT\n";
        return 2;
    }
    try {
        localizer::TMemoryStream stream;
        const localizer::Bytes image = localizer::Image();
        stream.Write(image.data.data(), image.Size());
        stream.SaveToFile(argv[1]);
    } catch (const localizer::Exception& error) {
        std::cerr << "make_template: " << error.Message() << "\n";
        return 1;
    }
    return 0;
}

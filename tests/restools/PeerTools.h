#pragma once
// The real tools the resource tests compare against: mingw-w64 binutils and python3-pefile.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/RunCommand.h"

namespace localizer::testing {

bool HaveBinutils();
bool HavePefile();

// windres: compiles rcFile (looked up with its directory as include path) into resFile.
void CompileRc(const std::string& rcFile, const std::string& resFile);
// windres + ld: a resource-only library from an .rc or .res file.
void LinkResourceLibrary(const std::string& resourceFile, const std::string& dllFile);

struct PeResource {
    std::string type;  // ordinals as decimal digits
    std::string name;
    unsigned language = 0;
    std::string data;
    bool operator==(const PeResource&) const = default;
    bool operator<(const PeResource& other) const;
};

// For readable test failures: type, name, language, size and the first data bytes in hex.
void PrintTo(const PeResource& resource, std::ostream* out);

struct PeSection {
    std::string name;
    uint32_t virtualAddress, virtualSize, rawPointer, rawSize, characteristics;
};

struct PeDump {
    uint32_t imageBase = 0, sizeOfImage = 0, sectionAlignment = 0, fileAlignment = 0, checkSum = 0;
    uint32_t resourceRva = 0, resourceSize = 0;
    std::vector<PeSection> sections;
    std::vector<PeResource> resources;  // sorted
};

// What pefile reads from the file; fails the test when pefile refuses it.
PeDump PefileDump(const std::string& file);
// The same for several files in one run of pefile.
std::vector<PeDump> PefileDumps(const std::vector<std::string>& files);
// The text of objdump -p for the file.
std::string ObjdumpHeaders(const std::string& file);

std::string Utf8(std::u16string_view text);
// The type or name of a resource as the dump shows it: padded ordinals lose their zeros.
std::string DumpKey(std::u16string_view key);

}  // namespace localizer::testing

#pragma once
// What a translation library holds, read with the tool's own PE, form and version readers. All
// texts are UTF-8, whatever the system's code page: string tables and version strings as stored
// (UTF-16), forms from the code page of their language (see LibraryCodePage).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace localizer {

struct LibraryResource {
    std::string Type;  // "#10 [RT_RCDATA]" for an ordinal type, else its name
    std::string Name;  // "#1" for an ordinal name
    int Language = 0;
    uint32_t Size = 0;
};

struct LibraryForm {
    std::string ResourceName;
    std::string ClassName;
    // Item path and text of every Caption property, in tree order.
    std::vector<std::pair<std::string, std::string>> Captions;
};

struct LibraryVersion {
    int Language = 0;  // of the resource
    // "\VarFileInfo\Translation": language and code page pairs.
    std::vector<std::pair<int, int>> Translations;
    std::string FileVersion;  // "1.2.0.15"
    std::vector<std::pair<std::string, std::string>> Strings;
};

struct LibraryContents {
    std::string FileName;
    std::vector<LibraryResource> Resources;
    std::vector<LibraryForm> Forms;
    std::map<int, std::string> Strings;
    std::optional<LibraryVersion> Version;  // the first version resource
};

// Raises "File %s not found!" for a missing file, "%s is not a valid library (error %d)" with the
// Windows error code of the test load for anything the loader refuses, and "Error reading form
// %s: " followed by the reader's message for a form that does not read.
LibraryContents ReadLibraryContents(const std::string& fileName);

}  // namespace localizer

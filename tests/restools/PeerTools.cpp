/*
 * Wraps the mingw-w64 binutils and a python3-pefile script so resource tests can build real
 * modules and compare against what those tools read. Each command goes through RunCommand with its
 * paths passed through ShellQuote. Tool failures become gtest assertions rather than return
 * values. PefileDumps parses the script's line-oriented output into one PeDump per "file" line,
 * then sorts each resource list so two lists compare equal with operator== regardless of tree
 * order. Utf8 and DumpKey turn UTF-16 keys into the strings that dump shows.
 */
#include "PeerTools.h"

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <tuple>

namespace localizer::testing {

// The && chain stops at the first missing tool, so the exit status is 0 only when all four are on
// PATH.
bool HaveBinutils() {
    return RunCommand("command -v i686-w64-mingw32-windres && command -v i686-w64-mingw32-ld && "
                      "command -v i686-w64-mingw32-objdump && command -v cpp") == 0;
}

bool HavePefile() { return RunCommand("/usr/bin/python3 -c 'import pefile' 2>/dev/null") == 0; }

void CompileRc(const std::string& rcFile, const std::string& resFile) {
    // The compile runs from the .rc file's own directory, so relative includes in it resolve
    // there.
    const std::string directory = rcFile.substr(0, rcFile.find_last_of('/'));
    const std::string command = "cd " + ShellQuote(directory) +
                                " && i686-w64-mingw32-windres --preprocessor=cpp -O res " + ShellQuote(rcFile) +
                                " -o " + ShellQuote(resFile);
    // ASSERT_EQ in a void helper returns only from this function, and the calling test keeps
    // running after a failed compile.
    ASSERT_EQ(RunCommand(command), 0) << command;
}

void LinkResourceLibrary(const std::string& resourceFile, const std::string& dllFile) {
    const std::string object = dllFile + ".o";
    // ld with -shared and entry point 0 links the single resource object into a library that holds
    // resources only.
    const std::string command = "i686-w64-mingw32-windres --preprocessor=cpp " + ShellQuote(resourceFile) + " -o " +
                                ShellQuote(object) + " && i686-w64-mingw32-ld -shared -e 0 -o " + ShellQuote(dllFile) +
                                " " + ShellQuote(object);
    ASSERT_EQ(RunCommand(command), 0) << command;
}

bool PeResource::operator<(const PeResource& other) const {
    // Compares lexicographically over all four fields through std::tie. Types are strings, so
    // ordinal type "10" sorts before "6".
    return std::tie(type, name, language, data) < std::tie(other.type, other.name, other.language, other.data);
}

void PrintTo(const PeResource& resource, std::ostream* out) {
    static const char digits[] = "0123456789abcdef";
    *out << resource.type << "/" << resource.name << "/" << resource.language << " " << resource.data.size() << " bytes ";
    // Output is capped at 24 data bytes, which is 48 hex characters, whatever the resource size.
    for (size_t i = 0; i < resource.data.size() && i < 24; ++i) {
        // The cast to unsigned char keeps bytes above 0x7F from going negative and indexing
        // outside the digit table.
        const auto byte = static_cast<unsigned char>(resource.data[i]);
        *out << digits[byte >> 4] << digits[byte & 15];
    }
}

namespace {

std::string HexToBytes(const std::string& hex) {
    std::string bytes;
    // Reads two characters at a time, so an odd trailing character is dropped: "0a1" gives the
    // single byte 0x0A. std::stoi throws on a pair that is not hex.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

}  // namespace

std::vector<PeDump> PefileDumps(const std::vector<std::string>& files) {
    std::string command = "/usr/bin/python3 " + ShellQuote(LOCALIZER_SOURCE_DIR "/tests/restools/data/pe_resources.py");
    for (const std::string& file : files) command += " " + ShellQuote(file);
    std::string output;
    // Merging stderr into the output puts python's own error text in the failure message. EXPECT
    // rather than ASSERT lets parsing go on with whatever was printed.
    EXPECT_EQ(RunCommand(command + " 2>&1", &output), 0) << "pefile refused one of the files:\n" << output;
    std::vector<PeDump> dumps;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind;
        // Every number after the leading kind word is read as hex unless the stream is switched
        // back.
        fields >> kind >> std::hex;
        // A "file" line opens a new dump, and any line that comes before the first one is ignored.
        if (kind == "file") dumps.emplace_back();
        if (dumps.empty()) continue;
        PeDump& dump = dumps.back();
        if (kind == "image") {
            fields >> dump.imageBase >> dump.sizeOfImage >> dump.sectionAlignment >> dump.fileAlignment >>
                dump.checkSum >> dump.resourceRva >> dump.resourceSize;
        } else if (kind == "section") {
            // Value-initialising zeroes the numeric fields, so a short section line leaves the
            // missing ones at 0.
            PeSection section{};
            fields >> section.name >> section.virtualAddress >> section.virtualSize >> section.rawPointer >>
                section.rawSize >> section.characteristics;
            dump.sections.push_back(section);
        } else if (kind == "resource") {
            PeResource resource;
            std::string hex;
            // Type and name are read as single words, so neither can contain a blank. The language
            // is switched to decimal before it is read, and the data arrives as one hex word.
            fields >> resource.type >> resource.name >> std::dec >> resource.language >> hex;
            resource.data = HexToBytes(hex);
            dump.resources.push_back(resource);
        }
    }
    // Sorting makes the comparison independent of the order pefile walked the tree.
    for (PeDump& dump : dumps) std::sort(dump.resources.begin(), dump.resources.end());
    EXPECT_EQ(dumps.size(), files.size());
    // After a count mismatch, resize truncates or pads with empty dumps so callers can still index
    // by file position; PefileDump's [0] relies on this.
    dumps.resize(files.size());
    return dumps;
}

PeDump PefileDump(const std::string& file) { return PefileDumps({file})[0]; }

std::string ObjdumpHeaders(const std::string& file) {
    std::string output;
    EXPECT_EQ(RunCommand("i686-w64-mingw32-objdump -p " + ShellQuote(file), &output), 0);
    return output;
}

std::string Utf8(std::u16string_view text) {
    std::string utf8;
    icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())).toUTF8String(utf8);
    return utf8;
}

std::string DumpKey(std::u16string_view key) {
    // Keys made only of digits lose their leading zeros: "0042" gives "42" and "000" gives "0". An
    // empty key does not count as digits and comes back as an empty string.
    const bool digits = !key.empty() && std::all_of(key.begin(), key.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
    if (!digits) return Utf8(key);
    const size_t first = key.find_first_not_of(u'0');
    return first == std::u16string_view::npos ? "0" : Utf8(key.substr(first));
}

}  // namespace localizer::testing

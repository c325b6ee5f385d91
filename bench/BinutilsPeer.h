#pragma once
// The binutils peer of the internal compiler: i686-w64-mingw32-windres turns one compiled resource
// file (.res) into a COFF object, i686-w64-mingw32-ld links it into a resource-only library. The
// resources are gathered into that one .res file first: binary form files (16-bit resource header,
// as generation writes them) become RCDATA entries, 32-bit .res files are appended entry by entry.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "tests/restools/ResFileBuilder.h"
#include "tests/support/TestEnvironment.h"

namespace localizer::bench {

constexpr uint16_t kRcData = 10;
constexpr size_t kEmptyResEntrySize = 32;

inline bool BinutilsInstalled() {
    return std::system("command -v i686-w64-mingw32-windres >/dev/null && command -v i686-w64-mingw32-ld >/dev/null") == 0;
}

// Adds a binary form file - 0xFF, type, zero-terminated name, flags, data size, data - as an entry.
inline void AddFormFile(testing::ResFileBuilder& res, const std::string& file) {
    const size_t nameEnd = file.find('\0', 3);
    constexpr size_t kFlagsAndSize = 6;
    if (file.size() < 3 || file[0] != '\xFF' || nameEnd == std::string::npos || file.size() < nameEnd + 1 + kFlagsAndSize)
        throw std::runtime_error("not a binary form file");
    const std::string name = file.substr(3, nameEnd - 3);
    res.Entry(kRcData, std::u16string(name.begin(), name.end()), 0, file.substr(nameEnd + 1 + kFlagsAndSize));
}

// The entries of a 32-bit .res file without its leading empty entry, to append to another.
inline std::string ResEntries(const std::string& resFile) {
    if (resFile.size() < kEmptyResEntrySize) throw std::runtime_error("not a 32-bit resource file");
    return resFile.substr(kEmptyResEntrySize);
}

// The files the library source names ({$R 'file'}), in its order.
inline std::vector<std::string> SourceResources(const std::string& source) {
    const std::string text = testing::ReadFile(source);
    static const std::regex resource(R"(\{\$R '([^']*)'\})");
    std::vector<std::string> files;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), resource); match != std::sregex_iterator(); ++match)
        files.push_back((*match)[1].str());
    return files;
}

inline bool IsFormFile(const std::string& file) {
    std::string extension = std::filesystem::path(file).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".dfm";
}

// The resources a generated library source names as one .res file for windres.
inline std::string CombinedResources(const std::string& source) {
    testing::ResFileBuilder forms;
    std::string resFiles;
    for (const std::string& file : SourceResources(source)) {
        const std::string bytes = testing::ReadFile(file);
        if (IsFormFile(file)) {
            AddFormFile(forms, bytes);
        } else {
            resFiles += ResEntries(bytes);
        }
    }
    return forms.Bytes() + resFiles;
}

struct PeerRun {
    ChildRun windres, ld;
    bool Succeeded() const { return windres.exitStatus == 0 && ld.exitStatus == 0; }
    double Seconds() const { return windres.seconds + ld.seconds; }
    double CpuSeconds() const { return windres.cpuSeconds + ld.cpuSeconds; }
};

// windres, then ld; their output goes to the log file (ld's replaces windres's).
inline PeerRun RunWindresAndLd(const std::string& res, const std::string& object, const std::string& library,
                               const std::string& log) {
    PeerRun run;
    run.windres = RunChild({"i686-w64-mingw32-windres", "-J", "res", "-O", "coff", res, "-o", object}, log);
    if (run.windres.exitStatus == 0)
        run.ld = RunChild({"i686-w64-mingw32-ld", "-shared", "-e", "0", "-o", library, object}, log);
    return run;
}

}  // namespace localizer::bench

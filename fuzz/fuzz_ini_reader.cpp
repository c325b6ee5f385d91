// Feeds arbitrary bytes to TIniFile as a file and reads every section, key and value (also as
// integer and boolean). Then every value is written back in quotes, which reads as the same value,
// the file is written and read again: everything read must be the same as before. The values are
// also copied into a new file, which must read the same sections (each once, those with keys),
// keys and values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "env/AnsiCase.h"
#include "env/Exception.h"
#include "env/TIniFile.h"

using namespace localizer;
using localizer::fuzz::Check;

namespace {

struct Entry {
    std::string key, value;
    int number;
    bool flag;
    bool operator==(const Entry&) const = default;
};

struct Section {
    std::string name;
    std::vector<Entry> entries;
    bool operator==(const Section&) const = default;
};

std::vector<Section> ReadAll(const TIniFile& ini) {
    std::vector<Section> sections;
    for (const std::string& name : ini.ReadSections()) {
        Check(ini.SectionExists(name));
        Section section{name, {}};
        const std::vector<std::string> values = ini.ReadSectionValues(name);
        const std::vector<std::string> keys = ini.ReadSection(name);
        Check(values.size() == keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string& key = keys[i];
            Check(ini.ValueExists(name, key));
            Entry entry{key, ini.ReadString(name, key, "?"), ini.ReadInteger(name, key, -1),
                        ini.ReadBool(name, key, false)};
            Check(values[i] == key + "=" + entry.value);
            Check(entry.flag == (ini.ReadInteger(name, key, 0) != 0));
            // A number reads the same whatever the default.
            if (entry.number != -1) Check(ini.ReadInteger(name, key, 7) == entry.number);
            section.entries.push_back(std::move(entry));
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

std::string Quoted(const std::string& value) { return "\"" + value + "\""; }

std::string directory;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::IsolateSettings();
    // tmpfs when there is one: the writer syncs every file.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                                 : std::filesystem::temp_directory_path();
    directory = fuzz::PrivateDirectory(base, "localizer-fuzz-ini");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fileName = directory + "/input.ini", copyName = directory + "/copy.ini";
    fuzz::WriteInput(fileName, data, size);
    std::filesystem::remove(copyName);

    std::vector<Section> before;
    {
        TIniFile ini(fileName);
        before = ReadAll(ini);
        for (const Section& section : before)
            for (const Entry& entry : section.entries) ini.WriteString(section.name, entry.key, Quoted(entry.value));
        Check(ReadAll(ini) == before);
        ini.UpdateFile();
    }
    Check(ReadAll(TIniFile(fileName)) == before);

    // The copy has each section once (the first of equal names), and only those with keys.
    std::vector<Section> expected;
    {
        TIniFile copy(copyName);
        for (const Section& section : before) {
            bool seen = false;
            for (const Section& other : expected) seen = seen || UpperCaseAscii(other.name) == UpperCaseAscii(section.name);
            if (seen || section.entries.empty()) continue;
            expected.push_back(section);
            for (const Entry& entry : section.entries) copy.WriteString(section.name, entry.key, Quoted(entry.value));
        }
        copy.UpdateFile();
    }
    Check(ReadAll(TIniFile(copyName)) == expected);
    return 0;
}

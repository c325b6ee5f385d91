#pragma once
// A small Delphi project on disk for the generation and build tests, and a reader of the entries
// of 32-bit .RES files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "env/Application.h"
#include "model/project/TProjectData.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestLanguages.h"

namespace localizer::testing {

inline const char* const kProjectSource =
    "program App;\r\n\r\nuses\r\n  Forms,\r\n  Unit1 in 'Unit1.pas' {Form1},\r\n"
    "  Unit2 in 'Sub\\Unit2.pas' {Form2};\r\n\r\n{$R *.RES}\r\n\r\nbegin\r\nend.\r\n";
inline const char* const kUnit1Form = "object Form1: TForm1\r\n  Caption = 'Close'\r\nend\r\n";
inline const char* const kUnit2Form = "object Form2: TForm2\r\n  Caption = 'Second'\r\nend\r\n";
// Two strings in the last block (identifiers 65000 and 65001).
inline const char* const kDrc =
    "/* VER130 */\r\n#define Unit1_SClose 65000\r\n#define Unit1_SOpen 65001\r\nSTRINGTABLE\r\nBEGIN\r\n"
    "\tUnit1_SClose,\t\"Close\"\r\n\tUnit1_SOpen,\t\"Open\"\r\nEND\r\n";

// The project App.dpr with the forms Unit1.dfm and Sub/Unit2.dfm in a directory with a blank in
// its name (or the one given); the registry points at a private store.
class GenerationProject : public ::testing::Test {
protected:
    explicit GenerationProject(const std::string& directoryName = "My Project")
        : dir_(registry_.Dir().File(directoryName)) {
        std::filesystem::create_directories(dir_ + "/Sub");
        WriteFile(File("App.dpr"), kProjectSource);
        WriteFile(File("Unit1.dfm"), kUnit1Form);
        WriteFile(File("Sub/Unit2.dfm"), kUnit2Form);
        WriteFile(File("App.drc"), kDrc);
        savedHint_ = TheApplication().Hint();
    }
    // Opening changes into the project's directory, which goes with the test.
    ~GenerationProject() override {
        TheApplication().OnHint = nullptr;
        TheApplication().SetHint(savedHint_);
        std::error_code ignored;
        std::filesystem::current_path(savedDirectory_, ignored);
    }

    std::string File(const std::string& name) const { return dir_ + "/" + name; }
    // Opens App.dpr, with version information from App.dof when asked.
    void Open(bool withVersionInfo = false, const std::string& settings = "") {
        WriteFile(File("App.dof"), withVersionInfo ? "[Version Info]\r\nIncludeVerInfo=1\r\nMajorVer=1\r\nBuild=7\r\n"
                                                     "[Version Info Keys]\r\nCompanyName=Vorlane\r\n"
                                                   : "[Version Info]\r\nIncludeVerInfo=0\r\n");
        WriteFile(File("App.TRI"), settings);
        project_.Open(File("App.dpr"), true);
        project_.OnMessage = [this](TProjectData&, const std::string& text) { messages_.push_back(text); };
    }
    // Every hint shown from now on.
    void RecordHints() {
        TheApplication().OnHint = [this](const std::string& hint) { hints_.push_back(hint); };
    }

    ScopedRegistry registry_;
    std::string dir_;
    TProjectData project_;
    std::vector<std::string> messages_;
    std::vector<std::string> hints_;
    std::string savedHint_;
    std::filesystem::path savedDirectory_ = WorkingDirectory();

private:
    // An earlier test may have left the process in a directory that is gone.
    static std::filesystem::path WorkingDirectory() {
        std::error_code gone;
        std::filesystem::path directory = std::filesystem::current_path(gone);
        return gone ? std::filesystem::temp_directory_path() : directory;
    }
};

// One entry of a 32-bit .RES file whose type and name are ordinals.
struct ResEntry {
    uint16_t type = 0, name = 0, memoryFlags = 0, language = 0;
    std::string data;
    bool operator==(const ResEntry&) const = default;
};

inline uint32_t LittleEndian(const std::string& bytes, size_t offset, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

// The entries in file order, the empty first entry included; fails the test on an entry with a
// named type or name, a header that is not 32 bytes, or an entry not aligned to 4 bytes.
inline std::vector<ResEntry> ReadResEntries(const std::string& bytes) {
    std::vector<ResEntry> entries;
    size_t pos = 0;
    while (pos < bytes.size()) {
        EXPECT_EQ(pos % 4, 0u) << "entry at " << pos;
        const uint32_t dataSize = LittleEndian(bytes, pos, 4);
        EXPECT_EQ(LittleEndian(bytes, pos + 4, 4), 32u) << "header size at " << pos;
        EXPECT_EQ(LittleEndian(bytes, pos + 8, 2), 0xFFFFu);
        EXPECT_EQ(LittleEndian(bytes, pos + 12, 2), 0xFFFFu);
        ResEntry entry;
        entry.type = static_cast<uint16_t>(LittleEndian(bytes, pos + 10, 2));
        entry.name = static_cast<uint16_t>(LittleEndian(bytes, pos + 14, 2));
        entry.memoryFlags = static_cast<uint16_t>(LittleEndian(bytes, pos + 20, 2));
        entry.language = static_cast<uint16_t>(LittleEndian(bytes, pos + 22, 2));
        entry.data = bytes.substr(pos + 32, dataSize);
        entries.push_back(entry);
        pos += 32 + ((dataSize + 3) & ~3u);
    }
    EXPECT_EQ(pos, bytes.size()) << "the file ends inside an entry";
    return entries;
}

inline void PrintTo(const ResEntry& entry, std::ostream* out) {
    *out << "type " << entry.type << " name " << entry.name << " flags " << entry.memoryFlags << " language "
         << entry.language << " " << entry.data.size() << " bytes";
}

// A string-table block's data: each slot's count of UTF-16 units and the units.
inline std::string StringBlockData(const std::vector<std::u16string>& slots) {
    std::string data;
    for (size_t i = 0; i < 16; ++i) {
        const std::u16string text = i < slots.size() ? slots[i] : std::u16string();
        data += static_cast<char>(text.size() & 0xFF);
        data += static_cast<char>(text.size() >> 8);
        for (char16_t unit : text) {
            data += static_cast<char>(unit & 0xFF);
            data += static_cast<char>(unit >> 8);
        }
    }
    return data;
}

}  // namespace localizer::testing

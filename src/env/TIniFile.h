#pragma once
// An INI file with the semantics of the Windows profile functions (GetPrivateProfileString and
// friends) as Delphi's TIniFile uses them: sections and keys compared without regard to case,
// blanks around keys and values ignored, a value in matching single or double quotes read without
// them, the file's order of sections, keys and other lines kept, lines read with LF or CRLF ends
// and written with CRLF.
//
// The file is read once by the constructor (a missing file is an empty one). Changes are kept in
// memory and written by UpdateFile, which the destructor also calls when something changed; the
// file is written to a temporary file in the same directory and renamed over it, so it is never
// left truncated. The file name goes through ResolvePath (Windows paths, case-insensitive lookup).
#include <string>
#include <string_view>
#include <vector>

namespace localizer {

class TIniFile {
public:
    explicit TIniFile(const std::string& fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const std::string& FileName() const { return fileName_; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // The value read as Delphi's StrToInt reads it (also "0x" hexadecimal); the default when there
    // is no value or it is not a number.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // ReadInteger(section, key, default ? 1 : 0) != 0.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    // "1" or "0".
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // The keys of a section in file order (each key once).
    std::vector<std::string> ReadSection(std::string_view section) const;
    // "key=value" for each key of a section, in file order.
    std::vector<std::string> ReadSectionValues(std::string_view section) const;
    // The section names in file order.
    std::vector<std::string> ReadSections() const;
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);

    // Writes the file when something changed since it was read or last written.
    // Raises EFileError when it cannot be written.
    void UpdateFile();

private:
    struct Line {
        std::string text;  // the line as read or written, without its line end
        std::string key;   // trimmed key of a "key=value" line; empty for other lines
        std::string value; // trimmed value
        bool isEntry = false;
    };
    struct Section {
        std::string header;  // the line "[name]" as read
        std::string name;    // empty for the lines before the first section
        std::vector<Line> lines;
    };

    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;
    static const Line* FindKey(const Section& section, std::string_view key);

    std::string fileName_;
    std::vector<Section> sections_;
    bool dirty_ = false;
};

}  // namespace localizer

/*
 * Reads an INI file into memory as sections of lines and writes it back from them. The constructor
 * splits the file into a nameless leading section followed by one section per bracket line, and
 * each line keeps its text as read. Lookups trim names and compare them case-insensitively. Writes
 * replace or insert Line records and set dirty_. UpdateFile joins headers and line texts with CRLF
 * and passes the result to WriteFileAtomicallyIfChanged, so lines that were never edited, comments
 * among them, come back exactly as read. The leading section, sections_[0], is never found by
 * name.
 */
#include "env/TIniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "env/AtomicFile.h"
#include "env/Exception.h"
#include "env/StrToInt.h"
#include "env/WindowsPath.h"

namespace localizer {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are removed; other whitespace such as a form feed stays part of the name or
// value.
std::string Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

// Folds ASCII letters only, so bytes above 127 must match exactly; for example "Key" equals "KEY".
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Subtracting 32 maps 'a'..'z' onto 'A'..'Z'.
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        if (x != y) return false;
    }
    return true;
}

// A value in matching quotes loses them, as GetPrivateProfileString does.
std::string Unquote(const std::string& value) {
    // A lone quote character stays as it is. "'x'" becomes x, "\"\"" becomes empty, and mismatched
    // "\"x'" is kept whole.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

TIniFile::TIniFile(const std::string& fileName) : fileName_(ResolvePath(fileName)) {
    // Slot 0 collects the lines before any header. Its name stays empty and its header is never
    // written.
    sections_.push_back(Section{});
    std::ifstream in(fileName_, std::ios::binary);
    // A missing file leaves only slot 0. Nothing is written later unless a change sets dirty_.
    if (!in) return;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // After the last line, pos passes the end, so a final newline adds no extra empty line.
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = Trim(line);
        if (!trimmed.empty() && trimmed.front() == '[') {
            const size_t close = trimmed.find(']');
            Section section;
            // The untrimmed header line is kept, including anything after ']', so UpdateFile
            // reproduces it unchanged.
            section.header = line;
            // Takes the text between '[' and the first ']', or the rest of the line when there is
            // no ']'; "[ Main ] ;c" gives Main.
            section.name = Trim(std::string_view(trimmed).substr(1, close == std::string::npos ? std::string::npos : close - 1));
            sections_.push_back(std::move(section));
            continue;
        }
        Line entry;
        entry.text = line;
        // Blank lines and lines starting with ';' stay non-entries, kept only for rewriting.
        if (!trimmed.empty() && trimmed.front() != ';') {
            const size_t eq = trimmed.find('=');
            entry.isEntry = true;
            // A line without '=' still counts as a key with an empty value, so ValueExists finds
            // it and ReadString returns "".
            if (eq == std::string::npos) {
                entry.key = trimmed;
            } else {
                entry.key = Trim(std::string_view(trimmed).substr(0, eq));
                entry.value = Trim(std::string_view(trimmed).substr(eq + 1));
            }
        }
        // The line joins the most recent section, or slot 0 before any header.
        sections_.back().lines.push_back(std::move(entry));
    }
}

TIniFile::~TIniFile() {
    try {
        // Does nothing unless a change set dirty_.
        UpdateFile();
    } catch (...) {
        // A destructor cannot report; callers that care call UpdateFile themselves.
    }
}

TIniFile::Section* TIniFile::FindSection(std::string_view name) {
    // Starts at 1 so the leading lines are never matched, not even by an empty name. With
    // duplicate headers, the first one wins.
    for (size_t i = 1; i < sections_.size(); ++i)
        if (EqualNoCase(sections_[i].name, name)) return &sections_[i];
    return nullptr;
}

const TIniFile::Section* TIniFile::FindSection(std::string_view name) const {
    // The non-const search does not modify anything, so the cast only reuses it.
    return const_cast<TIniFile*>(this)->FindSection(name);
}

// When a key repeats within a section, the first line in file order wins.
const TIniFile::Line* TIniFile::FindKey(const Section& section, std::string_view key) {
    for (const Line& line : section.lines)
        if (line.isEntry && EqualNoCase(line.key, key)) return &line;
    return nullptr;
}

// A found value is unquoted; the default is returned as passed, neither trimmed nor unquoted.
std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    const std::string trimmedKey = Trim(key);
    if (const Section* s = FindSection(Trim(section)))
        if (const Line* line = FindKey(*s, trimmedKey)) return Unquote(line->value);
    return std::string(defaultValue);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    const std::string text = ReadString(section, key, "");
    int value = 0;
    // An empty value never reaches TryStrToInt. A missing or non-numeric value gives the default,
    // and "$10" gives 16.
    return !text.empty() && TryStrToInt(text, value) ? value : defaultValue;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // Any nonzero number reads as true, "2" included; text that is not a number gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string sectionName = Trim(section);
    const std::string keyName = Trim(key);
    // A missing section is appended after all others, with a header built from the trimmed name.
    Section* s = FindSection(sectionName);
    if (!s) {
        Section added;
        added.header = "[" + sectionName + "]";
        added.name = sectionName;
        sections_.push_back(std::move(added));
        s = &sections_.back();
    }
    Line line;
    line.key = keyName;
    line.value = Trim(value);
    // The written text keeps the value untrimmed while value holds it trimmed; rereading trims it
    // the same way.
    line.text = keyName + "=" + std::string(value);
    line.isEntry = true;
    // Set even when the value is unchanged; WriteFileAtomicallyIfChanged decides whether the file
    // is touched.
    dirty_ = true;
    for (Line& existing : s->lines)
        if (existing.isEntry && EqualNoCase(existing.key, keyName)) {
            // The existing key's spelling is kept. Only the first matching line is replaced, so
            // later duplicates stay.
            line.key = existing.key;
            line.text = existing.key + "=" + std::string(value);
            existing = std::move(line);
            return;
        }
    // New keys go after the last entry of the section (blank lines and comments stay at the end).
    size_t at = s->lines.size();
    while (at > 0 && !s->lines[at - 1].isEntry) --at;
    // For lines [a=1, b=2, "", ";c"], at ends at 2, so the new key lands after b=2.
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    // std::to_string gives plain decimal with a leading '-', which ReadInteger parses back.
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> keys;
    if (const Section* s = FindSection(Trim(section)))
        for (const Line& line : s->lines) {
            if (!line.isEntry) continue;
            bool seen = false;
            // Duplicates are compared case-insensitively and the first spelling in file order is
            // kept.
            for (const std::string& key : keys) seen = seen || EqualNoCase(key, line.key);
            if (!seen) keys.push_back(line.key);
        }
    return keys;
}

std::vector<std::string> TIniFile::ReadSectionValues(std::string_view section) const {
    std::vector<std::string> values;
    // Each value comes through ReadString, so it is the first duplicate's value, unquoted.
    for (const std::string& key : ReadSection(section)) values.push_back(key + "=" + ReadString(section, key, ""));
    return values;
}

std::vector<std::string> TIniFile::ReadSections() const {
    std::vector<std::string> names;
    // Repeated and empty section names are listed as they occur; slot 0 is left out.
    for (size_t i = 1; i < sections_.size(); ++i) names.push_back(sections_[i].name);
    return names;
}

bool TIniFile::SectionExists(std::string_view section) const { return FindSection(Trim(section)) != nullptr; }

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(Trim(section));
    return s && FindKey(*s, Trim(key));
}

void TIniFile::EraseSection(std::string_view section) {
    const std::string name = Trim(section);
    // Removes every section with that name, duplicates included. i is not advanced after an erase,
    // because the next section has moved into place.
    for (size_t i = 1; i < sections_.size();)
        if (EqualNoCase(sections_[i].name, name)) {
            sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
            dirty_ = true;
        } else {
            ++i;
        }
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    Section* s = FindSection(Trim(section));
    if (!s) return;
    const std::string name = Trim(key);
    // Every line with the key is removed, not only the first.
    for (size_t i = 0; i < s->lines.size();)
        if (s->lines[i].isEntry && EqualNoCase(s->lines[i].key, name)) {
            s->lines.erase(s->lines.begin() + static_cast<std::ptrdiff_t>(i));
            dirty_ = true;
        } else {
            ++i;
        }
}

void TIniFile::UpdateFile() {
    if (!dirty_) return;
    std::string text;
    for (size_t i = 0; i < sections_.size(); ++i) {
        // Slot 0 has no header line, and every line, the last included, ends with CRLF.
        if (i > 0) text += sections_[i].header + "\r\n";
        for (const Line& line : sections_[i].lines) text += line.text + "\r\n";
    }
    WriteFileAtomicallyIfChanged(fileName_, text);
    // Cleared only after the write returns. If it throws, the state stays dirty, so a later call
    // writes again.
    dirty_ = false;
}

}  // namespace localizer

/*
 * Records translation edits in a per-project, per-language text journal and replays them. The
 * journal has a header line, then one tab-separated line per record: kind letter, hex module, hex
 * path, decimal state, hex translation. For places the file beside the language directory when
 * that is writable, otherwise under the user's state directory. Append adds records and syncs them
 * to disk before returning. Read rejects the whole file on a wrong header and skips malformed
 * lines. ApplyRecords keeps only the last text per item before handing it to the units.
 */
#include "model/translations/TRecoveryJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "env/FileNames.h"
#include "env/Files.h"
#include "env/WindowsPath.h"
#include "env/WriteTarget.h"
#include "model/project/TProjectData.h"

namespace localizer {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "localizer-recovery 1";
// A record's kind indexes this array when writing, and Parse maps a letter back to its position.
// The order must match TUnitKind.
constexpr char kKinds[] = {'F', 'S', 'C', 'V'};

// Produces two lowercase hex digits per byte; for example, byte 0x4A becomes "4a". This keeps tabs
// and newlines in the text from breaking the line format.
std::string Hex(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

// Accepts only lowercase digits, as Hex writes them. Odd length or any other character fails, so
// "4A" is rejected.
bool FromHex(const std::string& text, std::string& bytes) {
    if (text.size() % 2) return false;
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

std::string Line(const TJournalRecord& record) {
    return std::string(1, kKinds[static_cast<int>(record.Name.Kind)]) + '\t' + Hex(record.Name.Module) + '\t' +
           Hex(record.Name.Path) + '\t' + std::to_string(record.Text.State) + '\t' + Hex(record.Text.Translation) + '\n';
}

// getline yields no empty last field. A record with an empty translation, ending "…\t0\t", gives
// four fields, so an empty fifth is added back.
bool Parse(const std::string& line, TJournalRecord& record) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    if (fields.size() == 4 && line.ends_with('\t')) fields.emplace_back();
    if (fields.size() != 5 || fields[0].size() != 1) return false;
    const char* kind = std::find(std::begin(kKinds), std::end(kKinds), fields[0][0]);
    if (kind == std::end(kKinds)) return false;
    record.Name.Kind = static_cast<TUnitKind>(kind - std::begin(kKinds));
    char* end = nullptr;
    const long state = std::strtol(fields[3].c_str(), &end, 10);
    // The state must be a complete decimal number: an empty field or trailing characters such as
    // "3x" reject the line.
    if (fields[3].empty() || *end) return false;
    record.Text.State = static_cast<int32_t>(state);
    return FromHex(fields[1], record.Name.Module) && FromHex(fields[2], record.Name.Path) &&
           FromHex(fields[4], record.Text.Translation);
}

std::string StateDirectory() {
    // A non-empty XDG_STATE_HOME takes precedence. Otherwise the path is built under HOME, or
    // under the current directory when HOME is unset.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) return std::string(state) + "/localizer/recovery";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/state/localizer/recovery";
}

// Repeats until every byte is written, covering partial writes, and retries writes interrupted by
// signals. On other errors it closes the descriptor before raising.
void WriteAll(int fd, const std::string& text, const std::string& fileName) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            const int error = errno;
            ::close(fd);
            RaiseWriteFailure(fileName, error);
        }
        done += static_cast<size_t>(written);
    }
}

}  // namespace

// Walks up to the nearest existing ancestor, since missing directories are created on first
// append. That ancestor needs write and search permission. Reaching the root without finding one
// yields false.
bool IsWritableDirectory(const std::string& directory) {
    std::error_code error;
    fs::path at = fs::absolute(directory, error);
    while (!at.empty() && !fs::exists(at, error)) {
        if (at == at.parent_path()) return false;
        at = at.parent_path();
    }
    return fs::is_directory(at, error) && ::access(at.c_str(), W_OK | X_OK) == 0;
}

TRecoveryJournal TRecoveryJournal::For(const TProjectData& project, LangID language,
                                       const std::function<bool(const std::string&)>& writable) {
    const std::string beside = HostPath(project.LanguageDirectory(project.FileName(), language));
    const std::string name = ChangeFileExt(ExtractFileName(project.FileName()), ".recovery");
    if (writable(beside)) return TRecoveryJournal(JoinPath(beside, name));
    // One file per project and language: the project's full path stands in its name.
    std::string flat = fs::absolute(HostPath(project.FileName())).string();
    // Separators and colons become underscores. For example, /home/u/p.xyz becomes _home_u_p.xyz,
    // followed by ".<language number>.recovery".
    for (char& c : flat)
        if (c == '/' || c == '\\' || c == ':') c = '_';
    return TRecoveryJournal(JoinPath(StateDirectory(), flat + "." + std::to_string(language) + ".recovery"));
}

bool TRecoveryJournal::Exists() const {
    std::error_code error;
    return fs::exists(fileName_, error);
}

// Does nothing for no records. O_APPEND keeps concurrent appends whole. The header is written only
// when the file is empty at open, which lseek reports as 0.
void TRecoveryJournal::Append(const std::vector<TJournalRecord>& records) {
    if (records.empty()) return;
    CheckWriteTarget(fileName_);
    std::error_code error;
    fs::create_directories(fs::path(fileName_).parent_path(), error);
    const int fd = ::open(fileName_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) RaiseWriteFailure(fileName_, errno);
    std::string text;
    if (::lseek(fd, 0, SEEK_END) == 0) text = std::string(kHeader) + '\n';
    for (const TJournalRecord& record : records) text += Line(record);
    WriteAll(fd, text, fileName_);
    // The data is synced before returning, so appended records survive a crash.
    if (::fdatasync(fd) != 0) {
        const int failure = errno;
        ::close(fd);
        RaiseWriteFailure(fileName_, failure);
    }
    ::close(fd);
}

// A missing file gives no records. A last line without a newline is never parsed, so a
// half-written final record is dropped.
std::vector<TJournalRecord> TRecoveryJournal::Read() const {
    std::ifstream in(fileName_, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<TJournalRecord> records;
    size_t start = 0;
    bool header = true;
    for (size_t end; (end = content.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = content.substr(start, end - start);
        if (header) {
            if (line != kHeader) return {};
            header = false;
            continue;
        }
        TJournalRecord record;
        if (Parse(line, record)) records.push_back(std::move(record));
    }
    return records;
}

void TRecoveryJournal::Discard() const {
    std::error_code error;
    fs::remove(fileName_, error);
}

// Keeps the order in which each item first appears, but with its latest text. For example, records
// A1, B, A2 give A2's text at A's position, then B. Each record is compared with every kept one.
std::vector<TJournalRecord> LastOfEachItem(const std::vector<TJournalRecord>& records) {
    std::vector<TJournalRecord> last;
    for (const TJournalRecord& record : records) {
        const auto same = std::find_if(last.begin(), last.end(), [&](const TJournalRecord& seen) {
            return seen.Name == record.Name;
        });
        if (same == last.end())
            last.push_back(record);
        else
            same->Text = record.Text;
    }
    return last;
}

// Returns how many distinct items the units found and updated. Names they don't find are skipped.
size_t ApplyRecords(TTranslationUnits& units, const std::vector<TJournalRecord>& records) {
    size_t found = 0;
    for (const TJournalRecord& record : LastOfEachItem(records)) {
        if (const std::optional<size_t> unit = units.Find(record.Name)) {
            units.Apply(*unit, record.Text);
            ++found;
        }
    }
    return found;
}

}  // namespace localizer

/*
 * Keeps a registry hive in a text file: a header comment, then a bracketed line for each key,
 * followed by lines of "name"=value, where the value is a quoted string, dword:XXXXXXXX or
 * hex:bytes. Keys and values sit in maps keyed by their upper-case ASCII form, and each keeps its
 * first-written spelling inside. Load shares one parsed hive per file name across the process and
 * parses again only when the file's device, inode, modification time or size changes. Modify
 * always rereads the file under a sibling .lock file, applies the change and replaces the file
 * atomically.
 */
#include "env/RegistryStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "env/AnsiCase.h"
#include "env/AtomicFile.h"
#include "env/Exception.h"
#include "env/WriteTarget.h"

namespace localizer {
namespace {

const char kHeader[] = "; localizer settings store";

std::string Quote(const std::string& text) {
    // Backslash and quote are escaped and control bytes become \xHH: a"b followed by a newline is
    // written as "a\"b\x0A".
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted text starting at pos (on the opening quote); pos ends after the closing quote.
std::optional<std::string> Unquote(const std::string& line, size_t& pos) {
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
    std::string out;
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        // A backslash as the last character is kept as it stands.
        if (c != '\\' || pos + 1 >= line.size()) {
            out += c;
            continue;
        }
        char next = line[++pos];
        // \x needs two hex digits to make a byte; otherwise, as with any other escape, the
        // character after the backslash is taken literally.
        if (next == 'x' && pos + 2 < line.size() && HexDigitValue(line[pos + 1]) >= 0 && HexDigitValue(line[pos + 2]) >= 0) {
            out += static_cast<char>(HexDigitValue(line[pos + 1]) * 16 + HexDigitValue(line[pos + 2]));
            pos += 2;
        } else {
            out += next;
        }
    }
    return std::nullopt;
}

std::optional<RegistryValue> ParseValue(const std::string& line) {
    size_t pos = 0;
    auto name = Unquote(line, pos);
    if (!name || pos >= line.size() || line[pos] != '=') return std::nullopt;
    ++pos;
    RegistryValue value;
    value.name = *name;
    if (pos < line.size() && line[pos] == '"') {
        auto data = Unquote(line, pos);
        if (!data) return std::nullopt;
        value.type = RegistryDataType::String;
        value.data = *data;
    } else if (line.compare(pos, 6, "dword:") == 0) {
        value.type = RegistryDataType::DWord;
        // strtoul stops at the first non-hex character, so trailing text is ignored, and no digits
        // at all give 0.
        value.dword = static_cast<uint32_t>(std::strtoul(line.c_str() + pos + 6, nullptr, 16));
    } else if (line.compare(pos, 4, "hex:") == 0) {
        value.type = RegistryDataType::Binary;
        // Bytes are read as digit pairs three characters apart, and the separator between them is
        // not looked at: "hex:0a,ff" gives 0x0A 0xFF, and a lone final character is ignored.
        for (size_t i = pos + 4; i + 1 < line.size(); i += 3) {
            int high = HexDigitValue(line[i]), low = HexDigitValue(line[i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            value.data += static_cast<char>(high * 16 + low);
        }
    } else {
        // An unknown value form rejects the line, and Parse then drops it.
        return std::nullopt;
    }
    return value;
}

std::string ReadWholeFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    // A missing file reads as empty text, which parses to an empty hive.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileLock {
public:
    explicit FileLock(const std::string& fileName) {
        // Locks a separate file beside the store, since the store itself is replaced by rename and
        // a lock on the old file would not guard the new one.
        fd_ = ::open((fileName + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) throw EFileError("Cannot lock " + fileName + ": " + std::strerror(errno));
        // Waits without limit, retrying when a signal interrupts the wait; the lock is released
        // when the descriptor closes.
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FileLock() { ::close(fd_); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

// Creates the file readable by its owner alone, or narrows an existing one to that; the atomic
// rewrite keeps the mode of the file it replaces.
void MakeOwnerOnly(const std::string& fileName) {
    CheckWriteTarget(fileName);
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        throw EFileError("Cannot protect " + fileName + ": " + std::strerror(error));
    }
    ::close(fd);
}

}  // namespace

std::string RegistryHive::Normalize(const std::string& path) {
    std::string result;
    for (char c : path) {
        if (c == '\\' && (result.empty() || result.back() == '\\')) continue;
        result += c;
    }
    while (!result.empty() && result.back() == '\\') result.pop_back();
    return result;
}

const RegistryKey* RegistryHive::FindKey(const std::string& path) const {
    auto it = keys.find(UpperCaseAscii(Normalize(path)));
    return it == keys.end() ? nullptr : &it->second;
}

RegistryKey& RegistryHive::CreateKey(const std::string& path) {
    std::string normalized = Normalize(path);
    // Parents exist whenever a child does, as in the registry.
    for (size_t pos = normalized.find('\\'); pos != std::string::npos; pos = normalized.find('\\', pos + 1)) {
        // For A\B\C this yields A and then A\B, each created if absent, before the full path
        // below.
        std::string parent = normalized.substr(0, pos);
        auto& key = keys[UpperCaseAscii(parent)];
        if (key.path.empty()) key.path = parent;
    }
    auto& key = keys[UpperCaseAscii(normalized)];
    // A key that already exists keeps the spelling it was first created with.
    if (key.path.empty()) key.path = normalized;
    return key;
}

std::string RegistryStore::Serialize(const RegistryHive& hive) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [upper, key] : hive.keys) {
        text += "\n[" + key.path + "]\n";
        for (const auto& [upperName, value] : key.values) {
            text += Quote(value.name) + "=";
            char buffer[16];
            switch (value.type) {
                case RegistryDataType::String:
                    text += Quote(value.data);
                    break;
                case RegistryDataType::DWord:
                    std::snprintf(buffer, sizeof buffer, "dword:%08x", value.dword);
                    text += buffer;
                    break;
                case RegistryDataType::Binary:
                    text += "hex:";
                    for (size_t i = 0; i < value.data.size(); ++i) {
                        // Bytes are written as two lower-case hex digits separated by commas, the
                        // form ParseValue reads.
                        std::snprintf(buffer, sizeof buffer, i ? ",%02x" : "%02x",
                                      static_cast<unsigned char>(value.data[i]));
                        text += buffer;
                    }
                    break;
            }
            text += "\n";
        }
    }
    return text;
}

RegistryHive RegistryStore::Parse(const std::string& text) {
    RegistryHive hive;
    RegistryKey* current = nullptr;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            current = &hive.CreateKey(line.substr(1, line.size() - 2));
        } else if (current) {
            // Value lines before the first key line are ignored, and a later line with the same
            // name, in any case, replaces the earlier one.
            if (auto value = ParseValue(line)) current->values[UpperCaseAscii(value->name)] = *value;
        }
    }
    return hive;
}

namespace {

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    // -1 and zeros mark a file that could not be stat'ed, so a missing file has a stamp of its own
    // and is cached as an empty hive until it appears.
    int64_t modifiedNs = -1;
    off_t size = -1;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& fileName) {
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0) return {};
    return {info.st_dev, info.st_ino, int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec, info.st_size};
}

struct CachedHive {
    FileStamp stamp;
    std::shared_ptr<const RegistryHive> hive;
};

}  // namespace

std::shared_ptr<const RegistryHive> RegistryStore::Load() const {
    static std::mutex mutex;
    static std::map<std::string, CachedHive> cache;
    // The stamp is taken before the file is read, so a change between the two is seen as a
    // differing stamp on the next call rather than missed.
    const FileStamp stamp = StampOf(fileName_);
    std::lock_guard<std::mutex> lock(mutex);
    CachedHive& cached = cache[fileName_];
    if (!cached.hive || !(cached.stamp == stamp)) {
        cached.hive = std::make_shared<const RegistryHive>(Parse(ReadWholeFile(fileName_)));
        cached.stamp = stamp;
    }
    return cached.hive;
}

void RegistryStore::Modify(const std::function<void(RegistryHive&)>& change) const {
    std::filesystem::path parent = std::filesystem::path(fileName_).parent_path();
    std::error_code ignored;
    // Errors from creating directories are ignored here; a missing directory makes the lock file's
    // open fail instead.
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    FileLock lock(fileName_);
    // Rereads the file under the lock instead of using the cache, so changes that other processes
    // wrote since the last Load are kept.
    RegistryHive hive = Parse(ReadWholeFile(fileName_));
    change(hive);
    if (access_ == RegistryAccess::OwnerOnly) MakeOwnerOnly(fileName_);
    WriteFileAtomically(fileName_, Serialize(hive));
}

}  // namespace localizer

#include "env/WindowsPath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace localizer {
namespace {

bool Exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

std::string UpperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

// A directory's entries by upper-case name (the first in byte order of equal names), read again
// only when the directory changed, so resolving many names in a large directory stays linear.
struct DirectoryListing {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t modifiedNs = -1;
    std::unordered_map<std::string, std::string> byUpperName;
};

// The entry of the directory whose name equals the component without regard to case; empty if none.
std::string FindEntry(const std::string& directory, std::string_view component) {
    const std::string path = directory.empty() ? "." : directory;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    const int64_t modifiedNs = int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
    static std::mutex mutex;
    static std::unordered_map<std::string, DirectoryListing> listings;
    std::lock_guard<std::mutex> lock(mutex);
    DirectoryListing& listing = listings[path];
    if (listing.device != status.st_dev || listing.inode != status.st_ino || listing.modifiedNs != modifiedNs) {
        listing = {status.st_dev, status.st_ino, modifiedNs, {}};
        if (DIR* dir = ::opendir(path.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name(entry->d_name);
                auto [it, inserted] = listing.byUpperName.emplace(UpperAscii(name), name);
                if (!inserted && name < it->second) it->second = name;
            }
            ::closedir(dir);
        }
    }
    auto it = listing.byUpperName.find(UpperAscii(component));
    return it == listing.byUpperName.end() ? std::string() : it->second;
}

}  // namespace

std::string HostPath(std::string_view path) {
    std::string result(path);
    for (char& c : result)
        if (c == '\\') c = '/';
    return result;
}

std::string ResolvePath(std::string_view path) {
    std::string host = HostPath(path);
    if (host.empty() || Exists(host)) return host;

    // Walk the components; "directory" is the resolved part so far.
    std::string resolved;
    size_t pos = 0;
    if (host[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    bool found = true;
    while (pos <= host.size()) {
        size_t end = host.find('/', pos);
        if (end == std::string::npos) end = host.size();
        const std::string_view component(host.data() + pos, end - pos);
        std::string name(component);
        if (found && !component.empty() && component != "." && component != "..") {
            const std::string candidate = resolved + name;
            if (!Exists(candidate)) {
                std::string entry = FindEntry(resolved.empty() ? std::string() : resolved, component);
                if (entry.empty()) found = false;
                else name = std::move(entry);
            }
        }
        resolved += name;
        if (end == host.size()) break;
        resolved += '/';
        pos = end + 1;
    }
    return resolved;
}

bool PathExists(std::string_view path) { return Exists(ResolvePath(path)); }

bool FileExistsNoCase(std::string_view path) {
    struct stat status {};
    return ::stat(ResolvePath(path).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace localizer

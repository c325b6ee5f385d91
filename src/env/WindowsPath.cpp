#include "env/WindowsPath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

namespace localizer {
namespace {

bool Exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        if (x != y) return false;
    }
    return true;
}

// The entry of the directory whose name equals the component without regard to case; empty if none.
std::string FindEntry(const std::string& directory, std::string_view component) {
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return {};
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (!EqualNoCase(name, component)) continue;
        if (best.empty() || name < best) best = std::string(name);
    }
    ::closedir(dir);
    return best;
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

/*
 * Turns backslash paths into the host's slash form. When that exact name is missing, it rebuilds
 * the path one component at a time, asking FindDirectoryEntry for a differently cased entry, so
 * the existence checks here ignore letter case.
 */
#include "env/WindowsPath.h"

#include <sys/stat.h>

#include "env/DirectoryListing.h"

namespace localizer {
namespace {

bool Exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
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
    // An empty path, or one that exists exactly as written, skips the component walk.
    if (host.empty() || Exists(host)) return host;

    // Walk the components; "directory" is the resolved part so far.
    std::string resolved;
    size_t pos = 0;
    // An absolute path keeps its leading slash, and the walk starts after it.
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
        // Once one component is not found, found stays false and every later component is appended
        // unchanged. Empty, "." and ".." components are never looked up.
        if (found && !component.empty() && component != "." && component != "..") {
            const std::string candidate = resolved + name;
            if (!Exists(candidate)) {
                std::string entry = FindDirectoryEntry(resolved, component);
                if (entry.empty()) found = false;
                else name = std::move(entry);
            }
        }
        resolved += name;
        // A trailing slash leaves an empty last component, so "a/" comes back as "a/".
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

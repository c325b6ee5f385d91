#pragma once
// The entries of a directory by upper-case name, for case-insensitive lookups (ResolvePath). A
// directory's listing is read again only when the directory changed, or kept up to date through
// DirectoryChange when this process changes it, so resolving and writing many names in a large
// directory stays linear.
#include <cstdint>
#include <string>
#include <string_view>

namespace localizer {

// The entry of the directory whose name equals the component without regard to the case of ASCII
// letters (the first in byte order of several); empty if none. The directory is a path prefix up to
// and including its last '/', or empty for the working directory.
std::string FindDirectoryEntry(const std::string& directory, std::string_view component);

// A change this process makes to the directory of a file: construct it right before the change,
// report the change right after it succeeded. A listing that was current before is updated instead
// of being read again. A change that another program makes to the directory in the same moment is
// not seen until the directory's listing is read again.
class DirectoryChange {
public:
    // The path names a file in the directory as ResolvePath gives it.
    explicit DirectoryChange(const std::string& path);

    // The file of the path was created (or already existed).
    void Created();
    // The file of the path was renamed to the given one in the same directory.
    void RenamedTo(const std::string& path);

private:
    std::string directory_;
    std::string name_;
    bool current_ = false;
    int64_t modifiedNs_ = -1;
};

}  // namespace localizer

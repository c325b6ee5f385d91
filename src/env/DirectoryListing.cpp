#include "env/DirectoryListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "env/AnsiCase.h"

namespace localizer {
namespace {

// What identifies a directory's state: a changed entry changes its modification time.
struct DirectoryStamp {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t modifiedNs = -1;

    bool operator==(const DirectoryStamp&) const = default;
};

bool StampOf(const std::string& path, DirectoryStamp& stamp) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    stamp = {status.st_dev, status.st_ino, int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec};
    return true;
}

// A directory's entries by upper-case name, each list in byte order.
struct Listing {
    DirectoryStamp stamp;
    std::unordered_map<std::string, std::vector<std::string>> namesByUpper;

    void Add(const std::string& name) {
        std::vector<std::string>& names = namesByUpper[UpperCaseAscii(name)];
        const auto at = std::lower_bound(names.begin(), names.end(), name);
        if (at == names.end() || *at != name) names.insert(at, name);
    }
    void Remove(const std::string& name) {
        const auto found = namesByUpper.find(UpperCaseAscii(name));
        if (found == namesByUpper.end()) return;
        std::vector<std::string>& names = found->second;
        names.erase(std::remove(names.begin(), names.end(), name), names.end());
        if (names.empty()) namesByUpper.erase(found);
    }
    void Read(const std::string& path, const DirectoryStamp& current) {
        stamp = current;
        namesByUpper.clear();
        if (DIR* dir = ::opendir(path.c_str())) {
            while (const dirent* entry = ::readdir(dir)) Add(entry->d_name);
            ::closedir(dir);
        }
    }
};

// The listing cache, by directory path ("." for the working directory), and its lock.
struct Listings {
    std::mutex mutex;
    std::unordered_map<std::string, Listing> byPath;
};

Listings& TheListings() {
    static Listings listings;
    return listings;
}

std::string ListingPath(const std::string& directory) { return directory.empty() ? "." : directory; }

// The directory part of a path (up to its last '/') as a listing path, and the name after it.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {ListingPath(std::string()), path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Applies a change of this process to the directory's listing when the listing was current right
// before the change, and marks it current for the directory as it is now.
void UpdateListing(const std::string& directory, int64_t modifiedBefore, const std::function<void(Listing&)>& update) {
    DirectoryStamp after;
    if (!StampOf(directory, after)) return;
    Listings& listings = TheListings();
    std::lock_guard<std::mutex> lock(listings.mutex);
    const auto found = listings.byPath.find(directory);
    if (found == listings.byPath.end() || found->second.stamp.modifiedNs != modifiedBefore) return;
    update(found->second);
    found->second.stamp = after;
}

}  // namespace

std::string FindDirectoryEntry(const std::string& directory, std::string_view component) {
    const std::string path = ListingPath(directory);
    DirectoryStamp current;
    if (!StampOf(path, current)) return {};
    Listings& listings = TheListings();
    std::lock_guard<std::mutex> lock(listings.mutex);
    Listing& listing = listings.byPath[path];
    if (!(listing.stamp == current)) listing.Read(path, current);
    const auto found = listing.namesByUpper.find(UpperCaseAscii(component));
    return found == listing.namesByUpper.end() ? std::string() : found->second.front();
}

DirectoryChange::DirectoryChange(const std::string& path) {
    std::tie(directory_, name_) = SplitPath(path);
    DirectoryStamp before;
    if (!StampOf(directory_, before)) return;
    Listings& listings = TheListings();
    std::lock_guard<std::mutex> lock(listings.mutex);
    const auto found = listings.byPath.find(directory_);
    current_ = found != listings.byPath.end() && found->second.stamp == before;
    modifiedNs_ = before.modifiedNs;
}

void DirectoryChange::Created() {
    if (current_) UpdateListing(directory_, modifiedNs_, [this](Listing& listing) { listing.Add(name_); });
}

void DirectoryChange::RenamedTo(const std::string& path) {
    std::string directory, name;
    std::tie(directory, name) = SplitPath(path);
    if (!current_ || directory != directory_) return;
    UpdateListing(directory_, modifiedNs_, [this, &name](Listing& listing) {
        listing.Remove(name_);
        listing.Add(name);
    });
}

}  // namespace localizer

#pragma once
// The files that match a wildcard pattern, used when a module group adds many form
// files at once.
#include <cstdint>
#include <string>
#include <vector>

namespace localizer {

// File attributes of the pattern search.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;

struct TDirItem {
    int32_t Time = 0;   // DOS date-time of the last write
    int64_t Size = 0;
    int Attr = 0;
    std::string FullName;  // directory part of the pattern as given, joined with Name
    std::string Name;
};

class TDirFiles {
public:
    // Lists every file matching the pattern: '*' and '?' in the last component, letters compared
    // without regard to case as Windows does; the directory part may contain path macros and
    // backslashes and is looked up without regard to case. Regular files count as archive files;
    // directories are listed only when faDirectory is asked for, hidden (dot) files only with
    // faHidden. The items come in name order.
    TDirFiles(const std::string& pattern, int attributes);

    const std::vector<TDirItem>& Items() const { return items_; }
    size_t Count() const { return items_.size(); }
    const TDirItem& operator[](size_t index) const { return items_[index]; }

private:
    std::vector<TDirItem> items_;
};

// True when the name matches the Windows wildcard pattern ('*', '?'), ASCII letters without regard to case.
bool MatchesWildcard(const std::string& name, const std::string& pattern);

}  // namespace localizer

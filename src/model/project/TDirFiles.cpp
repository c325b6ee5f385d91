/*
 * Lists the directory entries that match a wildcard pattern. The pattern is split into its
 * directory part and its last component. The directory is resolved for the disk and read with
 * readdir. Each entry is checked with the case-blind matcher and with stat, then filtered by
 * attributes the way FindFirst filters them. FullName keeps the directory as the caller wrote it,
 * not the resolved one.
 */
#include "model/project/TDirFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "env/AnsiCase.h"
#include "env/TextUtils.h"
#include "env/FileNames.h"
#include "env/TSymbolFileStream.h"

namespace localizer {
namespace {

// Each '*' records where to resume. On a mismatch, the name restarts one character later against
// the text after the star. For example, "abc.dfm" against "*.DFM" retries at b, c and '.', then
// matches case-blind.
bool Match(const char* name, const char* pattern) {
    // Iterative matching with one backtrack point for '*'.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?' || (*pattern && UpperCaseAscii(*pattern) == UpperCaseAscii(*name))) {
            ++pattern;
            ++name;
        } else if (starPattern) {
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    // Leftover stars match the empty rest, so "abc*" matches "abc".
    return *pattern == 0;
}

// Packs the local time as a DOS date-time: year-80, month and day in the high word, and hour,
// minute and seconds/2 in the low word. For example, 59 seconds is stored as 29.
int32_t DosDateTime(time_t seconds) {
    std::tm local{};
    // A tm_year under 80 cannot be stored in the DOS year field and gives 0, as does a failed
    // conversion.
    if (!localtime_r(&seconds, &local) || local.tm_year < 80) return 0;
    const uint32_t date = static_cast<uint32_t>((local.tm_year - 80) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    const uint32_t time = static_cast<uint32_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    return static_cast<int32_t>(date << 16 | time);
}

}  // namespace

bool MatchesWildcard(const std::string& name, const std::string& pattern) {
    // "*.*" matches names without a dot too, as on Windows.
    if (pattern == "*.*") return true;
    return Match(name.c_str(), pattern.c_str());
}

TDirFiles::TDirFiles(const std::string& pattern, int attributes) {
    // The directory part as given (for the full names) and as found on the disk.
    const std::string namePattern = ExtractFileName(pattern);
    const std::string givenDirectory = pattern.substr(0, pattern.size() - namePattern.size());
    std::string directory = ModelFilePath(givenDirectory);
    // An empty directory part means the current directory.
    if (directory.empty()) directory.push_back('.');
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (!MatchesWildcard(name, namePattern)) continue;
        struct stat status {};
        std::string path = directory;
        if (path.back() != '/') path.push_back('/');
        path.append(name);
        // stat follows links; entries it cannot read are skipped.
        if (::stat(path.c_str(), &status) != 0) continue;
        int attr = 0;
        if (S_ISDIR(status.st_mode)) attr |= faDirectory;
        else if (S_ISREG(status.st_mode)) attr |= faArchive;
        else continue;
        if (name[0] == '.') attr |= faHidden;
        // Read-only here means that only the owner's write bit is missing.
        if (!(status.st_mode & S_IWUSR)) attr |= faReadOnly;
        // As FindFirst: directories and hidden files only when asked for.
        if ((attr & faDirectory) && !(attributes & faDirectory)) continue;
        if ((attr & faHidden) && !(attributes & faHidden)) continue;
        TDirItem item;
        item.Time = DosDateTime(status.st_mtim.tv_sec);
        item.Size = static_cast<int64_t>(status.st_size);
        item.Attr = attr;
        item.Name = name;
        // An empty directory part gives the bare name as FullName.
        item.FullName = JoinPath(givenDirectory.empty() ? std::string() : givenDirectory, name);
        items_.push_back(std::move(item));
    }
    ::closedir(dir);
    // std::string ordering compares bytes, so "Z.dfm" sorts before "a.dfm".
    std::sort(items_.begin(), items_.end(), [](const TDirItem& a, const TDirItem& b) { return a.Name < b.Name; });
}

}  // namespace localizer

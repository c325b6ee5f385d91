/*
 * Splits and joins paths by string search alone, with both '/' and '\\' as separators. NameStart
 * and ExtensionStart find the cut points that the extract and change functions share, and only
 * ExpandFileName consults the file system.
 */
#include "env/FileNames.h"

#include <filesystem>

namespace localizer {
namespace {

constexpr std::string_view kSeparators = "/\\";

// Where the name begins.
size_t NameStart(std::string_view path) {
    const size_t cut = path.find_last_of(kSeparators);
    return cut == std::string_view::npos ? 0 : cut + 1;
}

// Where the extension begins; the path's size when there is none.
size_t ExtensionStart(std::string_view path) {
    const size_t dot = path.rfind('.');
    // A dot in a directory part does not count: in "a.b/c" the dot at 1 lies before the name start
    // 4, so there is no extension.
    return dot == std::string_view::npos || dot < NameStart(path) ? path.size() : dot;
}

}  // namespace

std::string ExtractFileName(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string ExtractFileDir(std::string_view path) {
    const size_t start = NameStart(path);
    // Cuts off the separator before the name, so "/x" gives "" just as a bare name does.
    return std::string(path.substr(0, start == 0 ? 0 : start - 1));
}

std::string ExtractFileExt(std::string_view path) { return std::string(path.substr(ExtensionStart(path))); }

std::string ExpandFileName(std::string_view path) {
    if (path.empty()) return {};
    return std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
}

std::string ChangeFileExt(std::string_view path, std::string_view extension) {
    return std::string(path.substr(0, ExtensionStart(path))).append(extension);
}

std::string JoinPath(std::string_view directory, std::string_view name) {
    if (directory.empty()) return std::string(name);
    std::string path(directory);
    if (kSeparators.find(path.back()) == std::string_view::npos) path += '/';
    return path += name;
}

std::string AppendToPath(std::string_view directory, std::string_view name) {
    return directory.empty() ? std::string() : JoinPath(directory, name);
}

}  // namespace localizer

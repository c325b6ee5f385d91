/*
 * Reads the key=value file spell.cfg of a spelling directory into a TSpellConfig. Each line is
 * trimmed, and blank lines, "#" lines and lines without "=" are skipped. Keys match without regard
 * to case, and each value is trimmed and resolved to a full path before it is stored.
 */
#include "ui/spelling/TSpellConfig.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "env/AnsiCase.h"

namespace localizer {
namespace {

// Carriage returns are trimmed too, so files with CRLF line ends read the same. An all-blank line
// gives an empty string.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    const size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Example: with directory /opt/sp, "en.aff" becomes /opt/sp/en.aff, and "~/words.dic" becomes the
// home directory followed by /words.dic, or just /words.dic when HOME is unset.
std::string Resolved(const std::string& directory, const std::string& path) {
    if (path.empty()) return {};
    if (path.starts_with("~/")) {
        const char* home = std::getenv("HOME");
        return std::string(home ? home : "") + path.substr(1);
    }
    const std::filesystem::path given(path);
    return given.is_absolute() ? path : (std::filesystem::path(directory) / given).string();
}

}  // namespace

std::optional<TSpellConfig> ReadSpellConfig(const std::string& directory) {
    std::ifstream file(std::filesystem::path(directory) / "spell.cfg");
    if (!file) return std::nullopt;
    TSpellConfig config;
    for (std::string line; std::getline(file, line);) {
        line = Trimmed(line);
        const size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string::npos) continue;
        const std::string key = Trimmed(line.substr(0, equals));
        const std::string value = Resolved(directory, Trimmed(line.substr(equals + 1)));
        // A repeated key overwrites the earlier value, and unknown keys are ignored.
        if (SameText(key, "Affix")) config.Affix = value;
        if (SameText(key, "Dictionary")) config.Dictionary = value;
        if (SameText(key, "UserDictionary")) config.UserDictionary = value;
    }
    // UserDictionary may stay empty; Affix and Dictionary are both required.
    if (config.Affix.empty() || config.Dictionary.empty()) return std::nullopt;
    return config;
}

}  // namespace localizer

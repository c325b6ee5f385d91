#pragma once
// Helpers of the fuzz targets that read files: the trap on a broken property, settings isolated
// from the user's, and a private directory for the input files.
#include <unistd.h>

#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "env/UserNotices.h"

namespace localizer::fuzz {

inline void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// Settings reads (the ANSI code page) go to a file that does not exist and the locale is C: the
// defaults. Warnings are dropped.
inline void IsolateSettings() {
    ::setenv("LOCALIZER_REGISTRY", "/nonexistent/localizer-fuzz/registry", 1);
    ::setenv("LOCALIZER_MACHINE_REGISTRY", "/nonexistent/localizer-fuzz/machine", 1);
    for (const char* locale : {"LC_ALL", "LC_CTYPE", "LANG"}) ::unsetenv(locale);
    SetWarningHandler([](const std::string&) {});
}

// A new directory below base, removed when the process exits.
inline const std::string& PrivateDirectory(const std::filesystem::path& base, const char* prefix) {
    static std::string directory;
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    directory = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    });
    return directory;
}

// Replaces the file's contents with the input.
inline void WriteInput(const std::string& fileName, const uint8_t* data, size_t size) {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
}

}  // namespace localizer::fuzz

#pragma once
// Test helpers: a private temporary directory and registry store files that point at it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace localizer::testing {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "localizer-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // Opening a project moves into its directory; do not stay in a removed one.
        const std::filesystem::path current = std::filesystem::current_path(ignored);
        if (!ignored && current.string().rfind(path_.string(), 0) == 0)
            std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Sets an environment variable (or removes it, for nullptr) for the lifetime of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* previous = std::getenv(name)) previous_ = previous;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (previous_) {
            ::setenv(name_, previous_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// Points both registry roots and the per-user data directory (where the shared database lies
// by default) at fresh places for the lifetime of the object. The locale variables are removed,
// so the code pages default to those of the C locale whatever the user's locale.
class ScopedRegistry {
public:
    ScopedRegistry()
        : userFile_(dir_.File("user.registry")), machineFile_(dir_.File("machine.registry")) {
        ::setenv("LOCALIZER_REGISTRY", userFile_.c_str(), 1);
        ::setenv("LOCALIZER_MACHINE_REGISTRY", machineFile_.c_str(), 1);
        if (const char* data = std::getenv("XDG_DATA_HOME")) previousDataHome_ = data;
        ::setenv("XDG_DATA_HOME", dir_.File("data").c_str(), 1);
    }
    ~ScopedRegistry() {
        ::unsetenv("LOCALIZER_REGISTRY");
        ::unsetenv("LOCALIZER_MACHINE_REGISTRY");
        if (previousDataHome_.empty()) {
            ::unsetenv("XDG_DATA_HOME");
        } else {
            ::setenv("XDG_DATA_HOME", previousDataHome_.c_str(), 1);
        }
    }

    const std::string& UserFile() const { return userFile_; }
    const std::string& MachineFile() const { return machineFile_; }
    const TempDir& Dir() const { return dir_; }

private:
    ScopedVariable lcAll_{"LC_ALL", nullptr};
    ScopedVariable lcCtype_{"LC_CTYPE", nullptr};
    ScopedVariable lang_{"LANG", nullptr};
    TempDir dir_;
    std::string userFile_;
    std::string machineFile_;
    std::string previousDataHome_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace localizer::testing

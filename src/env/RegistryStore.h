#pragma once
// A file that holds one registry hive: keys with typed values, compared without regard
// to case. Every change is written under a lock to a temporary file that is renamed over
// the store, so concurrent writers from several processes lose nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace localizer {

enum class RegistryDataType { String, DWord, Binary };

struct RegistryValue {
    std::string name;  // as first written
    RegistryDataType type = RegistryDataType::String;
    std::string data;  // string bytes, or raw bytes for binary
    uint32_t dword = 0;
};

struct RegistryKey {
    std::string path;  // as first written, without leading backslash
    std::map<std::string, RegistryValue> values;  // by upper-case name
};

struct RegistryHive {
    std::map<std::string, RegistryKey> keys;  // by upper-case path

    static std::string Normalize(const std::string& path);
    const RegistryKey* FindKey(const std::string& path) const;
    RegistryKey& CreateKey(const std::string& path);
};

// Who may read the store's file: everyone (the machine's settings), or only its owner (the user's
// settings, which name database servers).
enum class RegistryAccess { Shared, OwnerOnly };

class RegistryStore {
public:
    explicit RegistryStore(std::string fileName, RegistryAccess access = RegistryAccess::Shared)
        : fileName_(std::move(fileName)), access_(access) {}

    const std::string& FileName() const { return fileName_; }
    // The hive as it is on disk now (empty when the file does not exist). Unchanged files
    // are not read again.
    std::shared_ptr<const RegistryHive> Load() const;
    // Applies a change to the current contents atomically. An owner-only store is created with
    // mode 0600, and an existing one gets that mode when it is rewritten. Throws on I/O failure.
    void Modify(const std::function<void(RegistryHive&)>& change) const;

    static std::string Serialize(const RegistryHive& hive);
    static RegistryHive Parse(const std::string& text);

private:
    std::string fileName_;
    RegistryAccess access_;
};

}  // namespace localizer

#pragma once
// The registry wrapper: one open key of one root at a time, typed reads and writes.
// The roots are files (see RegistryStore); which file is decided when an operation runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "env/Exception.h"
#include "env/RegistryStore.h"

namespace localizer {

LOCALIZER_DECLARE_ERROR(ERegistryException, Exception);

enum class RegistryRoot { CurrentUser, LocalMachine };

// The store file of a root: $LOCALIZER_REGISTRY, else $XDG_CONFIG_HOME/localizer/registry
// (HKEY_CURRENT_USER, readable by its owner only); $LOCALIZER_MACHINE_REGISTRY, else
// /etc/localizer/registry.
std::string RegistryFileName(RegistryRoot root);

class TRegistry {
public:
    TRegistry() = default;
    virtual ~TRegistry() = default;

    RegistryRoot RootKey = RegistryRoot::CurrentUser;

    // A key starting with a backslash is absolute, otherwise relative to the open key.
    bool OpenKey(const std::string& key, bool canCreate);
    bool OpenKeyReadOnly(const std::string& key);
    void CloseKey();
    const std::string& CurrentPath() const { return currentPath_; }
    bool KeyExists(const std::string& key) const;

    bool ValueExists(const std::string& name) const;
    std::optional<RegistryDataType> GetDataType(const std::string& name) const;
    std::vector<std::string> GetValueNames() const;
    std::vector<std::string> GetKeyNames() const;

    // A missing value reads as empty text; a value of another type raises.
    std::string ReadString(const std::string& name) const;
    // A missing value or one of another type raises.
    int32_t ReadInteger(const std::string& name) const;
    bool ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

    void WriteString(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, int32_t value);
    void WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }
    bool DeleteValue(const std::string& name);
    bool DeleteKey(const std::string& key);

private:
    std::string Resolve(const std::string& key) const;
    RegistryStore Store() const {
        return RegistryStore(RegistryFileName(RootKey), RootKey == RegistryRoot::CurrentUser ? RegistryAccess::OwnerOnly
                                                                                             : RegistryAccess::Shared);
    }
    std::optional<RegistryValue> FindValue(const std::string& name) const;
    void WriteValue(const RegistryValue& value);

    std::string currentPath_;
    bool readOnly_ = false;
};

}  // namespace localizer

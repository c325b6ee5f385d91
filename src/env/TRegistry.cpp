/*
 * Maps registry operations onto the store file of a root. A TRegistry keeps only the open key's
 * path and a read-only flag. Each call builds a RegistryStore for RootKey through Store(), then
 * reads a loaded hive or changes it through Modify with a lambda, so a changed RootKey applies
 * from the next call. Key paths go through RegistryHive::Normalize, and values are stored under
 * their upper-cased names with the first spelling kept inside.
 */
#include "env/TRegistry.h"

#include <cstdlib>

#include "env/AnsiCase.h"
#include "env/Format.h"

namespace localizer {
namespace {

// An unset or empty variable both give the fallback.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

}  // namespace

std::string RegistryFileName(RegistryRoot root) {
    if (root == RegistryRoot::LocalMachine) return EnvOr("LOCALIZER_MACHINE_REGISTRY", "/etc/localizer/registry");
    // With HOME=/home/u and no XDG_CONFIG_HOME, the file is /home/u/.config/localizer/registry;
    // without HOME, it is ./.config/localizer/registry.
    std::string configHome = EnvOr("XDG_CONFIG_HOME", EnvOr("HOME", ".") + "/.config");
    return EnvOr("LOCALIZER_REGISTRY", configHome + "/localizer/registry");
}

std::string TRegistry::Resolve(const std::string& key) const {
    if (!key.empty() && key[0] == '\\') return RegistryHive::Normalize(key);
    if (currentPath_.empty()) return RegistryHive::Normalize(key);
    return RegistryHive::Normalize(currentPath_ + "\\" + key);
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    std::string path = Resolve(key);
    RegistryStore store = Store();
    // Creates the key only when it is missing; a failure while storing it returns false instead of
    // raising.
    if (!store.Load()->FindKey(path)) {
        if (!canCreate) return false;
        try {
            store.Modify([&](RegistryHive& h) { h.CreateKey(path); });
        } catch (const Exception&) {
            return false;
        }
    }
    // The normalized path is stored, and the flag is cleared, so a plain OpenKey after
    // OpenKeyReadOnly allows writes again.
    currentPath_ = path;
    readOnly_ = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
    bool opened = OpenKey(key, false);
    // A failed open leaves the previous key and flag as they were.
    if (opened) readOnly_ = true;
    return opened;
}

void TRegistry::CloseKey() {
    currentPath_.clear();
    readOnly_ = false;
}

bool TRegistry::KeyExists(const std::string& key) const { return Store().Load()->FindKey(Resolve(key)) != nullptr; }

std::optional<RegistryValue> TRegistry::FindValue(const std::string& name) const {
    const auto hive = Store().Load();
    const RegistryKey* key = hive->FindKey(currentPath_);
    if (!key) return std::nullopt;
    // The upper-cased name makes value lookup case-insensitive.
    auto it = key->values.find(UpperCaseAscii(name));
    if (it == key->values.end()) return std::nullopt;
    return it->second;
}

bool TRegistry::ValueExists(const std::string& name) const { return FindValue(name).has_value(); }

std::optional<RegistryDataType> TRegistry::GetDataType(const std::string& name) const {
    auto value = FindValue(name);
    if (!value) return std::nullopt;
    return value->type;
}

std::vector<std::string> TRegistry::GetValueNames() const {
    std::vector<std::string> names;
    const auto hive = Store().Load();
    if (const RegistryKey* key = hive->FindKey(currentPath_))
        for (const auto& [upper, value] : key->values) names.push_back(value.name);
    return names;
}

std::vector<std::string> TRegistry::GetKeyNames() const {
    std::vector<std::string> names;
    const auto hive = Store().Load();
    // For the key Software\X the prefix is SOFTWARE\X\. SOFTWARE\X\A gives A, taken from the
    // stored path; SOFTWARE\X\A\B is skipped as a grandchild. An empty path lists the top-level
    // keys.
    std::string prefix = currentPath_.empty() ? "" : UpperCaseAscii(currentPath_) + "\\";
    for (const auto& [upper, key] : hive->keys) {
        if (upper.size() <= prefix.size() || upper.compare(0, prefix.size(), prefix) != 0) continue;
        if (upper.find('\\', prefix.size()) != std::string::npos) continue;
        names.push_back(key.path.substr(prefix.size()));
    }
    return names;
}

std::string TRegistry::ReadString(const std::string& name) const {
    auto value = FindValue(name);
    if (!value) return {};
    // Only a missing value reads as ""; a value of another type raises.
    if (value->type != RegistryDataType::String) throw ERegistryException(Format("Invalid data type for '%s'", {name}));
    return value->data;
}

int32_t TRegistry::ReadInteger(const std::string& name) const {
    auto value = FindValue(name);
    if (!value) throw ERegistryException(Format("Failed to get data for '%s'", {name}));
    if (value->type != RegistryDataType::DWord) throw ERegistryException(Format("Invalid data type for '%s'", {name}));
    // The stored bits are read as signed, so 0xFFFFFFFF gives -1.
    return static_cast<int32_t>(value->dword);
}

void TRegistry::WriteValue(const RegistryValue& value) {
    // Every write on a key opened with OpenKeyReadOnly is refused.
    if (readOnly_) throw ERegistryException(Format("Failed to set data for '%s'", {value.name}));
    try {
        Store().Modify([&](RegistryHive& hive) {
            RegistryKey& key = hive.CreateKey(currentPath_);
            auto& slot = key.values[UpperCaseAscii(value.name)];
            // The first spelling stays: writing foo after Foo keeps Foo.
            std::string keptName = slot.name.empty() ? value.name : slot.name;
            slot = value;
            slot.name = keptName;
        });
    } catch (const EFileError&) {
        // Only file errors are turned into registry errors; other exceptions pass through.
        throw ERegistryException(Format("Failed to set data for '%s'", {value.name}));
    }
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    RegistryValue v;
    v.name = name;
    v.type = RegistryDataType::String;
    v.data = value;
    WriteValue(v);
}

void TRegistry::WriteInteger(const std::string& name, int32_t value) {
    RegistryValue v;
    v.name = name;
    v.type = RegistryDataType::DWord;
    // The cast keeps the bit pattern, so -1 is stored as 0xFFFFFFFF.
    v.dword = static_cast<uint32_t>(value);
    WriteValue(v);
}

bool TRegistry::DeleteValue(const std::string& name) {
    // Existence is checked on a separate load before Modify runs.
    if (!ValueExists(name)) return false;
    Store().Modify([&](RegistryHive& hive) { hive.CreateKey(currentPath_).values.erase(UpperCaseAscii(name)); });
    return true;
}

bool TRegistry::DeleteKey(const std::string& key) {
    std::string path = Resolve(key);
    if (!KeyExists(key)) return false;
    std::string upper = UpperCaseAscii(path);
    Store().Modify([&](RegistryHive& hive) {
        for (auto it = hive.keys.begin(); it != hive.keys.end();) {
            // Removes the key and all its descendants. Comparing against path plus backslash keeps
            // A\BC when deleting A\B.
            bool inside = it->first == upper || it->first.compare(0, upper.size() + 1, upper + "\\") == 0;
            it = inside ? hive.keys.erase(it) : std::next(it);
        }
    });
    return true;
}

}  // namespace localizer

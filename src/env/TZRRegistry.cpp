/*
 * Implements reads that fall back to a caller's default when a value is missing or cannot be read
 * as the asked type. The three typed readers share one template and pass it the matching TRegistry
 * read and write members.
 */
#include "env/TZRRegistry.h"

namespace localizer {
namespace {

// Read and Write are member-function pointers, so one body serves every value type.
template <typename T, typename Read, typename Write>
T ReadDef(TZRRegistry& registry, const std::string& name, const T& defaultValue, Read read, Write write) {
    if (registry.ValueExists(name)) {
        try {
            return (registry.*read)(name);
        } catch (const ERegistryException&) {
            return defaultValue;
        }
    }
    // Only a missing value is written back, and only when WriteDefaults is set.
    if (registry.WriteDefaults) (registry.*write)(name, defaultValue);
    return defaultValue;
}

}  // namespace

bool TZRRegistry::ReadBoolDef(const std::string& name, bool defaultValue) {
    return ReadDef(*this, name, defaultValue, &TRegistry::ReadBool, &TRegistry::WriteBool);
}

int32_t TZRRegistry::ReadIntegerDef(const std::string& name, int32_t defaultValue) {
    return ReadDef(*this, name, defaultValue, &TRegistry::ReadInteger, &TRegistry::WriteInteger);
}

std::string TZRRegistry::ReadStringDef(const std::string& name, const std::string& defaultValue) {
    return ReadDef(*this, name, defaultValue, &TRegistry::ReadString, &TRegistry::WriteString);
}

}  // namespace localizer

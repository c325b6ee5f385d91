#include "env/TZRRegistry.h"

namespace localizer {

bool TZRRegistry::ReadBoolDef(const std::string& name, bool defaultValue) {
    if (ValueExists(name)) {
        try {
            return ReadBool(name);
        } catch (const ERegistryException&) {
            return defaultValue;
        }
    }
    if (WriteDefaults) WriteBool(name, defaultValue);
    return defaultValue;
}

int32_t TZRRegistry::ReadIntegerDef(const std::string& name, int32_t defaultValue) {
    if (ValueExists(name)) {
        try {
            return ReadInteger(name);
        } catch (const ERegistryException&) {
            return defaultValue;
        }
    }
    if (WriteDefaults) WriteInteger(name, defaultValue);
    return defaultValue;
}

std::string TZRRegistry::ReadStringDef(const std::string& name, const std::string& defaultValue) {
    if (ValueExists(name)) {
        try {
            return ReadString(name);
        } catch (const ERegistryException&) {
            return defaultValue;
        }
    }
    if (WriteDefaults) WriteString(name, defaultValue);
    return defaultValue;
}

}  // namespace localizer

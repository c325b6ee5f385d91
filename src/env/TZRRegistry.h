#pragma once
// Registry object whose reads fall back to a default (and may write the default back).
#include "env/TRegistry.h"

namespace localizer {

class TZRRegistry : public TRegistry {
public:
    bool WriteDefaults = false;

    // The stored value when it exists and has the right type; otherwise Default.
    // A missing value is created with Default when WriteDefaults is set.
    bool ReadBoolDef(const std::string& name, bool defaultValue);
    int32_t ReadIntegerDef(const std::string& name, int32_t defaultValue);
    std::string ReadStringDef(const std::string& name, const std::string& defaultValue);
};

}  // namespace localizer

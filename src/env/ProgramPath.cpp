#include "env/ProgramPath.h"

#include <unistd.h>

#include <climits>

namespace localizer {

std::string ProgramFileName() {
    char buffer[PATH_MAX];
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

// Programs link their own definition, generated at build time; others have none.
__attribute__((weak)) std::string_view ProgramVersionResource() { return {}; }

}  // namespace localizer

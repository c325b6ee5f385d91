// Feeds arbitrary bytes to the ITE XML reader and the ITE string unescaping.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "env/UserNotices.h"
#include "memory/ITEXMLFile.h"

using namespace localizer;

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Settings reads (the ANSI code page) go to a file that does not exist: the defaults.
    ::setenv("LOCALIZER_REGISTRY", "/nonexistent/localizer-fuzz/registry", 1);
    ::setenv("LOCALIZER_MACHINE_REGISTRY", "/nonexistent/localizer-fuzz/machine", 1);
    SetWarningHandler([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string unescaped = UnescapeITEString(bytes);
    Check(unescaped.size() <= size);

    try {
        ReadITEXML(bytes, [](const std::string& original, const std::string& translation, LangID language) {
            Check(!original.empty() && !translation.empty() && language != 0 && language <= 0xFFFF);
        });
    } catch (const EITEXMLError&) {
    }
    return 0;
}

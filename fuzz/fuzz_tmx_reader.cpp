// Feeds arbitrary bytes to the streaming TMX reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "interchange/InterchangeMessages.h"
#include "interchange/TmxReader.h"

using namespace localizer;

// Settings reads and the locale fall back to defaults, so runs do not depend on the machine.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::IsolateSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set by the header callback, which must run only once, with a non-empty language, before any
    // unit arrives.
    bool header = false;
    // Only EInterchangeError is caught; any other exception ends the run as a failure.
    try {
        ReadTmxText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.tmx",
                    {[&](const std::string& language) {
                         fuzz::Check(!language.empty() && !header);
                         header = true;
                     },
                     [&](const TTmxUnit& unit) {
                         // A unit before the header, or a variant with no language, fails the run.
                         fuzz::Check(header);
                         for (const TTmxVariant& variant : unit.Variants) fuzz::Check(!variant.Language.empty());
                     }});
    } catch (const EInterchangeError&) {
    }
    return 0;
}

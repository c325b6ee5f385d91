// Feeds arbitrary bytes to the ITE XML reader and the ITE string unescaping.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "env/UserNotices.h"
#include "memory/ITEXMLFile.h"

using namespace localizer;

// Settings reads go to files that do not exist and the locale variables are cleared, so every run
// sees the same defaults.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::IsolateSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string unescaped = UnescapeITEString(bytes);
    // Unescaping may only shorten the text or keep its length, whatever bytes come in.
    fuzz::Check(unescaped.size() <= size);

    try {
        ReadITEXML(bytes, [](const std::string& original, const std::string& translation, LangID language) {
            // Every pair the reader hands over must have both texts non-empty and a nonzero
            // language that fits in 16 bits.
            fuzz::Check(!original.empty() && !translation.empty() && language != 0 && language <= 0xFFFF);
        });
    } catch (const EITEXMLError&) {
    }
    return 0;
}

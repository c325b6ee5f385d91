// Feeds arbitrary bytes to the version resource reader. Only Exception may come out; what reads
// carries the numbers and flags of the fixed header, and every label is found by its key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "env/Exception.h"
#include "model/project/VersionResource.h"

using namespace localizer;
using localizer::fuzz::Check;

namespace {

uint16_t WordAt(const uint8_t* data, size_t offset) {
    return static_cast<uint16_t>(data[offset] | data[offset + 1] << 8);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::IsolateSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TVersionInfo info;
    try {
        ReadVersionResource(info, std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Exception&) {
        Check(!info.Valid || size >= 92);
        return 0;
    }
    Check(info.Valid && size >= 92 && WordAt(data, 2) == 52);
    Check(info.MajorVer == WordAt(data, 50) && info.MinorVer == WordAt(data, 48));
    Check(info.Release == WordAt(data, 54) && info.Build == WordAt(data, 52));
    Check(info.Debug == ((data[68] & 1) != 0) && info.PreRelease == ((data[68] & 2) != 0));
    for (size_t i = 0; i < info.Count(); ++i) {
        const TVersionInfoLabel& label = info.Label(i);
        Check(info.FindLabel(label.Key) == &label);
        Check(label.Translation == label.Value);
    }
    return 0;
}

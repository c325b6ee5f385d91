// Feeds arbitrary bytes to the binary-form reader (resource header + "TPF0" stream, converted to
// form text and read into the component model). Inputs starting with 0xFF are taken as whole
// files; any other input is the binary form after a fixed resource header and signature, so the
// fuzzer spends its time in the value layout. Bad input may only raise the reader's own errors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "env/Exception.h"
#include "env/UserNotices.h"
#include "model/forms/ObjectResourceToText.h"
#include "model/forms/TModuleHelper.h"

using namespace localizer;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::IsolateSettings();
    SetWarningHandler([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes;
    if (size > 0 && data[0] == 0xFF) {
        bytes.assign(reinterpret_cast<const char*>(data), size);
    } else {
        bytes.assign("\xFF\x0A\x00" "FORM\x00\x30\x10\x00\x00\x00\x00" "TPF0", 15);
        bytes.append(reinterpret_cast<const char*>(data), size);
    }
    std::string text;
    try {
        ObjectResourceToText(bytes, text);
        auto root = ReadFormText(text, nullptr);
        std::vector<std::string> paths;
        root->ItemPaths(paths);
    } catch (const Exception&) {
    }
    return 0;
}

// Feeds arbitrary bytes to the form-text reader (form grammar over the form-text tokenizer).
// Bad input may only raise the reader's own errors (Exception and its subclasses); a form that reads is
// walked (item paths, lookups), written as form text and converted to a binary resource form, and
// that binary form is read back through its form text.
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
#include "model/generation/WriteTranslatedForm.h"

using namespace localizer;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::IsolateSettings();
    SetWarningHandler([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<TComponentHelper> root;
    try {
        root = ReadFormText(text, nullptr);
    } catch (const Exception&) {
        return 0;
    }
    std::vector<std::string> paths;
    root->ItemPaths(paths);
    for (const std::string& path : paths) {
        try {
            TCHValue* value = root->FindValue(path);
            if (value) value->SetTranslation(value->Original() + "x");
            root->FindComponent(path);
        } catch (const Exception&) {
        }
    }
    std::string bytes;
    try {
        bytes = TranslatedFormBytes(*root);
    } catch (const Exception&) {
        return 0;  // texts the converter refuses (integers out of range, bad floats ...)
    }
    std::string again;
    try {
        ObjectResourceToText(bytes, again);
        ReadFormText(again, nullptr);
    } catch (const Exception&) {
    }
    return 0;
}

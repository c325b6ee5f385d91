// Feeds arbitrary bytes to the .drc reader as a file. Only Exception may come out; what reads is
// sorted by name and has at most one item per line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "env/AnsiCase.h"
#include "env/Exception.h"
#include "model/project/TResourceStringsHelper.h"

using namespace localizer;
using localizer::fuzz::Check;

namespace {

// One file per process, rewritten for every input.
std::string inputFile;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::IsolateSettings();
    inputFile = fuzz::PrivateDirectory(std::filesystem::temp_directory_path(), "localizer-fuzz-drc") + "/input.drc";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput(inputFile, data, size);
    TResourceStringsHelper strings(nullptr);
    try {
        strings.LoadFromFile(inputFile);
    } catch (const Exception&) {
        return 0;
    }
    const size_t lines = static_cast<size_t>(std::count(data, data + size, '\n')) + 1;
    Check(strings.Count() <= lines);
    for (size_t i = 1; i < strings.Count(); ++i)
        Check(!(UpperCaseAscii(strings.Item(i).Name()) < UpperCaseAscii(strings.Item(i - 1).Name())));
    return 0;
}

// Feeds arbitrary bytes to the pair-file reader (".TRD", ".TRS"); whatever it reads must come
// back unchanged after writing it again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "env/Exception.h"
#include "model/translations/TranslationFileFormat.h"

using namespace localizer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string header;
    std::vector<std::pair<std::string, std::string>> pairs;
    // Any Exception while reading skips the input, and the pairs read before it are dropped with
    // it.
    try {
        TPairFileReader reader(bytes);
        header = reader.Header();
        std::string identifier, text;
        while (reader.Next(identifier, text)) pairs.emplace_back(identifier, text);
    } catch (const Exception&) {
        return 0;
    }
    // The header and pairs are written in the order they were read, so the reader of the written
    // text must give them back in that same order.
    TPairFileWriter writer(header);
    for (const auto& [identifier, text] : pairs) writer.Add(identifier, text);
    const std::string written = writer.Finish();
    TPairFileReader again(written);
    fuzz::Check(again.Header() == header);
    std::string identifier, text;
    // Next must succeed once for each expected pair and yield its identifier and text exactly.
    for (const auto& expected : pairs) fuzz::Check(again.Next(identifier, text) && identifier == expected.first && text == expected.second);
    // A further pair after the last expected one fails the run.
    fuzz::Check(!again.Next(identifier, text));
    return 0;
}

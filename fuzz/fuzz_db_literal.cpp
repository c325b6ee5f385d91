// Feeds arbitrary bytes to the translation memory's literal decoder and checks the encoder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "env/Escapes.h"
#include "env/UserNotices.h"

using namespace localizer;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetWarningHandler([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Stored text from any source decodes without error, and never to more bytes than it has.
    const std::string decoded = DecodeDbLiteral(bytes);
    fuzz::Check(decoded.size() <= size);

    // The encoder writes printable ASCII only, at most three characters a byte and two quotes
    // a run, and its output decodes to the input.
    const std::string encoded = EncodeDbLiteral(bytes);
    fuzz::Check(encoded.size() <= 3 * size + 2 * ((size + 1) / 2));
    for (char c : encoded) fuzz::Check(c >= 32 && c <= 126);
    fuzz::Check(DecodeDbLiteral(encoded) == bytes);
    fuzz::Check(EncodeDbLiteral(DecodeDbLiteral(encoded)) == encoded);
    return 0;
}

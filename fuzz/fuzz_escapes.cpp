// Feeds arbitrary bytes to the escape decoders and checks the round trips of the encoders.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "env/Escapes.h"
#include "env/Exception.h"
#include "env/UserNotices.h"

using namespace localizer;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetWarningHandler([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Decoders of outside text: only the documented errors may come out.
    try {
        DecodeQuoted(text);
    } catch (const Exception&) {
    }
    try {
        ReduceEscapes(text);
    } catch (const EConvertError&) {
    }
    DecodeCEscapes(text);
    DecodeStorageForm(text);
    DecodeDbLiteral(text);

    // Round trips.
    CharSet forced;
    const unsigned key = size ? data[0] : 0;
    for (unsigned c = 0; c < 256; ++c)
        if ((c ^ key) % 5 == 0) forced.Include(static_cast<unsigned char>(c));
    fuzz::Check(DecodeCEscapes(EncodeCEscapes(text, forced)) == text);
    fuzz::Check(DecodeCEscapes(EncodeCEscapes(text, {})) == text);
    fuzz::Check(DecodeQuoted(EncodeQuoted(text)) == text);
    fuzz::Check(DecodeDbLiteral(EncodeDbLiteral(text)) == text);

    const std::string stored = ToStorageForm(text);
    fuzz::Check(ReduceEscapes(stored) == stored);
    fuzz::Check(DecodeStorageForm(stored) == text);
    return 0;
}

// Feeds arbitrary bytes to TZRParser, with blanks kept or not, and to the library-source reader;
// both must come to the end of the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "restools/LibrarySource.h"
#include "restools/TZRParser.h"

using namespace localizer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool keepBlanks : {false, true}) {
        TZRParser parser(text);
        parser.SetKeepBlanks(keepBlanks);
        size_t tokens = 0;
        size_t length = 0;
        while (parser.TokenKind() != tkEndOfInput) {
            fuzz::Check(++tokens <= size + 1);
            fuzz::Check(parser.TokenKind() == tkToken ? !parser.Token().empty() : parser.Token().empty());
            length += parser.Token().size();
            parser.NextToken();
        }
        fuzz::Check(length <= size);
        fuzz::Check(parser.LineNumber() >= 1 && static_cast<size_t>(parser.LineNumber()) <= size + 1);
    }
    const LibrarySource source = ReadLibrarySource(text);
    fuzz::Check(source.ResourceFiles.size() <= size);
    return 0;
}

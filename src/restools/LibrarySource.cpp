#include "restools/LibrarySource.h"

#include "env/AnsiCase.h"
#include "restools/TZRParser.h"

namespace localizer {
namespace {

// The name after an opening apostrophe, as a Delphi string literal: blanks kept, a doubled
// apostrophe stands for one. Ends on the token after the closing apostrophe.
std::string ReadQuotedName(TZRParser& parser) {
    std::string name;
    parser.SetKeepBlanks(true);
    parser.NextToken();
    while (parser.TokenKind() != tkEndOfInput) {
        if (parser.Token() != "'") {
            name += parser.Token();
            parser.NextToken();
            continue;
        }
        parser.NextToken();
        if (parser.Token() != "'") break;
        name += '\'';
        parser.NextToken();
    }
    parser.SetKeepBlanks(false);
    return name;
}

}  // namespace

LibrarySource ReadLibrarySource(std::string_view text) {
    LibrarySource source;
    TZRParser parser(text);
    while (parser.TokenKind() != tkEndOfInput) {
        if (parser.Token() != "(*" && parser.Token() != "{") {
            parser.NextToken();
            continue;
        }
        const std::string closer = parser.Token() == "(*" ? "*)" : "}";
        parser.NextToken();
        if (parser.Token() == "$") {
            parser.NextToken();
            const std::string directive = UpperCaseAscii(parser.Token());
            if (directive == "E") {
                parser.NextToken();
                source.Extension = parser.Token();
            } else if (directive == "R") {
                parser.NextToken();
                std::string name;
                if (parser.Token() != "'") {
                    name = parser.Token();
                } else {
                    name = ReadQuotedName(parser);
                }
                source.ResourceFiles.push_back(name);
            }
        }
        // The closer itself is passed over by the loop.
        while (parser.Token() != closer && parser.TokenKind() != tkEndOfInput) parser.NextToken();
    }
    return source;
}

}  // namespace localizer

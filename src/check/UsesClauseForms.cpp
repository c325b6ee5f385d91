/*
 * Scans a program source with the form tokenizer for the first uses keyword outside comments, then
 * reads its list, keeping only entries written "Name in 'file' {Form}". The search stops at END,
 * which means the program has no uses clause. The list ends at a semicolon, at the end of the
 * file, or at the first entry that does not start with a name.
 */
#include "check/UsesClauseForms.h"

#include "model/project/SourceCommentTracker.h"
#include "model/forms/TParser.h"
#include "env/TSymbolFileStream.h"

namespace localizer {
namespace {

// After "in 'file'": the form name of a following "{Name}" or "{Name: TClass}" comment.
std::string FormComment(TParser& parser) {
    // The comment must directly follow the file string, and its first token must be a name; that
    // name is taken, and a ": TClass" part after it is not read.
    if (parser.Token() != '{') return {};
    if (parser.NextToken() != toSymbol) return {};
    return parser.TokenText();
}

void ReadList(TParser& parser, std::vector<TUsesFormEntry>& entries) {
    // Steps past the USES keyword itself.
    parser.NextToken();
    while (parser.Token() != toEOF && parser.Token() != ';') {
        if (parser.Token() != toSymbol) return;
        TUsesFormEntry entry{parser.TokenText(), {}, {}};
        parser.NextToken();
        if (parser.IsSymbol("IN")) {
            if (parser.NextToken() != toString) return;
            entry.UnitFile = parser.TokenText();
            parser.NextToken();
            entry.FormName = FormComment(parser);
            // Entries without "in" or without a form comment are dropped, but reading goes on.
            if (!entry.FormName.empty()) entries.push_back(entry);
        }
        while (parser.Token() != ',' && parser.Token() != ';' && parser.Token() != toEOF) parser.NextToken();
        // Anything but a comma ends the list.
        if (parser.Token() != ',') return;
        parser.NextToken();
    }
}

}  // namespace

std::vector<TUsesFormEntry> UsesClauseForms(const std::string& projectFileName) {
    std::vector<TUsesFormEntry> entries;
    TSymbolFileStream stream(projectFileName, fmOpenRead);
    TParser parser(stream);
    SourceCommentTracker comments;
    for (; parser.Token() != toEOF; parser.NextToken()) {
        // Every token is fed to the tracker with its line, so that Outside can tell whether a name
        // lies inside a comment.
        comments.See(parser.Token(), parser.SourceLine());
        if (parser.Token() != toSymbol || !comments.Outside(parser.SourceLine())) continue;
        if (parser.IsSymbol("END")) break;
        if (parser.IsSymbol("USES")) {
            ReadList(parser, entries);
            break;
        }
    }
    return entries;
}

}  // namespace localizer

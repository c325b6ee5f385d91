// "localizer-tm lookup "<text>" -L<language> [-n N] [-m PERCENT] [--format text|json]": the
// fuzzy matches of a text in the translation memory.
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

#include "cli/ConsoleProgram.h"
#include "cli/TmCommands.h"
#include "cli/TmMessages.h"
#include "cli/XchgMessages.h"
#include "env/CodePage.h"
#include "env/Format.h"
#include "env/StrToInt.h"
#include "env/SystemCodePages.h"
#include "env/Utf8Text.h"
#include "memory/FuzzyMatches.h"
#include "memory/TdatCommon.h"
#include "uilang/LanguageCodePage.h"

namespace localizer {
namespace {

// Command-line values of lookup, filled by ParseLookupArguments.
struct TLookupArguments {
    // Optional, so that a missing text can be told apart from an empty one ("").
    std::optional<std::string> Text;  // UTF-8, as given
    // Kept as typed, so the JSON document echoes it back unchanged.
    std::string Language;             // as given
    // Zero means no -L option was given; ParseLookupArguments rejects that at the end.
    LangID LanguageId = 0;
    size_t Count = kDefaultFuzzyCount;
    int Minimum = kDefaultFuzzyMinimum;
    bool Json = false;
};

// Both a text StrToInt cannot read and a number outside least..most raise the same usage error,
// which names the text. For example, "-n 0" and "-m 101" both fail.
int NumberIn(const std::string& text, int least, int most, const char* message) {
    try {
        const int value = StrToInt(text);
        if (value >= least && value <= most) return value;
    } catch (const std::exception&) {
    }
    throw EUsageError(Format(message, {text}));
}

// Options and the text may come in any order. A later -n, -m, --format or -L replaces an earlier
// one.
TLookupArguments ParseLookupArguments(const std::vector<std::string>& arguments) {
    TLookupArguments parsed;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Advances i past the option's value, so the loop does not read that value again as an
        // argument. An option given as the last argument has no value and is a usage error.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw EUsageError(SInvalidOption);
            return arguments[++i];
        };
        if (argument == "-n") {
            parsed.Count = static_cast<size_t>(NumberIn(value(), 1, 100, SInvalidMatchCount));
        } else if (argument == "-m") {
            parsed.Minimum = NumberIn(value(), 0, 100, SInvalidMinimumScore);
        } else if (argument == "--format") {
            const std::string& format = value();
            if (format != "text" && format != "json") throw EUsageError(Format(SInvalidLookupFormat, {format}));
            parsed.Json = format == "json";
        } else if (argument.size() >= 2 && (argument.compare(0, 2, "-L") == 0 || argument.compare(0, 2, "-l") == 0)) {
            parsed.Language = argument.substr(2);
            parsed.LanguageId = TmLanguage(parsed.Language);
        } else if (argument.starts_with('-') && argument.size() > 1) {
            throw EUsageError(SInvalidOption);
        } else if (parsed.Text) {
            throw EUsageError(STooManyFiles);
        } else {
            parsed.Text = argument;
        }
    }
    // An empty text ("") passes this check; only a missing one is refused.
    if (!parsed.Text) throw EUsageError(SNoLookupText);
    if (parsed.LanguageId == 0) throw EUsageError(SNoLookupLanguage);
    return parsed;
}

// Decodes bytes of the given code page through UTF-16 into UTF-8.
std::string Utf8(unsigned codePage, const std::string& text) { return WideToUtf8(AnsiToWide(codePage, text)); }

class TTmLookupCommand : public TTmCommand {
public:
    std::string Synopsis() const override { return "\"<text>\" -L<language> [-n N] [-m PERCENT] [--format text|json]"; }

    std::vector<std::string> Help() const override {
        return {"lookup: the translations of the sources most alike the text (fuzzy matches), best first",
                "  -L<language>: the language of the translations, e.g. -LDEU",
                "  -n N: at most N matches (default 5); -m PERCENT: none below PERCENT % alike (default 70)",
                "  --format json: a JSON document on standard output; exit status 1 without a match"};
    }

    void Run(TTmContext& context, const std::vector<std::string>& arguments) override {
        const TLookupArguments parsed = ParseLookupArguments(arguments);
        // Sources in the memory are held in the system ANSI code page, so the query text is
        // encoded the same way.
        const unsigned sourceCodePage = SystemAnsiCodePage();
        // Exact conversion yields nothing when any character has no byte form in that code page.
        const std::optional<std::string> text = WideToAnsiExact(sourceCodePage, Utf8ToWide(*parsed.Text));
        // The error names the code page, so the user can see which characters it cannot hold.
        if (!text) throw EUsageError(Format(STextOutsideCodePage, {static_cast<int>(sourceCodePage)}));
        const std::vector<TFuzzyMatch> matches = FindFuzzyMatches(context.Common.Database().Store(), *text,
                                                                  parsed.LanguageId, parsed.Count, parsed.Minimum);
        // Translations are decoded with the code page of the target language, not with the source
        // code page.
        const unsigned targetCodePage = LanguageAnsiCodePage(parsed.LanguageId);
        if (parsed.Json) {
            // ordered_json keeps keys in insertion order: text, language, minimum, then matches.
            nlohmann::ordered_json document;
            document["text"] = *parsed.Text;
            document["language"] = parsed.Language;
            document["minimum"] = parsed.Minimum;
            // Set to an empty array before the loop, so a lookup with no match still gives
            // "matches": [].
            document["matches"] = nlohmann::ordered_json::array();
            for (const TFuzzyMatch& match : matches) {
                nlohmann::ordered_json translations = nlohmann::ordered_json::array();
                for (const std::string& translation : match.Translations) translations.push_back(Utf8(targetCodePage, translation));
                document["matches"].push_back(
                    {{"score", match.Score}, {"source", Utf8(sourceCodePage, match.Source)}, {"translations", translations}});
            }
            // Indent of two spaces; ensure_ascii off keeps non-ASCII characters as UTF-8; invalid
            // UTF-8 is replaced rather than throwing. Flushing makes the document complete before
            // the status is returned.
            context.Document << document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
            context.Document.flush();
        } else {
            for (const TFuzzyMatch& match : matches) {
                // Each match shows its score as a percentage and the source, e.g. "85%  Open
                // file", followed by its translations indented six spaces.
                context.Out.Utf8Line(Format("%d%%  %s", {match.Score, Utf8(sourceCodePage, match.Source)}));
                for (const std::string& translation : match.Translations)
                    context.Out.Utf8Line("      " + Utf8(targetCodePage, translation));
            }
            // Only the text format says that nothing was found; the JSON form shows an empty array
            // instead.
            if (matches.empty()) context.Out.Line(Format(SNoFuzzyMatches, {parsed.Minimum}));
        }
        // In both formats, a lookup without a match ends with the failure status.
        context.Status = matches.empty() ? TConsoleProgram::Failure : TConsoleProgram::Success;
    }
};

// Registers the factory under "lookup" during static initialization.
const TTmCommandRegistration registration("lookup", [] { return std::make_unique<TTmLookupCommand>(); });

}  // namespace
}  // namespace localizer

/*
 * Turns the tool's argument list into one library file name and a list of expectation option-value
 * pairs, raising an exception on the first argument it cannot accept.
 */
#include "InspectArguments.h"

#include "env/Exception.h"
#include "env/Format.h"

namespace localizer {

InspectArguments ParseInspectArguments(const std::vector<std::string>& arguments) {
    InspectArguments parsed;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.starts_with("-")) {
            // A second argument not starting with a dash is rejected as an invalid option, so
            // exactly one library may be given.
            if (!parsed.LibraryFile.empty()) throw Exception(Format("Invalid option %s", {argument}));
            parsed.LibraryFile = argument;
            continue;
        }
        if (!LibraryExpectation::IsExpectation(argument)) throw Exception(Format("Invalid option %s", {argument}));
        if (i + 1 == arguments.size()) throw Exception(Format("Missing value for %s", {argument}));
        // The next argument is taken as the value even when it starts with a dash: "--expect-form
        // --expect-string" gives a form expectation with the value "--expect-string".
        parsed.Expectations.emplace_back(argument, arguments[++i]);
    }
    if (parsed.LibraryFile.empty()) throw Exception("No library specified");
    return parsed;
}

std::string InspectUsage(const std::string& programName) {
    return "Usage: " + programName +
           " <library> [--expect-form CLASS] [--expect-caption CLASS=TEXT] [--expect-string ID=TEXT]\n"
           "       [--expect-version KEY=TEXT] [--expect-resource TYPE/NAME[/LANGUAGE]]\n"
           "Lists the resources, forms, strings and version information of a translation library;\n"
           "each --expect option names something the library must hold (texts as the listing shows them).\n";
}

}  // namespace localizer

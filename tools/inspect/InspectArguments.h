#pragma once
// The command line of localizer-inspect: one library file and any number of expectations.
#include <string>
#include <vector>

#include "LibraryExpectation.h"

namespace localizer {

struct InspectArguments {
    std::string LibraryFile;
    std::vector<LibraryExpectation> Expectations;
};

// Raises the usage errors "No library specified", "Invalid option %s", "Missing value for %s"
// and the expectation's own.
InspectArguments ParseInspectArguments(const std::vector<std::string>& arguments);

// "Usage: <program> <library> [expectations]" and one line per kind of expectation.
std::string InspectUsage(const std::string& programName);

}  // namespace localizer

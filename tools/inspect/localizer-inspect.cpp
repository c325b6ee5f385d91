// localizer-inspect <library> [expectations]: lists what a translation library holds and checks
// the expected facts. Exit status 0 when the library reads and every expectation holds, 1 when
// it does not, 2 after an argument error.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "InspectArguments.h"
#include "LibraryContents.h"
#include "LibraryReport.h"
#include "env/Exception.h"

namespace {

int CheckExpectations(const localizer::InspectArguments& arguments, const localizer::LibraryContents& contents) {
    int failed = 0;
    for (const localizer::LibraryExpectation& expectation : arguments.Expectations) {
        if (expectation.HoldsFor(contents)) continue;
        std::cout << "FAILED " << expectation.Text() << "\n";
        ++failed;
    }
    if (!arguments.Expectations.empty())
        std::cout << "checks: " << arguments.Expectations.size() - failed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    localizer::InspectArguments arguments;
    try {
        arguments = localizer::ParseInspectArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const localizer::Exception& e) {
        std::cerr << e.Message() << "\n" << localizer::InspectUsage(program);
        return 2;
    }
    try {
        const localizer::LibraryContents contents = localizer::ReadLibraryContents(arguments.LibraryFile);
        localizer::PrintLibraryContents(std::cout, contents);
        return CheckExpectations(arguments, contents);
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << e.what() << "\n";
        return 1;
    }
}

/*
 * Starts the check program. When the arguments ask for a document on standard output, the first
 * stream becomes standard error, so standard output carries only the document.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/TCheckApplication.h"
#include "env/ProgramPath.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool document = localizer::TCheckApplication::WritesDocument(arguments);
    // The second stream is always std::cout, so the document goes there in either case.
    localizer::TCheckApplication application(document ? std::cerr : std::cout, std::cout,
                                             localizer::ProgramFileName());
    return application.Main(arguments);
}

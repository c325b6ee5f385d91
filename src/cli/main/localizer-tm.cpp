/*
 * Starts the translation memory program. When the arguments ask for a document, the first stream
 * is routed to standard error and standard output is left to the document.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/TTmApplication.h"
#include "cli/TmCommands.h"
#include "env/ProgramPath.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool document = localizer::WritesTmDocument(arguments);
    localizer::TTmApplication application(document ? std::cerr : std::cout, std::cout, localizer::ProgramFileName());
    return application.Main(arguments);
}

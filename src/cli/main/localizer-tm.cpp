#include <iostream>
#include <string>
#include <vector>

#include "cli/TTmApplication.h"
#include "env/ProgramPath.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    localizer::TTmApplication application(std::cout, localizer::ProgramFileName());
    return application.Main(arguments);
}

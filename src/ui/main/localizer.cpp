// localizer: the interactive program.
#include "ui/app/StartUp.h"

int main(int argc, char** argv) { return localizer::RunLocalizer(argc, argv); }

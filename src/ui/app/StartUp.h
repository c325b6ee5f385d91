#pragma once
// The interactive program from start to end: title and help file, the database configuration
// dialog when no database is configured, the splash window, the data modules in their order,
// the main window (with the project named on the command line), the message loop.

namespace localizer {

int RunLocalizer(int argc, char** argv);

}  // namespace localizer

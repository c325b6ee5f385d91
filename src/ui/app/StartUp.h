#pragma once
// The interactive program from start to end: title and help file, the database configuration
// dialog when no database is configured, the splash window, the data modules in their order,
// the main window (with the project named on the command line), the message loop.
#include <memory>
#include <string>

namespace localizer {

struct TDataModules;
class TfrmTranslationPack;

struct TRunningProgram {
    std::unique_ptr<TDataModules> Data;
    std::unique_ptr<TfrmTranslationPack> Window;
    TRunningProgram();
    TRunningProgram(TRunningProgram&&) noexcept;
    ~TRunningProgram();
};

// Everything up to the message loop, in a running QApplication. No window when the database
// could not be opened (the error has been shown). projectFile may be empty.
TRunningProgram StartLocalizer(const std::string& projectFile);
int RunLocalizer(int argc, char** argv);

}  // namespace localizer

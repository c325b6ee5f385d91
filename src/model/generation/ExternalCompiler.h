#pragma once
// Runs Delphi's command-line compiler (or a wrapper standing in for it) as a child process and
// passes its console output on, chunk by chunk, as it is read.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "restools/CompileLibrary.h"

namespace localizer {

// Starts the program of the first argument (a Windows path is looked up as a host path) with the
// arguments, each passed as it is, its standard output and standard error on one pipe, its
// standard input on /dev/null, in a process group of its own. Every chunk read from the pipe (at
// most 32001 bytes) goes to onOutput until the compiler has ended and nothing is left to read.
// When the compiler runs longer than timeLimit, its process group is killed. Raises
// ECompilerError with "Internal Error: Compile Error - WaitForSingleObject returned %s" (the error
// number of a failed pipe, or "Time Out"), "Error creating process %s. Error Code %d" (with
// commandLine, the arguments as the user reads them) or "Error #%d reading pipe".
void RunExternalCompiler(std::vector<std::string> arguments, const std::string& commandLine,
                         std::chrono::milliseconds timeLimit,
                         const std::function<void(const std::string& chunk)>& onOutput);

}  // namespace localizer

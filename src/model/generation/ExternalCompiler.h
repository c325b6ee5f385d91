#pragma once
// Runs Delphi's command-line compiler (or a wrapper standing in for it) as a child process and
// passes its console output on, chunk by chunk, as it is read.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "env/Exception.h"

namespace localizer {

LOCALIZER_DECLARE_ERROR(ECompilerError, Exception);

// The arguments of a command line: blanks outside double quotes separate them, the quotes are
// removed ("C:\x y\a.exe" -e"out" gives C:\x y\a.exe and -eout).
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Starts the first argument of the command line (a Windows path is looked up as a host path),
// its standard output and standard error on one pipe, its standard input on /dev/null, in a
// process group of its own. Every chunk read from the pipe (at most 32001 bytes) goes to onOutput
// until the compiler has ended and nothing is left to read. When the compiler runs longer than
// timeLimit, its process group is killed. Raises ECompilerError with
// "Internal Error: Compile Error - WaitForSingleObject returned %s" (the error number of a failed
// pipe, or "Time Out"), "Error creating process %s. Error Code %d" or "Error #%d reading pipe".
void RunExternalCompiler(const std::string& commandLine, std::chrono::milliseconds timeLimit,
                         const std::function<void(const std::string& chunk)>& onOutput);

}  // namespace localizer

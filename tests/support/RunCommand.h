#pragma once
// Running the peer tools of the tests through the shell.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace localizer::testing {

// Runs a shell command; returns its exit status and, when asked, its standard output.
inline int RunCommand(const std::string& command, std::string* output = nullptr) {
    FILE* pipe = ::popen((command + (output ? "" : " >/dev/null")).c_str(), "r");
    if (!pipe) return -1;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        if (output) output->append(buffer, got);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The text in single quotes for the shell.
inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace localizer::testing

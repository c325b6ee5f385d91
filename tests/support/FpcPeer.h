#pragma once
// Free Pascal's form conversion as a peer: tests/model/data/txt2res.pas compiled with fpc into
// the build directory, again only when the source is newer.
#include <filesystem>
#include <string>

#include "tests/support/RunCommand.h"

namespace localizer::testing {

// The peer program's path; empty, with the reason in *why, when fpc is missing or fails.
inline std::string FpcPeerProgram(const std::string& sourceDir, const std::string& buildDir, std::string* why) {
    namespace fs = std::filesystem;
    if (RunCommand("command -v fpc") != 0) {
        *why = "fpc (Free Pascal) is not installed";
        return {};
    }
    const fs::path dir = fs::path(buildDir) / "fpc-peer";
    const fs::path program = dir / "txt2res";
    const fs::path source = fs::path(sourceDir) / "tests/model/data/txt2res.pas";
    if (fs::exists(program) && fs::last_write_time(program) >= fs::last_write_time(source)) return program.string();
    fs::create_directories(dir);
    std::string output;
    const int status = RunCommand("fpc -O2 -FE" + ShellQuote(dir.string()) + " -o" + ShellQuote(program.string()) +
                                      " " + ShellQuote(source.string()) + " 2>&1",
                                  &output);
    if (status != 0 || !fs::exists(program)) {
        *why = "fpc failed to compile the peer program:\n" + output;
        return {};
    }
    return program.string();
}

}  // namespace localizer::testing

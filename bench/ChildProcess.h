#pragma once
// Runs a program as a child process (posix_spawnp: found on the PATH, no shell) and measures it:
// wall time from a steady clock, processor time and peak resident set from wait4's rusage.
//
// A child's peak resident set counts the memory of the process it was started from (Linux carries
// the peak over an exec), so children are started by a small launcher process, forked while the
// benchmark program starts and is still small, that serves one request at a time over pipes.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

extern char** environ;

namespace localizer::bench {

struct ChildRun {
    int exitStatus = -1;  // -1 when the program could not be started or did not exit
    double seconds = 0;
    double cpuSeconds = 0;  // user and system
    double peakMB = 0;
};

// Standard output and standard error go to the output file.
inline ChildRun SpawnAndWait(const std::vector<std::string>& arguments, const std::string& outputFile,
                             const std::vector<std::string>& environment) {
    std::vector<char*> argv, envp;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    return run;
}

// Whole messages over a pipe: lists of strings, and the result of a run.
class PipeMessages {
public:
    static bool Write(int fd, const void* data, size_t size) {
        const char* bytes = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t n = ::write(fd, bytes, size);
            if (n <= 0) return false;
            bytes += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }
    static bool Read(int fd, void* data, size_t size) {
        char* bytes = static_cast<char*>(data);
        while (size > 0) {
            const ssize_t n = ::read(fd, bytes, size);
            if (n <= 0) return false;
            bytes += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }
    static bool WriteStrings(int fd, const std::vector<std::string>& strings) {
        const uint32_t count = static_cast<uint32_t>(strings.size());
        if (!Write(fd, &count, sizeof count)) return false;
        for (const std::string& text : strings) {
            const uint32_t size = static_cast<uint32_t>(text.size());
            if (!Write(fd, &size, sizeof size) || !Write(fd, text.data(), size)) return false;
        }
        return true;
    }
    static bool ReadStrings(int fd, std::vector<std::string>& strings) {
        uint32_t count = 0;
        if (!Read(fd, &count, sizeof count)) return false;
        strings.assign(count, std::string());
        for (std::string& text : strings) {
            uint32_t size = 0;
            if (!Read(fd, &size, sizeof size)) return false;
            text.resize(size);
            if (!Read(fd, text.data(), size)) return false;
        }
        return true;
    }
};

class Launcher {
public:
    Launcher() {
        int requests[2], replies[2];
        if (::pipe2(requests, O_CLOEXEC) != 0) return;
        if (::pipe2(replies, O_CLOEXEC) != 0) return;
        const pid_t pid = ::fork();
        if (pid < 0) return;
        if (pid == 0) {
            ::close(requests[1]);
            ::close(replies[0]);
            Serve(requests[0], replies[1]);
            ::_exit(0);
        }
        ::close(requests[0]);
        ::close(replies[1]);
        requestFd_ = requests[1];
        replyFd_ = replies[0];
    }
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // The program runs with the caller's current environment.
    ChildRun Run(const std::vector<std::string>& arguments, const std::string& outputFile) {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
        ChildRun run;
        if (requestFd_ < 0) return run;
        if (!PipeMessages::WriteStrings(requestFd_, arguments) || !PipeMessages::WriteStrings(requestFd_, {outputFile}) ||
            !PipeMessages::WriteStrings(requestFd_, environment) || !PipeMessages::Read(replyFd_, &run, sizeof run))
            return {};
        return run;
    }

private:
    // Until the benchmark program closes its end.
    static void Serve(int requests, int replies) {
        std::vector<std::string> arguments, output, environment;
        while (PipeMessages::ReadStrings(requests, arguments) && PipeMessages::ReadStrings(requests, output) &&
               PipeMessages::ReadStrings(requests, environment) && output.size() == 1) {
            const ChildRun run = SpawnAndWait(arguments, output[0], environment);
            if (!PipeMessages::Write(replies, &run, sizeof run)) return;
        }
    }

    int requestFd_ = -1;
    int replyFd_ = -1;
};

// Forked during static initialisation, before the benchmark program allocates its data.
inline Launcher launcher;

inline ChildRun RunChild(const std::vector<std::string>& arguments, const std::string& outputFile) {
    return launcher.Run(arguments, outputFile);
}

}  // namespace localizer::bench

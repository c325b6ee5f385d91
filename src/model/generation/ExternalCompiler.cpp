#include "model/generation/ExternalCompiler.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include "env/Format.h"
#include "env/WindowsPath.h"
#include "model/generation/GenerationMessages.h"

extern char** environ;

namespace localizer {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr size_t kChunkSize = 32001;
constexpr milliseconds kExitWait{120000};
// How long one look at the pipe waits before the process and the time limit are checked again.
constexpr milliseconds kPollSlice{20};

// The compiler's standard output and standard error. Only the read end stays in this process
// once the compiler runs, so the pipe reports its end when the compiler's side closes.
class OutputPipe {
public:
    OutputPipe() {
        if (::pipe2(fds_, O_CLOEXEC) != 0) throw ECompilerError(Format(SCompileError, {std::to_string(errno)}));
    }
    ~OutputPipe() {
        Close(fds_[0]);
        Close(fds_[1]);
    }
    OutputPipe(const OutputPipe&) = delete;
    OutputPipe& operator=(const OutputPipe&) = delete;

    int ReadEnd() const { return fds_[0]; }
    int WriteEnd() const { return fds_[1]; }
    void CloseWriteEnd() { Close(fds_[1]); }

private:
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    int fds_[2] = {-1, -1};
};

class SpawnSettings {
public:
    explicit SpawnSettings(int outputFd) {
        ::posix_spawn_file_actions_init(&actions_);
        ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_adddup2(&actions_, outputFd, STDOUT_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions_, outputFd, STDERR_FILENO);
        ::posix_spawnattr_init(&attributes_);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETPGROUP);
        ::posix_spawnattr_setpgroup(&attributes_, 0);
    }
    ~SpawnSettings() {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    const posix_spawn_file_actions_t* Actions() const { return &actions_; }
    const posix_spawnattr_t* Attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// The compiler process, leader of its own process group. Until it has been waited for, the
// destructor kills the group and reaps the process, so no path leaves it running.
class ChildProcess {
public:
    ChildProcess(std::vector<std::string> arguments, const std::string& commandLine, int outputFd) {
        const std::string program = arguments.empty() ? std::string() : ResolvePath(arguments[0]);
        if (!arguments.empty()) arguments[0] = program;
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const SpawnSettings settings(outputFd);
        if (const int error = ::posix_spawn(&pid_, program.c_str(), settings.Actions(), settings.Attributes(),
                                            argv.data(), environ))
            throw ECompilerError(Format(SErrorCreatingProcess, {commandLine, error}));
    }
    ~ChildProcess() {
        if (!reaped_) Stop();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Whether the process has ended; it is not reaped yet (unless the system already did).
    bool HasEnded() const {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return errno == ECHILD;
        return info.si_pid != 0;
    }
    // Reaps the process once it has ended; stops it when it is still running after the limit.
    void WaitForEnd(milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        while (!TryReap()) {
            if (Clock::now() >= deadline) return Stop();
            std::this_thread::sleep_for(kPollSlice);
        }
    }
    void Stop() {
        ::kill(-pid_, SIGKILL);
        while (!reaped_) {
            if (::waitpid(pid_, nullptr, 0) == pid_ || errno != EINTR) reaped_ = true;
        }
    }

private:
    bool TryReap() {
        const pid_t result = ::waitpid(pid_, nullptr, WNOHANG);
        if (result == pid_ || (result < 0 && errno != EINTR)) reaped_ = true;
        return reaped_;
    }

    pid_t pid_ = -1;
    bool reaped_ = false;
};

milliseconds Remaining(milliseconds limit, Clock::duration elapsed) {
    return std::chrono::ceil<milliseconds>(limit - elapsed);
}

// Reads the pipe until the process has ended and nothing waits in it; the time limit counts
// from the start of the process.
void PassOutput(int pipe, ChildProcess& child, milliseconds timeLimit,
                const std::function<void(const std::string&)>& onOutput) {
    const auto start = Clock::now();
    std::string buffer(kChunkSize, '\0');
    bool pipeOpen = true;
    for (;;) {
        const auto elapsed = Clock::now() - start;
        if (elapsed > timeLimit) {
            child.Stop();
            throw ECompilerError(Format(SCompileError, {STimeOut}));
        }
        const bool ended = child.HasEnded();
        const milliseconds wait = ended ? milliseconds(0) : std::min(kPollSlice, Remaining(timeLimit, elapsed));
        if (!pipeOpen) {
            if (ended) return;
            std::this_thread::sleep_for(wait);
            continue;
        }
        pollfd look{pipe, POLLIN, 0};
        const int ready = ::poll(&look, 1, static_cast<int>(wait.count()));
        if (ready < 0 && errno != EINTR) throw ECompilerError(Format(SErrorReadingPipe, {errno}));
        if (ready == 0 && ended) return;
        if (ready <= 0) continue;
        const ssize_t got = ::read(pipe, buffer.data(), buffer.size());
        if (got < 0 && errno != EINTR && errno != EAGAIN) throw ECompilerError(Format(SErrorReadingPipe, {errno}));
        if (got == 0) pipeOpen = false;
        if (got > 0) onOutput(buffer.substr(0, static_cast<size_t>(got)));
    }
}

}  // namespace

void RunExternalCompiler(std::vector<std::string> arguments, const std::string& commandLine, milliseconds timeLimit,
                         const std::function<void(const std::string& chunk)>& onOutput) {
    OutputPipe pipe;
    ChildProcess child(std::move(arguments), commandLine, pipe.WriteEnd());
    pipe.CloseWriteEnd();
    PassOutput(pipe.ReadEnd(), child, timeLimit, onOutput);
    child.WaitForEnd(kExitWait);
}

}  // namespace localizer

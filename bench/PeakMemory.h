#pragma once
// The memory a piece of work needs, measured in a forked child: the child returns the freed heap to
// the system (malloc_trim), reads its VmRSS, runs the work, and the work samples VmHWM (peak resident
// set) and VmRSS from /proc/self/status while its data is still alive. The result is the growth over
// the RSS before the work.
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "ProcessStatus.h"

namespace localizer::bench {

// What the work sees of the measurement: Take() reads the peak and the current RSS.
struct MemorySample {
    long beforeKB = -1, peakKB = -1, currentKB = -1;
    void Take() {
        peakKB = StatusKilobytes("VmHWM");
        currentKB = StatusKilobytes("VmRSS");
    }
};

struct MemoryUse {
    double peakMB = -1, retainedMB = -1;
};

// The work returns false when it failed; the result is then negative.
inline MemoryUse MeasureInChild(const std::function<bool(MemorySample&)>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ::malloc_trim(0);  // freed heap pages of the parent do not count as in use
        MemorySample sample;
        sample.beforeKB = StatusKilobytes("VmRSS");
        if (!work(sample)) sample.peakKB = -1;
        const bool written = ::write(fds[1], &sample, sizeof sample) == static_cast<ssize_t>(sizeof sample);
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    MemorySample sample;
    const bool read = child > 0 && ::read(fds[0], &sample, sizeof sample) == static_cast<ssize_t>(sizeof sample);
    ::close(fds[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    if (!read || sample.peakKB < 0) return {};
    return {(sample.peakKB - sample.beforeKB) / 1024.0, (sample.currentKB - sample.beforeKB) / 1024.0};
}

}  // namespace localizer::bench

#pragma once
// The times of a manual-time benchmark's iterations: elapsed (also the iteration's manual time)
// and the processor time of the thread, which leaves out waits for other programs on a busy machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace localizer::bench {

inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct IterationTimes {
    std::vector<double> elapsed, processor;  // seconds

    template <typename Call>
    void Time(benchmark::State& state, Call call) {
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = ThreadSeconds();
        call();
        const double cpu = ThreadSeconds() - startCpu;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        elapsed.push_back(seconds);
        processor.push_back(cpu);
    }
    // The time at a fraction of the sorted times (0.5: the median).
    static double At(std::vector<double>& times, double fraction) {
        std::sort(times.begin(), times.end());
        return times[std::min(times.size() - 1, static_cast<size_t>(static_cast<double>(times.size()) * fraction))];
    }
};

}  // namespace localizer::bench

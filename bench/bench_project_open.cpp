// Opening a project (TProjectData::Open on its .dpr) of 100, 1,000 and 5,000 forms with 20,000
// resource strings, generated once per size into a temporary directory (bench/GeneratedProject.h).
//
// Time: per open, as Google Benchmark measures it. Memory: once per size, before the timed opens,
// a forked child returns the freed heap to the system (malloc_trim) and reports its VmRSS before
// the open, its VmHWM (peak resident set) after it and its VmRSS while the project is still open,
// from /proc/self/status. The counters peak_MB and retained_MB are the growth over the RSS before
// the open.
//
// Run: make bench && build-bench/bench/bench_project_open
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "GeneratedProject.h"
#include "ProcessStatus.h"
#include "QuietBenchmarkMain.h"
#include "env/Exception.h"
#include "model/TProjectData.h"
#include "support/TestEnvironment.h"

namespace localizer {
namespace {

using bench::GeneratedProject;
using bench::kResourceStrings;
using bench::StatusKilobytes;

// Settings reads and the shared database stay in a private directory.
testing::ScopedRegistry registry;

const GeneratedProject& Project(int forms) {
    static std::map<int, std::unique_ptr<GeneratedProject>> projects;
    auto& project = projects[forms];
    if (!project) project = std::make_unique<GeneratedProject>(forms);
    return *project;
}

// The project is complete: every form and every resource string.
bool Complete(TProjectData& project, int forms) {
    return project.Modules().size() == static_cast<size_t>(forms) &&
           project.ResourceStrings.Count() == static_cast<size_t>(kResourceStrings) && project.VersionInfo.Valid;
}

struct MemoryUse {
    double peakMB = -1, retainedMB = -1;
};

// Opens the project once in a child process; growth of the peak and current RSS over the RSS
// before the open.
MemoryUse MeasureMemory(const std::string& dpr, int forms) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ::malloc_trim(0);  // freed heap pages of the parent do not count as in use
        long result[3] = {StatusKilobytes("VmRSS"), -1, -1};
        {
            TProjectData project;
            try {
                project.Open(dpr, false);
            } catch (const Exception&) {
            }
            if (Complete(project, forms)) {
                result[1] = StatusKilobytes("VmHWM");
                result[2] = StatusKilobytes("VmRSS");
            }
        }
        const bool written = ::write(fds[1], result, sizeof result) == static_cast<ssize_t>(sizeof result);
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    long result[3] = {-1, -1, -1};
    const bool read = child > 0 && ::read(fds[0], result, sizeof result) == static_cast<ssize_t>(sizeof result);
    ::close(fds[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    if (!read || result[1] < 0) return {};
    return {(result[1] - result[0]) / 1024.0, (result[2] - result[0]) / 1024.0};
}

void BM_ProjectOpen(benchmark::State& state) {
    const int forms = static_cast<int>(state.range(0));
    const GeneratedProject& generated = Project(forms);
    const MemoryUse memory = MeasureMemory(generated.dpr, forms);
    if (memory.peakMB < 0) {
        state.SkipWithError("the memory measurement failed");
        return;
    }
    for (auto _ : state) {
        TProjectData project;
        project.Open(generated.dpr, false);
        if (!Complete(project, forms)) {
            state.SkipWithError("the project did not open completely");
            return;
        }
    }
    state.counters["forms/s"] = benchmark::Counter(static_cast<double>(forms) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = memory.peakMB;
    state.counters["retained_MB"] = memory.retainedMB;
}
BENCHMARK(BM_ProjectOpen)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace localizer

LOCALIZER_QUIET_BENCHMARK_MAIN()

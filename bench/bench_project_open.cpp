// Opening a project (TProjectData::Open on its .dpr) of 100, 1,000 and 5,000 forms with 20,000
// resource strings, generated once per size into a temporary directory (bench/GeneratedProject.h).
//
// Time: per open, as Google Benchmark measures it. Memory: once per size, before the timed opens,
// one open in a forked child (bench/PeakMemory.h): peak_MB and retained_MB are the growth of the
// peak RSS and of the RSS with the project still open over the RSS before the open.
//
// Run: make bench && build-bench/bench/bench_project_open
#include <benchmark/benchmark.h>

#include <string>

#include "GeneratedProject.h"
#include "PeakMemory.h"
#include "QuietBenchmarkMain.h"
#include "env/Exception.h"
#include "model/project/TProjectData.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

using bench::GeneratedProject;
using bench::Complete;

// Settings reads and the shared database stay in a private directory.
testing::ScopedRegistry registry;

const GeneratedProject& Project(int forms) { return bench::OncePerSize<GeneratedProject>(forms); }

// Opens the project once in a child process.
bench::MemoryUse MeasureMemory(const std::string& dpr, int forms) {
    return bench::MeasureInChild([&](bench::MemorySample& sample) {
        TProjectData project;
        try {
            project.Open(dpr, false);
        } catch (const Exception&) {
        }
        if (!Complete(project, forms)) return false;
        sample.Take();
        return true;
    });
}

void BM_ProjectOpen(benchmark::State& state) {
    const int forms = static_cast<int>(state.range(0));
    const GeneratedProject& generated = Project(forms);
    const bench::MemoryUse memory = MeasureMemory(generated.dpr, forms);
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

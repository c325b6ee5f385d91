// The check program on the generated project of 1,000 forms with 20,000 resource strings
// (bench/GeneratedProject.h) and its German translations (bench/GeneratedTranslations.h):
// `localizer-check Big.dpr -LDEU` (open, load the language, run every check and compare the forms
// with the German library that `-G -C` built), the same with a JUnit document, the same without
// the truncation check (`--no-truncation`: no layout, no text measurement), and as the peer in
// the same run `localizer-cli Big.dpr -LDEU -G`, the generation a build runs before shipping, and
// `localizer-cli Big.dpr -LDEU` (open and load alone), the part both programs share.
//
// Each program run is a child process (bench/ChildProcess.h); the registry roots and XDG_DATA_HOME
// point at a private directory. Time: wall time from a steady clock (manual time), five single runs
// reported as mean, median and deviation; the child's processor time (user and system) as cpu_ms.
// Memory: peak resident set of the child (peak_MB). Before the timed runs, the project is
// generated, its translation files written through the model, and `localizer-cli -G -C` run once
// untimed to build the library the check compares with.
//
// In-process, on the same project opened once with its German translations: RunChecks with the
// truncation check and without it (processor time of the calling thread), the figures that load
// on the machine disturbs least.
//
// Run: make bench && build-bench/bench/bench_check
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "check/RunChecks.h"
#include "model/project/TProjectData.h"
#include "model/translations/TLanguageSession.h"
#include "GeneratedProject.h"
#include "GeneratedTranslations.h"
#include "QuietBenchmarkMain.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

constexpr LangID kGerman = 0x0407;
constexpr int kForms = 1000;
constexpr int kRuns = 5;  // single runs; the median is the figure

// Settings reads and the shared database of the children stay in a private directory.
testing::ScopedRegistry registry;

class CheckedProject {
public:
    explicit CheckedProject(int forms) : generated_(forms) {
        bench::WriteTranslationFiles(generated_.dpr, kGerman, "DEU ");
        prepared_ = Run(LOCALIZER_CLI, {"-G", "-C"}).exitStatus == 0 &&
                    std::filesystem::exists(generated_.dir.File("DEU/Big.DEU"));
    }

    bool Prepared() const { return prepared_; }
    const std::string& ProjectFile() const { return generated_.dpr; }
    bench::ChildRun Run(const char* program, const std::vector<std::string>& options) const {
        std::vector<std::string> arguments = {program, generated_.dpr, "-LDEU"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return bench::RunChild(arguments, Log());
    }
    std::string Log() const { return generated_.dir.File("run.log"); }

private:
    bench::GeneratedProject generated_;
    bool prepared_ = false;
};

// The numbers of the check's summary line "<m> modules checked: <e> errors, <w> warnings".
void CountFindings(benchmark::State& state, const std::string& log) {
    const std::string text = testing::ReadFile(log);
    const size_t at = text.rfind(" modules checked: ");
    if (at == std::string::npos) return;
    const size_t lineStart = text.rfind('\n', at) + 1;
    unsigned modules = 0, errors = 0, warnings = 0;
    if (std::sscanf(text.c_str() + lineStart, "%u modules checked: %u errors, %u warnings", &modules, &errors,
                    &warnings) == 3) {
        state.counters["modules"] = modules;
        state.counters["errors"] = errors;
        state.counters["warnings"] = warnings;
    }
}

// Exit status 0 or 1 is a finished run: 1 only says that the check found errors.
void RunProgram(benchmark::State& state, const char* program, const std::vector<std::string>& options) {
    const CheckedProject& project = bench::OncePerSize<CheckedProject>(kForms);
    if (!project.Prepared()) {
        state.SkipWithError(("the untimed -G -C run failed; see " + project.Log()).c_str());
        return;
    }
    double peakMB = 0, cpuSeconds = 0;
    for (auto _ : state) {
        const bench::ChildRun run = project.Run(program, options);
        if (run.exitStatus != 0 && run.exitStatus != 1) {
            state.SkipWithError((std::string(program) + " failed; see " + project.Log()).c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        peakMB = std::max(peakMB, run.peakMB);
        cpuSeconds += run.cpuSeconds;
    }
    state.counters["peak_MB"] = peakMB;
    state.counters["cpu_ms"] = benchmark::Counter(cpuSeconds * 1000, benchmark::Counter::kAvgIterations);
    if (program == std::string(LOCALIZER_CHECK)) CountFindings(state, project.Log());
}

void BM_CheckText(benchmark::State& state) { RunProgram(state, LOCALIZER_CHECK, {}); }
void BM_CheckJUnit(benchmark::State& state) { RunProgram(state, LOCALIZER_CHECK, {"--format", "junit"}); }
void BM_CheckNoTruncation(benchmark::State& state) { RunProgram(state, LOCALIZER_CHECK, {"--no-truncation"}); }
void BM_PeerCliGenerate(benchmark::State& state) { RunProgram(state, LOCALIZER_CLI, {"-G"}); }
// What the check shares with the generator: opening the project and loading the language.
void BM_CliOpenAndLoad(benchmark::State& state) { RunProgram(state, LOCALIZER_CLI, {}); }

// RunChecks in this process; the argument turns the truncation check on.
void BM_RunChecksInProcess(benchmark::State& state) {
    const CheckedProject& checked = bench::OncePerSize<CheckedProject>(kForms);
    if (!checked.Prepared()) {
        state.SkipWithError(("the untimed -G -C run failed; see " + checked.Log()).c_str());
        return;
    }
    TProjectData project;
    project.Open(checked.ProjectFile(), true);
    TLanguageSession session(project);
    session.Open(kGerman, TLanguageAccess::laRead, TModuleLoading::mlAll);
    TCheckOptions options;
    options.Language = kGerman;
    options.Truncation = state.range(0) != 0;
    size_t findings = 0;
    for (auto _ : state) findings = RunChecks(project, options).Findings().size();
    state.counters["findings"] = static_cast<double>(findings);
}

void Runs(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(1)->Repetitions(kRuns)->ReportAggregatesOnly(true);
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_CheckText)->Apply(Runs);
BENCHMARK(BM_CheckJUnit)->Apply(Runs);
BENCHMARK(BM_CheckNoTruncation)->Apply(Runs);
BENCHMARK(BM_PeerCliGenerate)->Apply(Runs);
BENCHMARK(BM_CliOpenAndLoad)->Apply(Runs);
BENCHMARK(BM_RunChecksInProcess)->Arg(0)->Arg(1)->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace localizer

LOCALIZER_QUIET_BENCHMARK_MAIN()

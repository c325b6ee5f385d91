// The console generator on generated projects of 100, 1,000 and 5,000 forms with 20,000 resource
// strings (bench/GeneratedProject.h) and translation files for German and French
// (bench/GeneratedTranslations.h): `localizer-cli Big.dpr -LDEU` with no option (open and load the
// language), with -G (and generate) and with -G -C (and build the library with the internal
// compiler). The build step alone: the internal compiler in this process on the library source that
// -G wrote. The peer links the same resources with binutils (bench/BinutilsPeer.h).
//
// Each program run is a child process (bench/ChildProcess.h); the registry roots and XDG_DATA_HOME
// point at a private directory. Time: wall time from a steady clock (manual time), five single runs
// reported as mean, median and deviation. Memory: peak resident set of the child from wait4 (peak_MB;
// the peer's is the larger of windres and ld). Before the timed runs, each project is generated, its
// translation files written through the model, and `-G -C` run once untimed (it creates the
// translation memory and the language directory).
//
// Run: make bench && build-bench/bench/bench_generate_build
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BinutilsPeer.h"
#include "ChildProcess.h"
#include "CountResources.h"
#include "GeneratedProject.h"
#include "GeneratedTranslations.h"
#include "QuietBenchmarkMain.h"
#include "restools/CompileLibrary.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

constexpr LangID kGerman = 0x0407;
constexpr LangID kFrench = 0x040C;
constexpr int kRuns = 5;  // single runs; the median is the figure

// Settings reads and the shared database of the children stay in a private directory.
testing::ScopedRegistry registry;

class TranslatedProject {
public:
    explicit TranslatedProject(int forms) : generated_(forms) {
        bench::WriteTranslationFiles(generated_.dpr, kGerman, "DEU ");
        bench::WriteTranslationFiles(generated_.dpr, kFrench, "FRA ");
        prepared_ = Run({"-G", "-C"}).exitStatus == 0 && std::filesystem::exists(Library());
    }

    bool Prepared() const { return prepared_; }
    bench::ChildRun Run(const std::vector<std::string>& options) const {
        std::vector<std::string> arguments = {LOCALIZER_CLI, generated_.dpr, "-LDEU"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return bench::RunChild(arguments, Log());
    }
    std::string Log() const { return generated_.dir.File("cli.log"); }
    std::string Library() const { return generated_.dir.File("DEU/Big.DEU"); }
    std::string LibrarySource() const { return generated_.dir.File("DEU/Big.dpr"); }
    const testing::TempDir& Dir() const { return generated_.dir; }

private:
    bench::GeneratedProject generated_;
    bool prepared_ = false;
};

const TranslatedProject& Project(int forms) { return bench::OncePerSize<TranslatedProject>(forms); }

// The project of the benchmark's size; null (and the benchmark skipped) when it is not prepared.
const TranslatedProject* PreparedProject(benchmark::State& state) {
    const TranslatedProject& project = Project(static_cast<int>(state.range(0)));
    if (project.Prepared()) return &project;
    state.SkipWithError(("the untimed -G -C run failed; see " + project.Log()).c_str());
    return nullptr;
}

void RunCli(benchmark::State& state, const std::vector<std::string>& options) {
    const TranslatedProject* prepared = PreparedProject(state);
    if (!prepared) return;
    const TranslatedProject& project = *prepared;
    double peakMB = 0;
    for (auto _ : state) {
        const bench::ChildRun run = project.Run(options);
        if (run.exitStatus != 0) {
            state.SkipWithError(("localizer-cli failed; see " + project.Log()).c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        peakMB = std::max(peakMB, run.peakMB);
    }
    state.counters["peak_MB"] = peakMB;
    state.counters["resources"] = bench::CountResources(project.Library());
}

void BM_CliOpenAndLoad(benchmark::State& state) { RunCli(state, {}); }
void BM_CliGenerate(benchmark::State& state) { RunCli(state, {"-G"}); }
void BM_CliGenerateAndBuild(benchmark::State& state) { RunCli(state, {"-G", "-C"}); }

// The build step alone: the internal compiler on the library source that -G wrote, in this process.
void BM_InternalCompiler(benchmark::State& state) {
    const TranslatedProject* prepared = PreparedProject(state);
    if (!prepared) return;
    const TranslatedProject& project = *prepared;
    const std::string out = project.Dir().File("internal");
    std::filesystem::create_directories(out);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        try {
            CompileLibrary(project.LibrarySource(), out, nullptr);
        } catch (const ECompilerError& error) {
            state.SkipWithError(("CompileLibrary failed (is QX00LTPL.DLL beside the program?): " + error.Message()).c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["resources"] = bench::CountResources(out + "/Big.DEU");
}

void BM_PeerWindresAndLd(benchmark::State& state) {
    if (!bench::BinutilsInstalled()) {
        state.SkipWithError("binutils-mingw-w64-i686 is not installed");
        return;
    }
    const TranslatedProject* prepared = PreparedProject(state);
    if (!prepared) return;
    const TranslatedProject& project = *prepared;
    const std::string res = project.Dir().File("peer.res");
    const std::string library = project.Dir().File("peer.dll");
    const std::string log = project.Dir().File("peer.log");
    testing::WriteFile(res, bench::CombinedResources(project.LibrarySource()));
    double peakMB = 0, windres = 0, ld = 0;
    for (auto _ : state) {
        const bench::PeerRun run = bench::RunWindresAndLd(res, project.Dir().File("peer.o"), library, log);
        if (!run.Succeeded()) {
            state.SkipWithError(("windres or ld failed: " + testing::ReadFile(log)).c_str());
            return;
        }
        state.SetIterationTime(run.Seconds());
        peakMB = std::max({peakMB, run.windres.peakMB, run.ld.peakMB});
        windres += run.windres.seconds;
        ld += run.ld.seconds;
    }
    state.counters["peak_MB"] = peakMB;
    state.counters["windres_ms"] = benchmark::Counter(windres * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ld_ms"] = benchmark::Counter(ld * 1000, benchmark::Counter::kAvgIterations);
    state.counters["resources"] = bench::CountResources(library);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100)->Arg(1000)->Arg(5000)->Iterations(1)->Repetitions(kRuns)->ReportAggregatesOnly(true);
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_CliOpenAndLoad)->Apply(Sizes);
BENCHMARK(BM_CliGenerate)->Apply(Sizes);
BENCHMARK(BM_CliGenerateAndBuild)->Apply(Sizes);
BENCHMARK(BM_InternalCompiler)->Apply(Sizes);
BENCHMARK(BM_PeerWindresAndLd)->Apply(Sizes);

}  // namespace
}  // namespace localizer

LOCALIZER_QUIET_BENCHMARK_MAIN()

// The main window (TfrmTranslationPack, shown on the offscreen platform) on generated projects of
// 1,000 and 5,000 forms with 20,000 resource strings (bench/GeneratedProject.h) and German
// translation files (bench/GeneratedTranslations.h): opening the project, switching to German,
// selecting one form after another on the forms page, and sorting the resource-string grid by each
// of its six columns through the grid's header click. Beside them, the engine alone in the same run:
// TProjectData::Open and a language session's Open on the same project (every module read, and
// modules read when needed), with the translation memory attached as the window attaches it.
//
// Time: wall time from a steady clock per interaction (manual time), the call and the events it
// leaves, repaints included, as the user waits for them; max_ms is the slowest single interaction.
// Untimed between the interactions: closing the project before each open (close_ms), switching back
// to internationalization after each switch (leave_ms), sorting by the next column before each sort.
// Memory: once per size, before the benchmark's application object exists, a forked child
// (bench/PeakMemory.h) creates its own application object and window, opens the project, switches
// to German, selects 20 forms and sorts by each column; another opens the project with the engine
// alone. peak_MB and retained_MB are the growth of the peak RSS and of the RSS with the work still
// alive; no_project_peak_MB is the window's with no project.
//
// Run: make bench && build-bench/bench/bench_main_window
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "GeneratedProject.h"
#include "GeneratedTranslations.h"
#include "PeakMemory.h"
#include "QuietBenchmarkMain.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/ScriptedQuestions.h"
#include "model/translations/TLanguageSession.h"
#include "ui/shared/TDataModules.h"
#include "ui/grids/TZRStringGrid.h"
#include "ui/mainwindow/TfrmTranslationPack.h"

namespace localizer {
namespace {

constexpr LangID kGerman = 0x0407;
constexpr int kResourceStringColumns = 6;
constexpr int kSelectedModules = 200;
constexpr int kSizes[] = {1000, 5000};

// Settings reads and the databases stay in a private directory.
testing::ScopedRegistry registry;
// Answers any question without a modal loop; a question asked fails the benchmark.
ScriptedQuestions questions;

struct TranslatedProject {
    explicit TranslatedProject(int forms) : generated(forms) {
        bench::WriteTranslationFiles(generated.dpr, kGerman, "DEU ");
    }
    bench::GeneratedProject generated;
};

const TranslatedProject& Project(int forms) { return bench::OncePerSize<TranslatedProject>(forms); }

// A data-module set on its own database directory.
std::unique_ptr<TDataModules> DataModules(const std::string& name) {
    const std::string directory = registry.Dir().File(name);
    std::filesystem::create_directories(directory);
    return std::make_unique<TDataModules>(directory);
}

// The window on one project size, shown, with the periodic check for changes outside stopped so that
// it never runs inside a measurement.
class WindowSession {
public:
    WindowSession(int forms, const std::string& database)
        : forms_(forms), data_(DataModules(database)), window_(std::make_unique<TfrmTranslationPack>(*data_)) {
        window_->findChild<QTimer*>("ctlCheckTimer")->stop();
        window_->show();
        QApplication::processEvents();
    }

    TfrmTranslationPack& Window() { return *window_; }
    bool Open() {
        window_->OpenProject(Project(forms_).generated.dpr);
        return bench::Complete(window_->Project(), forms_);
    }
    // The path of the module a number names, the numbers spread over the project.
    const std::string& SpreadModule(int number) {
        const auto& modules = window_->Project().Modules();
        return modules[static_cast<size_t>(number) * 7919 % modules.size()].Path;
    }
    TZRStringGrid& ResourceStrings() { return window_->ResourceStringGrid(); }
    void ClickResourceStringHeader(int column) { emit window_->ResourceStringGrid().HeaderClicked(column); }

private:
    int forms_;
    std::unique_ptr<TDataModules> data_;
    std::unique_ptr<TfrmTranslationPack> window_;
};

// The windows live until the benchmarks end, before the application object goes.
std::map<int, std::unique_ptr<WindowSession>> sessions;

// The window of the benchmark's size with the project open; null (and the benchmark skipped) when
// it did not open completely.
WindowSession* OpenSession(benchmark::State& state) {
    const int forms = static_cast<int>(state.range(0));
    auto& session = sessions[forms];
    if (!session) {
        session = std::make_unique<WindowSession>(forms, "db-" + std::to_string(forms));
        if (!session->Open()) session.reset();
    }
    if (!session) state.SkipWithError("the project did not open completely");
    return session.get();
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs a step and the events it leaves; its wall time in seconds.
template <class Step>
double RunWithEvents(Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    QApplication::processEvents();
    return SecondsSince(start);
}

// The timed interactions of one benchmark: each iteration's time and the slowest.
class InteractionTimer {
public:
    explicit InteractionTimer(benchmark::State& state) : state_(state) {}
    ~InteractionTimer() {
        state_.counters["max_ms"] = slowest_ * 1000;
        for (const auto& [counter, seconds] : untimed_)
            state_.counters[counter] = benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
        if (!questions.Messages.empty()) state_.SkipWithError("the window asked a question");
    }

    template <class Interaction>
    void Time(Interaction&& interaction) {
        const double seconds = RunWithEvents(interaction);
        state_.SetIterationTime(seconds);
        slowest_ = std::max(slowest_, seconds);
    }
    // A step between the interactions, outside the measurement; its mean goes to the named counter.
    template <class Step>
    void Untimed(const char* counter, Step&& step) {
        state_.PauseTiming();
        untimed_[counter] += RunWithEvents(step);
        state_.ResumeTiming();
    }

private:
    benchmark::State& state_;
    double slowest_ = 0;
    std::map<std::string, double> untimed_;
};

// The window's session once in a child process with its own application object: open the
// project, switch to German, select 20 forms, sort by each column. No project when forms is 0.
bench::MemoryUse MeasureWindowMemory(int forms) {
    return bench::MeasureInChild([forms](bench::MemorySample& sample) {
        int argc = 1;
        char name[] = "bench_main_window";
        char* argv[] = {name, nullptr};
        QApplication application(argc, argv);
        WindowSession session(forms, "db-child");
        if (forms > 0) {
            if (!session.Open()) return false;
            session.Window().SwitchLanguage(kGerman);
            session.Window().ShowPage(TMainPage::Forms);
            for (int module = 0; module < 20; ++module) session.Window().SelectModule(session.SpreadModule(module));
            session.Window().ShowPage(TMainPage::ResourceStrings);
            for (int column = 0; column < kResourceStringColumns; ++column) session.ClickResourceStringHeader(column);
        }
        QApplication::processEvents();
        sample.Take();
        return true;
    });
}

// The engine's open alone in a child process.
bench::MemoryUse MeasureEngineMemory(int forms) {
    return bench::MeasureInChild([forms](bench::MemorySample& sample) {
        const auto data = DataModules("db-child");
        TProjectData project;
        project.TranslationMemory = &data->TranslationHistory;
        project.Open(Project(forms).generated.dpr, false);
        if (!bench::Complete(project, forms)) return false;
        sample.Take();
        return true;
    });
}

struct SessionMemory {
    bench::MemoryUse engine, window;
};
// By size; 0 is the window with no project.
std::map<int, SessionMemory> sessionMemory;
bool memoryMeasured = false;

// Generates the projects and measures their memory in forked children before the benchmark's own
// application object exists: the threads Qt paints with do not survive a fork.
void MeasureMemory() {
    sessionMemory[0].window = MeasureWindowMemory(0);
    for (const int forms : kSizes) {
        Project(forms);
        sessionMemory[forms] = {MeasureEngineMemory(forms), MeasureWindowMemory(forms)};
    }
    memoryMeasured = true;
}

void ReportMemory(benchmark::State& state, const bench::MemoryUse& use) {
    if (!memoryMeasured) return;
    if (use.peakMB < 0) return state.SkipWithError("the memory measurement failed");
    state.counters["peak_MB"] = use.peakMB;
    state.counters["retained_MB"] = use.retainedMB;
}

void BM_EngineOpen(benchmark::State& state) {
    const int forms = static_cast<int>(state.range(0));
    const std::string& dpr = Project(forms).generated.dpr;
    const auto data = DataModules("db-engine");
    InteractionTimer timer(state);
    for (auto _ : state) {
        auto project = std::make_unique<TProjectData>();
        project->TranslationMemory = &data->TranslationHistory;
        timer.Time([&] { project->Open(dpr, false); });
        if (!bench::Complete(*project, forms)) return state.SkipWithError("the project did not open completely");
        timer.Untimed("close_ms", [&] { project.reset(); });
    }
    ReportMemory(state, sessionMemory[forms].engine);
}

// Opening German in a language session: every module's translations read first, as the console
// programs open it (LoadLanguage), or only when a module is needed, as the window opens it.
void EngineOpenLanguage(benchmark::State& state, TModuleLoading loading) {
    const int forms = static_cast<int>(state.range(0));
    const auto data = DataModules("db-engine");
    TProjectData project;
    project.TranslationMemory = &data->TranslationHistory;
    project.Open(Project(forms).generated.dpr, false);
    TLanguageSession language(project);
    InteractionTimer timer(state);
    for (auto _ : state) {
        timer.Time([&] { language.Open(kGerman, TLanguageAccess::laRead, loading); });
        timer.Untimed("leave_ms", [&] { language.Close(); });
    }
}
void BM_EngineLoadLanguage(benchmark::State& state) { EngineOpenLanguage(state, TModuleLoading::mlAll); }
void BM_EngineOpenLanguage(benchmark::State& state) { EngineOpenLanguage(state, TModuleLoading::mlLazy); }

void BM_OpenProject(benchmark::State& state) {
    WindowSession* session = OpenSession(state);
    if (!session) return;
    InteractionTimer timer(state);
    for (auto _ : state) {
        timer.Untimed("close_ms", [&] { session->Window().CloseProject(); });
        bool complete = false;
        timer.Time([&] { complete = session->Open(); });
        if (!complete) return state.SkipWithError("the project did not open completely");
    }
    ReportMemory(state, sessionMemory[static_cast<int>(state.range(0))].window);
    if (memoryMeasured) state.counters["no_project_peak_MB"] = sessionMemory[0].window.peakMB;
}

void BM_SwitchLanguage(benchmark::State& state) {
    WindowSession* session = OpenSession(state);
    if (!session) return;
    InteractionTimer timer(state);
    for (auto _ : state) {
        timer.Time([&] { session->Window().SwitchLanguage(kGerman); });
        timer.Untimed("leave_ms", [&] { session->Window().SwitchLanguage(-1); });
    }
}

void BM_SelectModule(benchmark::State& state) {
    WindowSession* session = OpenSession(state);
    if (!session) return;
    TfrmTranslationPack& window = session->Window();
    window.SwitchLanguage(kGerman);
    window.ShowPage(TMainPage::Forms);
    InteractionTimer timer(state);
    int number = 0;
    for (auto _ : state) timer.Time([&] { window.SelectModule(session->SpreadModule(number++)); });
    state.counters["rows"] = static_cast<double>(window.FormsGrid().RowCount());
}

void BM_SortResourceStrings(benchmark::State& state) {
    WindowSession* session = OpenSession(state);
    if (!session) return;
    const int column = static_cast<int>(state.range(1));
    session->Window().SwitchLanguage(kGerman);
    session->Window().ShowPage(TMainPage::ResourceStrings);
    InteractionTimer timer(state);
    for (auto _ : state) {
        timer.Untimed("unsorted_ms",
                      [&] { session->ResourceStrings().SortByColumn((column + 1) % kResourceStringColumns); });
        timer.Time([&] { session->ClickResourceStringHeader(column); });
    }
    if (session->ResourceStrings().SortColumn() != column) state.SkipWithError("the grid was not sorted");
    state.counters["rows"] = static_cast<double>(session->ResourceStrings().RowCount());
}

template <int kIterations>
void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("forms")->Iterations(kIterations);
    for (const int forms : kSizes) benchmark->Arg(forms);
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_EngineOpen)->Apply(Sizes<3>);
BENCHMARK(BM_EngineLoadLanguage)->Apply(Sizes<3>);
BENCHMARK(BM_EngineOpenLanguage)->Apply(Sizes<3>);
BENCHMARK(BM_OpenProject)->Apply(Sizes<3>);
BENCHMARK(BM_SwitchLanguage)->Apply(Sizes<3>);
BENCHMARK(BM_SelectModule)->Apply(Sizes<kSelectedModules>);
BENCHMARK(BM_SortResourceStrings)
    ->ArgNames({"forms", "column"})
    ->ArgsProduct({{std::begin(kSizes), std::end(kSizes)}, benchmark::CreateDenseRange(0, kResourceStringColumns - 1, 1)})
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace localizer

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // BENCH_NO_MEMORY=1 leaves out the memory children, which generate every size up front.
    if (!qEnvironmentVariableIsSet("BENCH_NO_MEMORY")) localizer::MeasureMemory();
    QApplication application(argc, argv);
    const int result = localizer::bench::RunQuietBenchmarks(argc, argv);
    localizer::sessions.clear();
    return result;
}

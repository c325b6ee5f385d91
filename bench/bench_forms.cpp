// Forms: every form of the shared corpus read (text, or binary through its form text) into the
// component model and written back as a translated binary resource form, in MB/s of form files;
// our text-to-binary conversion alone; and Free Pascal's Classes.ObjectTextToResource on the same
// text forms in the same run (a peer program compiled with fpc, converting the forms held in
// memory over and over; its processor time per round, start-up and file loading excluded).
//
// Run: make bench && build-bench/bench/bench_forms
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "env/UserNotices.h"
#include "model/forms/ObjectTextToResource.h"
#include "model/forms/TModuleHelper.h"
#include "model/generation/WriteTranslatedForm.h"
#include "tests/support/FpcPeer.h"

namespace fs = std::filesystem;
using namespace localizer;

namespace {

struct Corpus {
    fs::path dir;                        // private copy (the .TMP files go beside the forms)
    std::vector<std::string> forms;      // every form of the copy
    std::vector<std::string> textForms;  // the text forms
    std::vector<std::string> texts;      // their contents
    int64_t bytes = 0, textBytes = 0;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const Corpus& TheCorpus() {
    static Corpus corpus = [] {
        Corpus c;
        setenv("LOCALIZER_REGISTRY", "/nonexistent/localizer-bench/user.registry", 1);
        setenv("LOCALIZER_MACHINE_REGISTRY", "/nonexistent/localizer-bench/machine.registry", 1);
        SetWarningHandler([](const std::string&) {});
        fs::path source;
        for (const char* candidate : {LOCALIZER_SOURCE_DIR "/../shared/corpus", "/work/shared/corpus"})
            if (fs::is_directory(candidate)) source = candidate;
        if (source.empty()) return c;
        c.dir = fs::temp_directory_path() / ("localizer-bench-forms-" + std::to_string(getpid()));
        fs::create_directories(c.dir);
        int n = 0;
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            std::string ext = entry.path().extension().string();
            for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (!entry.is_regular_file() || ext != ".dfm") continue;
            if (entry.path().filename() == "ExFF2SimplePlannerU1.dfm") continue;  // damaged on purpose
            const fs::path copy = c.dir / ("f" + std::to_string(n++) + ".dfm");
            fs::copy_file(entry.path(), copy);
            const std::string bytes = ReadAll(copy.string());
            c.forms.push_back(copy.string());
            c.bytes += static_cast<int64_t>(bytes.size());
            if (bytes.compare(0, 3, "\xFF\x0A\x00", 3) != 0) {
                c.textForms.push_back(copy.string());
                c.texts.push_back(bytes);
                c.textBytes += static_cast<int64_t>(bytes.size());
            }
        }
        return c;
    }();
    return corpus;
}

// The user and system time of the finished children so far, in seconds.
double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Reads every form file and writes each one back as a translated binary form (in memory: the
// bytes WriteTranslatedForm puts into the file).
void BM_FormsReadAndWrite(benchmark::State& state) {
    const Corpus& c = TheCorpus();
    if (c.forms.empty()) return state.SkipWithError("corpus not found");
    size_t written = 0;
    for (auto _ : state) {
        for (const std::string& form : c.forms) {
            TModuleHelper module(form, nullptr, true);
            written += TranslatedFormBytes(*module.Root).size();
        }
    }
    benchmark::DoNotOptimize(written);
    state.SetBytesProcessed(state.iterations() * c.bytes);
    state.counters["forms"] = static_cast<double>(c.forms.size());
}
BENCHMARK(BM_FormsReadAndWrite)->Unit(benchmark::kMillisecond);

// The same with WriteTranslatedForm to a file (temporary file and rename).
void BM_FormsReadAndWriteFiles(benchmark::State& state) {
    const Corpus& c = TheCorpus();
    if (c.forms.empty()) return state.SkipWithError("corpus not found");
    const std::string target = (c.dir / "out" / "form.dfm").string();
    fs::create_directories(c.dir / "out");
    for (auto _ : state)
        for (const std::string& form : c.forms) {
            TModuleHelper module(form, nullptr, true);
            WriteTranslatedForm(*module.Root, target);
        }
    state.SetBytesProcessed(state.iterations() * c.bytes);
}
BENCHMARK(BM_FormsReadAndWriteFiles)->Unit(benchmark::kMillisecond);

// Reading the text forms held in memory into the component model (no files).
void BM_OursReadFormText(benchmark::State& state) {
    const Corpus& c = TheCorpus();
    if (c.texts.empty()) return state.SkipWithError("corpus not found");
    for (auto _ : state)
        for (const std::string& text : c.texts) benchmark::DoNotOptimize(ReadFormText(text, nullptr));
    state.SetBytesProcessed(state.iterations() * c.textBytes);
}
BENCHMARK(BM_OursReadFormText)->Unit(benchmark::kMillisecond);

// Our text-to-resource conversion alone, on the text forms held in memory (what FPC does below).
void BM_OursObjectTextToResource(benchmark::State& state) {
    const Corpus& c = TheCorpus();
    if (c.texts.empty()) return state.SkipWithError("corpus not found");
    std::string out;
    for (auto _ : state)
        for (const std::string& text : c.texts) {
            TStringStream input(text);
            out.clear();
            ObjectTextToResource(input, out);
        }
    state.SetBytesProcessed(state.iterations() * c.textBytes);
}
BENCHMARK(BM_OursObjectTextToResource)->Unit(benchmark::kMillisecond);

// Free Pascal's ObjectTextToResource on the same text forms, timed by the peer program itself.
void BM_FpcObjectTextToResource(benchmark::State& state) {
    const Corpus& c = TheCorpus();
    if (c.texts.empty()) return state.SkipWithError("corpus not found");
    std::string why;
    const std::string program = localizer::testing::FpcPeerProgram(LOCALIZER_SOURCE_DIR, LOCALIZER_BINARY_DIR, &why);
    if (program.empty()) return state.SkipWithError(why.c_str());
    const std::string list = (c.dir / "fpc-list.txt").string();
    {
        std::ofstream out(list);
        for (const std::string& form : c.textForms) out << form << "\n" << form << ".fpc\n";
    }
    // The processor time of one round: a run of 1 + kRounds rounds minus a run of 1 round
    // (loading the program and the files is in both). The machine may be shared, so processor
    // time rather than wall time, as Google Benchmark uses for ours.
    constexpr int kRounds = 20;
    const std::string command = localizer::testing::ShellQuote(program) + " " + localizer::testing::ShellQuote(list) + " ";
    for (auto _ : state) {
        const double start = ChildrenCpuSeconds();
        localizer::testing::RunCommand(command + "1");
        const double base = ChildrenCpuSeconds();
        std::string output;
        const int status = localizer::testing::RunCommand(command + std::to_string(kRounds + 1) + " 2>&1", &output);
        const double end = ChildrenCpuSeconds();
        long long bytes = 0, ms = 0;
        if (status != 0 || std::sscanf(output.c_str(), "bytes %lld ms %lld", &bytes, &ms) != 2)
            return state.SkipWithError(("peer failed: " + output).c_str());
        state.SetIterationTime(((end - base) - (base - start)) / kRounds);
    }
    state.SetBytesProcessed(state.iterations() * c.textBytes);
}
BENCHMARK(BM_FpcObjectTextToResource)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Corpus& c = TheCorpus();
    if (!c.dir.empty()) fs::remove_all(c.dir);
    return 0;
}

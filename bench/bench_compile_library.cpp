// Links a large translation library - 500 forms of 20 KB and all 4096 string-table blocks - with
// the internal compiler, and the same resources with the binutils toolchain (windres turning the
// compiled resources into an object, ld linking a resource-only library).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BinutilsPeer.h"
#include "CountResources.h"
#include "restools/CompileLibrary.h"
#include "tests/restools/ResFileBuilder.h"
#include "tests/support/TestEnvironment.h"

namespace localizer {
namespace {

// The workload is 500 forms of 20,480 bytes each, plus 4096 blocks of 16 strings each.
constexpr int kForms = 500;
constexpr size_t kFormSize = 20 * 1024;
constexpr int kStringBlocks = 4096;

struct ResourceSet {
    testing::TempDir dir;
    std::string source;     // the library source naming the form files and the string resource file
    std::string combined;   // one .res file with the same resources, for windres
    // Total payload bytes across all form and string data, which feeds the bytes-per-second
    // figure.
    size_t bytes = 0;

    ResourceSet() {
        testing::ResFileBuilder combinedRes;
        std::string directives = "library Big;\r\n{$E DEU}\r\n";
        for (int form = 0; form < kForms; ++form) {
            const std::string name = "TFORM" + std::to_string(form);
            // The text "Caption<length>" is appended until the form reaches 20,480 bytes. For
            // example, after "TPF0" (length 4) comes "Caption4", then "Caption12", and resize then
            // trims the last overshoot.
            std::string data = "TPF0";
            while (data.size() < kFormSize) data += "Caption" + std::to_string(data.size());
            data.resize(kFormSize);
            const std::string file = dir.File(name + ".dfm");
            testing::WriteFile(file, testing::ResFileBuilder::FormFile(name, data));
            directives += "{$R '" + file + "'}\r\n";
            // The same data also goes into the combined file, so both toolchains link identical
            // resources.
            combinedRes.Entry(uint16_t{10}, std::u16string(name.begin(), name.end()), 0, data);
            bytes += data.size();
        }
        testing::ResFileBuilder strings;
        // Block numbers start at 1. Block b holds strings (b−1)·16 to (b−1)·16+15, so block 1
        // starts at 0 and block 4096 ends at 65535.
        for (int block = 1; block <= kStringBlocks; ++block) {
            std::u16string texts[16];
            for (int slot = 0; slot < 16; ++slot) {
                const std::string text = "Resource string " + std::to_string((block - 1) * 16 + slot);
                texts[slot] = std::u16string(text.begin(), text.end());
            }
            const std::string data = testing::ResFileBuilder::StringBlock(texts);
            strings.Entry(uint16_t{6}, static_cast<uint16_t>(block), 1031, data);
            // Each string block goes into both the string resource file and the combined file,
            // under the same block number and language.
            combinedRes.Entry(uint16_t{6}, static_cast<uint16_t>(block), 1031, data);
            bytes += data.size();
        }
        testing::WriteFile(dir.File("Big.StringRes.RES"), strings.Bytes());
        directives += "{$R '" + dir.File("Big.StringRes.RES") + "'}\r\nend.\r\n";
        source = dir.File("Big.dpr");
        testing::WriteFile(source, directives);
        combined = dir.File("combined.res");
        testing::WriteFile(combined, combinedRes.Bytes());
    }
};

ResourceSet& Resources() {
    // The set is built on first call, outside any timed loop, and both benchmarks share it.
    static ResourceSet set;
    return set;
}

// Each iteration writes into the same output directory.
void BM_CompileLibrary(benchmark::State& state) {
    ResourceSet& set = Resources();
    const std::string out = set.dir.File("internal");
    std::filesystem::create_directories(out);
    for (auto _ : state) {
        try {
            CompileLibrary(set.source, out, nullptr);
        } catch (const ECompilerError& error) {
            // A compiler error ends the benchmark with this message instead of reporting a partial
            // time.
            state.SkipWithError(("CompileLibrary failed (is QX00LTPL.DLL beside the program?): " + error.Message()).c_str());
            return;
        }
    }
    // After the loop, the resources in the produced library are counted, so the two toolchains can
    // be compared.
    state.counters["resources"] = bench::CountResources(out + "/Big.DEU");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.bytes));
}
BENCHMARK(BM_CompileLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

// Without binutils, the benchmark is skipped and the resource set is not built.
void BM_WindresAndLd(benchmark::State& state) {
    if (!bench::BinutilsInstalled()) {
        state.SkipWithError("binutils-mingw-w64-i686 is not installed");
        return;
    }
    ResourceSet& set = Resources();
    const std::string object = set.dir.File("combined.o");
    const std::string library = set.dir.File("Big.dll");
    double toolSeconds = 0;
    for (auto _ : state) {
        const bench::PeerRun run = bench::RunWindresAndLd(set.combined, object, library, set.dir.File("toolchain.log"));
        if (!run.Succeeded()) {
            state.SkipWithError("windres or ld failed");
            return;
        }
        // The child's processor time is summed here, and kAvgIterations divides it by the
        // iteration count.
        toolSeconds += run.CpuSeconds();
    }
    // The toolchain's own processor time; the benchmark's CPU column counts only this process.
    state.counters["tool_cpu_ms"] = benchmark::Counter(toolSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["resources"] = bench::CountResources(library);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * set.bytes));
}
BENCHMARK(BM_WindresAndLd)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace localizer

// This is the library's standard main, so model warnings are not silenced here.
BENCHMARK_MAIN();

#pragma once
// The main function of a benchmark program whose model warnings are not printed.
#include <benchmark/benchmark.h>

#include <string>

#include "env/UserNotices.h"

namespace localizer::bench {

inline int RunQuietBenchmarks(int& argc, char** argv) {
    SetWarningHandler([](const std::string&) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace localizer::bench

#define LOCALIZER_QUIET_BENCHMARK_MAIN() \
    int main(int argc, char** argv) { return localizer::bench::RunQuietBenchmarks(argc, argv); }

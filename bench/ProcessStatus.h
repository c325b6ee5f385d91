#pragma once
// The benchmark process's own memory, from /proc/self/status.
#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace localizer::bench {

// A field of /proc/self/status in kilobytes (VmRSS, VmHWM); -1 when missing.
inline long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
    return -1;
}

// Growth of the peak resident set (VmHWM, reset through clear_refs after returning the freed heap)
// over the resident set before the operation, in MB.
template <typename Operation>
double PeakGrowthMB(Operation operation) {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKilobytes("VmRSS");
    operation();
    return static_cast<double>(StatusKilobytes("VmHWM") - before) / 1024.0;
}

}  // namespace localizer::bench

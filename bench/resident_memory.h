#pragma once
// The process's peak resident memory, as the benchmarks report it.
#include <fstream>
#include <string>

namespace bench {

// Peak resident memory since the start or the last reset, in MB.
inline double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// From here on the peak counts what is resident now and what comes.
inline void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace bench

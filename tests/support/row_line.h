#pragma once
// A schedule row line built by the C library's printf, as an independent
// check of the calculations' own formatting of exactly representable figures.
#include <cstdio>
#include <string>

namespace testing_support {

inline std::string rowLine(int period, double payment, double interest, double cumulative, double remaining,
                           double fund) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%3d   %8.2f  %8.2f  %8.2f  %8.2f  %8.2f", period, payment, interest, cumulative,
                  remaining, fund);
    return buf;
}

}  // namespace testing_support

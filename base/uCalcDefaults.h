// The parameters that a new calculator holds, and ClearParams(true) adds again, in this order. Data alone, so
// that the tools and tests that model the list read the same entries.
#ifndef EXPRCALC_UCALCDEFAULTS_H
#define EXPRCALC_UCALCDEFAULTS_H

#include <limits>

struct TDefaultParam {
    const char* Name;
    double Value;
};

inline constexpr TDefaultParam kDefaultParams[] = {
    {"INF", std::numeric_limits<double>::infinity()},
    {"PI", 3.141592653589793},
};

#endif

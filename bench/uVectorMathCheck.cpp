// The long run of the check of the math routines' forms over many arguments: ten million seeded random argument
// pairs per routine (or the count given), at every width that runs here, each result's bits and each run's fault
// flags against the scalar routine's. Too long for the unit tests, which take a few thousand.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "uMathVectorCheck.h"

int main(int argc, char** argv) {
    const size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10'000'000;
    const std::vector<std::string> failures = VectorCheck::CheckRandom(20270102, count);
    for (const std::string& failure : failures) std::printf("%s\n", failure.c_str());
    const char* widths = CalcMath::VectorRoutinesOfWidth(8)   ? "2, 4 and 8 lanes"
                         : CalcMath::VectorRoutinesOfWidth(4) ? "2 and 4 lanes"
                                                              : "2 lanes";
    std::printf("%zu random argument pairs per routine and width (%s): %s\n", count, widths,
                failures.empty() ? "the same bits and flags" : "DIFFERENCES");
    return failures.empty() ? 0 : 1;
}

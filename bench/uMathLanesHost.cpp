// The forms over many arguments beside a loop of their scalar routine, at each width that runs here, without
// Google Benchmark: so that the DLL's math (cross-built, under Wine) is timed as the Linux library's is. The
// arguments of the family MathRows of exprcalc_bench (uBenchMath.cpp): 1024 of them, over the range where each
// function is used most; ns per argument, the best of seven runs.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "uMathRoutines.h"
#include "uMathVector.h"

namespace {

using CalcMath::TVectorRoutines;

template <auto F>
void EachAlone(const double* x, double* results, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) results[i] = F(x[i]);
}
template <auto F>
void EachPairAlone(const double* x, const double* y, double* results, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) results[i] = F(x[i], y[i]);
}

using namespace CalcMath;
const TVectorRoutines kScalar = {
    1,
    EachAlone<Sin>, EachAlone<Cos>, EachAlone<Tan>, EachAlone<Asin>, EachAlone<Acos>, EachAlone<Atan>,
    EachAlone<Sinh>, EachAlone<Cosh>, EachAlone<Tanh>, EachAlone<Asinh>, EachAlone<Acosh>, EachAlone<Atanh>,
    EachAlone<Log>, EachAlone<Log2>, EachAlone<Log10>, EachPairAlone<Pow>, EachPairAlone<Hypot>,
};

struct TFunction {
    const char* Name;
    TUnaryRowsFn TVectorRoutines::*Unary;
    TBinaryRowsFn TVectorRoutines::*Binary;
    double Lo, Hi, YLo, YHi;  // x (log-uniform where Log) and y uniform in their ranges
    bool Log;
};
const TFunction kFunctions[] = {
    {"Sin", &TVectorRoutines::Sin, nullptr, -10, 10, 0, 0, false},
    {"Cos", &TVectorRoutines::Cos, nullptr, -10, 10, 0, 0, false},
    {"Tan", &TVectorRoutines::Tan, nullptr, -10, 10, 0, 0, false},
    {"Atan", &TVectorRoutines::Atan, nullptr, -10, 10, 0, 0, false},
    {"Asin", &TVectorRoutines::Asin, nullptr, -1, 1, 0, 0, false},
    {"Acos", &TVectorRoutines::Acos, nullptr, -1, 1, 0, 0, false},
    {"Sinh", &TVectorRoutines::Sinh, nullptr, -20, 20, 0, 0, false},
    {"Cosh", &TVectorRoutines::Cosh, nullptr, -20, 20, 0, 0, false},
    {"Tanh", &TVectorRoutines::Tanh, nullptr, -5, 5, 0, 0, false},
    {"Asinh", &TVectorRoutines::Asinh, nullptr, -100, 100, 0, 0, false},
    {"Acosh", &TVectorRoutines::Acosh, nullptr, 1, 100, 0, 0, false},
    {"Atanh", &TVectorRoutines::Atanh, nullptr, -1, 1, 0, 0, false},
    {"Log", &TVectorRoutines::Log, nullptr, 1e-3, 1e3, 0, 0, true},
    {"Log2", &TVectorRoutines::Log2, nullptr, 1e-3, 1e3, 0, 0, true},
    {"Log10", &TVectorRoutines::Log10, nullptr, 1e-3, 1e3, 0, 0, true},
    {"Pow", nullptr, &TVectorRoutines::Pow, 0.1, 10, -10, 10, false},
    {"Hypot", nullptr, &TVectorRoutines::Hypot, -1e3, 1e3, -1e3, 1e3, false},
};

double NanosecondsPerArgument(const TVectorRoutines& routines, const TFunction& f, const std::vector<double>& x,
                              const std::vector<double>& y) {
    std::vector<double> results(x.size());
    const auto count = static_cast<uint32_t>(x.size());
    double best = 1e300;
    for (int run = 0; run < 7; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int pass = 0; pass < 1000; ++pass) {
            if (f.Unary != nullptr) (routines.*f.Unary)(x.data(), results.data(), count);
            else (routines.*f.Binary)(x.data(), y.data(), results.data(), count);
            asm volatile("" : : "r"(results.data()) : "memory");
        }
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / (1000.0 * count));
    }
    return best;
}

}  // namespace

int main() {
    std::printf("| routine | scalar ns | 4 lanes ns | 8 lanes ns | scalar / 4 lanes | scalar / 8 lanes |\n");
    std::printf("| --- | ---: | ---: | ---: | ---: | ---: |\n");
    for (const TFunction& f : kFunctions) {
        std::mt19937_64 random(20261225);
        std::vector<double> x(1024), y(1024);
        for (size_t i = 0; i < x.size(); ++i) {
            x[i] = f.Log ? std::exp(std::uniform_real_distribution<double>(std::log(f.Lo), std::log(f.Hi))(random))
                         : std::uniform_real_distribution<double>(f.Lo, f.Hi)(random);
            y[i] = f.YLo < f.YHi ? std::uniform_real_distribution<double>(f.YLo, f.YHi)(random) : 0.0;
        }
        const double scalar = NanosecondsPerArgument(kScalar, f, x, y);
        std::printf("| %s | %.2f", f.Name, scalar);
        double lanes[2] = {0, 0};
        for (int w = 0; w < 2; ++w) {
            const TVectorRoutines* routines = CalcMath::VectorRoutinesOfWidth(4 << w);
            lanes[w] = routines != nullptr ? NanosecondsPerArgument(*routines, f, x, y) : 0;
            if (lanes[w] > 0) std::printf(" | %.2f", lanes[w]);
            else std::printf(" | —");
        }
        for (double l : lanes)
            if (l > 0) std::printf(" | %.2f", scalar / l);
            else std::printf(" | —");
        std::printf(" |\n");
    }
}

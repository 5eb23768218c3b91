/*
 * Times the project's scalar math routines against glibc's, and its routines over arrays against a
 * plain scalar loop. For each row of a table, one set of pseudo-random arguments is drawn and
 * shared by every benchmark registered for that function, so the figures differ by the routine and
 * not by the input. Registration only stores closures; the loops run later, when the benchmark
 * library is told to run them. For that reason the closures own copies of the arguments.
 */
#include "uBenchMath.h"

#include <cmath>
#include <cstdint>
#include <math.h>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "uMathRoutines.h"
#include "uMathVector.h"

namespace {

constexpr size_t kArguments = 1024;  // a power of two: the index wraps with a mask

// Both routines have the two-argument signature, whatever the function's real arity, so that one
// timing loop serves them all and both sides pay for the same indirect call.
struct TMathBench {
    const char* Name;
    double (*Ours)(double, double);
    double (*Glibc)(double, double);
    // The arguments: x log-uniform or uniform in [lo, hi] (y likewise for a binary function).
    double Lo, Hi;
    // When true, Lo must be above 0, because the logarithm of both bounds is taken.
    bool LogUniform;
    // An empty range, such as 0 and 0, marks a function of one argument: y is then 0.0 throughout
    // and the wrapper ignores it.
    double YLo, YHi;
};

// The parameter type double (*)(double) also picks the double overload where a name such as ::sin
// has several.
template <double (*F)(double)>
double Unary(double x, double) { return F(x); }
template <double (*F)(double, double)>
double Binary(double x, double y) { return F(x, y); }
double GlibcCube(double x, double) { return ::pow(x, 3.0); }

// The arguments where each function is used most: a few turns, the domain of the inverse functions, logarithms
// of numbers of every size.
const TMathBench kBenches[] = {
    {"Sin", Unary<CalcMath::Sin>, Unary<::sin>, -10, 10, false, 0, 0},
    {"Cos", Unary<CalcMath::Cos>, Unary<::cos>, -10, 10, false, 0, 0},
    {"Tan", Unary<CalcMath::Tan>, Unary<::tan>, -10, 10, false, 0, 0},
    {"Atan", Unary<CalcMath::Atan>, Unary<::atan>, -10, 10, false, 0, 0},
    {"Asin", Unary<CalcMath::Asin>, Unary<::asin>, -1, 1, false, 0, 0},
    {"Acos", Unary<CalcMath::Acos>, Unary<::acos>, -1, 1, false, 0, 0},
    {"Sinh", Unary<CalcMath::Sinh>, Unary<::sinh>, -20, 20, false, 0, 0},
    {"Cosh", Unary<CalcMath::Cosh>, Unary<::cosh>, -20, 20, false, 0, 0},
    {"Tanh", Unary<CalcMath::Tanh>, Unary<::tanh>, -5, 5, false, 0, 0},
    {"Asinh", Unary<CalcMath::Asinh>, Unary<::asinh>, -100, 100, false, 0, 0},
    {"Acosh", Unary<CalcMath::Acosh>, Unary<::acosh>, 1, 100, false, 0, 0},
    {"Atanh", Unary<CalcMath::Atanh>, Unary<::atanh>, -1, 1, false, 0, 0},
    {"Log", Unary<CalcMath::Log>, Unary<::log>, 1e-3, 1e3, true, 0, 0},
    {"Log2", Unary<CalcMath::Log2>, Unary<::log2>, 1e-3, 1e3, true, 0, 0},
    {"Log10", Unary<CalcMath::Log10>, Unary<::log10>, 1e-3, 1e3, true, 0, 0},
    {"Pow", Binary<CalcMath::Pow>, Binary<::pow>, 0.1, 10, false, -10, 10},
    {"Cube", Unary<CalcMath::Cube>, GlibcCube, -1e3, 1e3, false, 0, 0},
    {"Hypot", Binary<CalcMath::Hypot>, Binary<::hypot>, -1e3, 1e3, false, -1e3, 1e3},
};

struct TArgumentArrays {
    std::vector<double> X, Y;
};

// The generator starts from the same fixed seed on each call, so a function gets the same
// arguments in every run with the same standard library, and figures of separate runs stay
// comparable.
TArgumentArrays ArgumentsOf(const TMathBench& bench) {
    std::mt19937_64 random(20261225);
    TArgumentArrays args;
    for (size_t i = 0; i < kArguments; ++i) {
        if (bench.LogUniform) {
            // Drawing the logarithm evenly gives each decade an equal share: from 1e-3 to 1e3 each
            // of the six gets about a sixth, where an even draw of x itself would put about 90%
            // above 100.
            args.X.push_back(std::exp(std::uniform_real_distribution<double>(std::log(bench.Lo), std::log(bench.Hi))(random)));
        } else {
            args.X.push_back(std::uniform_real_distribution<double>(bench.Lo, bench.Hi)(random));
        }
        args.Y.push_back(bench.YLo < bench.YHi ? std::uniform_real_distribution<double>(bench.YLo, bench.YHi)(random) : 0.0);
    }
    return args;
}

// One call per iteration, on the arguments in turn; the results are summed so that none is left out.
void RunMath(benchmark::State& state, double (*f)(double, double), const TArgumentArrays& args) {
    double sum = 0.0;
    size_t i = 0;
    for (auto _ : state) {
        sum += f(args.X[i], args.Y[i]);
        // After 1023 the index becomes 1024 & 1023 = 0, which wraps without a branch or a division
        // in the timed loop.
        i = (i + 1) & (kArguments - 1);
    }
    benchmark::DoNotOptimize(sum);
}

// The forms over many arguments beside a loop of the scalar routine over the same array: each iteration computes
// all kArguments results into an array.
struct TLanesBench {
    const char* Name;  // of kBenches
    // Exactly one of the two member pointers is set in each row; RunLaneRows takes the binary one
    // whenever this is null.
    CalcMath::TUnaryRowsFn CalcMath::TVectorRoutines::*Unary;
    CalcMath::TBinaryRowsFn CalcMath::TVectorRoutines::*Binary;
};
const TLanesBench kLanesBenches[] = {
    {"Sin", &CalcMath::TVectorRoutines::Sin, nullptr},
    {"Cos", &CalcMath::TVectorRoutines::Cos, nullptr},
    {"Tan", &CalcMath::TVectorRoutines::Tan, nullptr},
    {"Asin", &CalcMath::TVectorRoutines::Asin, nullptr},
    {"Acos", &CalcMath::TVectorRoutines::Acos, nullptr},
    {"Atan", &CalcMath::TVectorRoutines::Atan, nullptr},
    {"Sinh", &CalcMath::TVectorRoutines::Sinh, nullptr},
    {"Cosh", &CalcMath::TVectorRoutines::Cosh, nullptr},
    {"Tanh", &CalcMath::TVectorRoutines::Tanh, nullptr},
    {"Asinh", &CalcMath::TVectorRoutines::Asinh, nullptr},
    {"Acosh", &CalcMath::TVectorRoutines::Acosh, nullptr},
    {"Atanh", &CalcMath::TVectorRoutines::Atanh, nullptr},
    {"Log", &CalcMath::TVectorRoutines::Log, nullptr},
    {"Log2", &CalcMath::TVectorRoutines::Log2, nullptr},
    {"Log10", &CalcMath::TVectorRoutines::Log10, nullptr},
    {"Pow", nullptr, &CalcMath::TVectorRoutines::Pow},
    {"Hypot", nullptr, &CalcMath::TVectorRoutines::Hypot},
};

void RunScalarRows(benchmark::State& state, double (*f)(double, double), const TArgumentArrays& args) {
    std::vector<double> results(kArguments);
    for (auto _ : state) {
        for (size_t i = 0; i < kArguments; ++i) results[i] = f(args.X[i], args.Y[i]);
        // Exposing the buffer and then clobbering memory makes the compiler carry out the stores
        // of each iteration, although nothing reads the results.
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
}

void RunLaneRows(benchmark::State& state, const CalcMath::TVectorRoutines& routines, const TLanesBench& bench,
                 const TArgumentArrays& args) {
    std::vector<double> results(kArguments);
    for (auto _ : state) {
        if (bench.Unary != nullptr) (routines.*bench.Unary)(args.X.data(), results.data(), kArguments);
        else (routines.*bench.Binary)(args.X.data(), args.Y.data(), results.data(), kArguments);
        benchmark::DoNotOptimize(results.data());
        benchmark::ClobberMemory();
    }
}

void RegisterLanes(const TMathBench& bench, const TArgumentArrays& args) {
    for (const TLanesBench& lanes : kLanesBenches) {
        // Compared as strings, since two char pointers would compare addresses. A function without
        // a row in kLanesBenches, such as Cube, gets no MathRows figures at all.
        if (std::string(lanes.Name) != bench.Name) continue;
        const std::string prefix = std::string("MathRows/") + bench.Name + "/";
        benchmark::RegisterBenchmark((prefix + "scalar").c_str(),
                                     [f = bench.Ours, args](benchmark::State& s) { RunScalarRows(s, f, args); });
        for (int width = 2; width <= 8; width *= 2) {
            const CalcMath::TVectorRoutines* routines = CalcMath::VectorRoutinesOfWidth(width);
            // A width for which no table is returned is left out, so the set of lanes2, lanes4 and
            // lanes8 figures can differ between machines or builds.
            if (routines == nullptr) continue;
            benchmark::RegisterBenchmark((prefix + "lanes" + std::to_string(width)).c_str(),
                                         [routines, lanes, args](benchmark::State& s) {
                                             RunLaneRows(s, *routines, lanes, args);
                                         });
        }
    }
}

}  // namespace

// Has to be called before the benchmarks are run, as only what is registered by then is measured.
void RegisterMath() {
    for (const TMathBench& bench : kBenches) {
        const TArgumentArrays args = ArgumentsOf(bench);
        benchmark::RegisterBenchmark((std::string("Math/") + bench.Name + "/ours").c_str(),
                                     [f = bench.Ours, args](benchmark::State& s) { RunMath(s, f, args); });
        benchmark::RegisterBenchmark((std::string("Math/") + bench.Name + "/glibc").c_str(),
                                     [f = bench.Glibc, args](benchmark::State& s) { RunMath(s, f, args); });
        RegisterLanes(bench, args);
    }
}

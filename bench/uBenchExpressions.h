// The expressions measured side by side, each written in our language, in muparser's and as hand-written C++
// with the same meaning, and the parameter values they are evaluated with.
#ifndef EXPRCALC_UBENCHEXPRESSIONS_H
#define EXPRCALC_UBENCHEXPRESSIONS_H

#include <array>
#include <cstddef>
#include <span>

#include <benchmark/benchmark.h>

struct TBenchParams {
    double a, b, c, d, e;
};

inline constexpr std::array<const char*, 5> kParamNames = {"a", "b", "c", "d", "e"};

// The values of every measurement, and a second set that the parameter-change figure alternates with, so that
// each of its evaluations really sees new values.
inline constexpr TBenchParams kFirstValues = {1.1, 2.2, 3.3, 4.4, 5.5};
inline constexpr TBenchParams kSecondValues = {1.2, 2.3, 3.4, 4.5, 5.6};

using TNativeValue = double (*)(const TBenchParams&);
using TBenchLoop = void (*)(benchmark::State&);

// Five columns of values, one row per index, for the figures of many rows.
struct TRowColumns {
    const double* a;
    const double* b;
    const double* c;
    const double* d;
    const double* e;
};
using TNativeRows = void (*)(const TRowColumns& columns, size_t count, double* results);

// The hand-written form of one expression: its value, the two loops that time it, and its loop over rows.
struct TNativeForm {
    TNativeValue Value;
    TBenchLoop Calculate;
    TBenchLoop NewParams;
    TNativeRows Rows;
};

struct TBenchExpression {
    const char* Id;
    const char* Ours;
    const char* Muparser;
    TNativeForm Native;
};

std::span<const TBenchExpression> BenchExpressions();

#endif

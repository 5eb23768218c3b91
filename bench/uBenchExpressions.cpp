// The table of measured expressions. In our language "^" binds tighter than "*", equal ranks apply left to
// right, "and" binds tighter than "or", comparisons give 1 or 0 and "Sqt" is the root of the magnitude; each
// muparser and C++ form is written to mean exactly that.
#include "uBenchExpressions.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>

#include "uBenchNative.h"
#include "uBenchTexts.h"

namespace {

using P = TBenchParams;

double Truth(bool value) { return value ? 1.0 : 0.0; }

double SumOfAll(const P& p) { return p.a + p.b + p.c + p.d + p.e; }

double Native01(const P& p) { return p.a + p.b * p.c; }
double Native02(const P& p) { return (p.a + p.b) * (p.c - p.d) / p.e; }
double Native03(const P& p) { return p.a * p.b + p.c * p.d + p.e * p.a - p.b / p.c + p.d * p.e - p.a / p.b; }
double Native04(const P& p) { return std::sin(p.a) * std::cos(p.b) + std::sqrt(std::fabs(p.c)); }
double Native05(const P& p) { return std::max(p.a, p.b) + std::min(p.c, p.d) * 2; }
// Every comparison is made, as the language evaluates both operands of "and" and "or".
double Native06(const P& p) { return Truth((p.a > p.b) | ((p.c < p.d) & (p.e > p.a))); }
// Small whole powers as a C++ programmer writes them; they may differ from a pow call in the last bit.
double Native07(const P& p) { return p.a * p.a + p.b * p.b * p.b + p.c * p.c; }
// Fifty additions in the order the language makes them, left to right.
double Native08(const P& p) {
    double sum = SumOfAll(p);
    for (int i = 1; i < 10; ++i) sum = sum + p.a + p.b + p.c + p.d + p.e;
    return sum;
}
// The literals of the expression made of literals alone are read as volatile: the compiler would otherwise fold
// it into its result and leave nothing to measure.
const volatile double kDigits[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
double Native09(const P&) {
    const volatile double* n = kDigits;
    return (n[1] + n[2]) * (n[3] + n[4]) / (n[5] + n[6]) - n[7] * n[8] + n[9];
}
double Native10(const P& p) { return std::log(p.a) + std::log10(p.b) + std::pow(p.e, p.c) / p.e; }

// The texts come from the shared list, in its order.
constexpr TNativeForm kNativeForms[] = {
    NativeForm<Native01>(), NativeForm<Native02>(), NativeForm<Native03>(), NativeForm<Native04>(),
    NativeForm<Native05>(), NativeForm<Native06>(), NativeForm<Native07>(), NativeForm<Native08>(),
    NativeForm<Native09>(), NativeForm<Native10>(),
};
static_assert(std::size(kNativeForms) == std::size(kBenchTexts));

const auto kExpressions = [] {
    std::array<TBenchExpression, std::size(kBenchTexts)> table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = {kBenchTexts[i].Id, kBenchTexts[i].Ours, kBenchTexts[i].Muparser, kNativeForms[i]};
    return table;
}();

}  // namespace

std::span<const TBenchExpression> BenchExpressions() { return kExpressions; }

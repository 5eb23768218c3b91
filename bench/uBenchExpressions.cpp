// The table of measured expressions. In our language "^" binds tighter than "*", equal ranks apply left to
// right, "and" binds tighter than "or", comparisons give 1 or 0 and "Sqt" is the root of the magnitude; each
// muparser and C++ form is written to mean exactly that.
#include "uBenchExpressions.h"

#include <algorithm>
#include <cmath>

#include "uBenchNative.h"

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

constexpr const char* kTenSumsOurs =
    "a+b+c+d+e+a+b+c+d+e+a+b+c+d+e+a+b+c+d+e+a+b+c+d+e+a+b+c+d+e+a+b+c+d+e+a+b+c+d+e+a+b+c+d+e+a+b+c+d+e";

const TBenchExpression kExpressions[] = {
    {"e01", "a+b*c", "a+b*c", NativeForm<Native01>()},
    {"e02", "(a+b)*(c-d)/e", "(a+b)*(c-d)/e", NativeForm<Native02>()},
    {"e03", "a*b+c*d+e*a-b/c+d*e-a/b", "a*b+c*d+e*a-b/c+d*e-a/b", NativeForm<Native03>()},
    {"e04", "Sin(a)*Cos(b)+Sqt(c)", "sin(a)*cos(b)+sqrt(abs(c))", NativeForm<Native04>()},
    {"e05", "Max(a,b)+Min(c,d)*2", "max(a,b)+min(c,d)*2", NativeForm<Native05>()},
    {"e06", "(a>b) or (c<d) and (e>a)", "(a>b) || (c<d) && (e>a)", NativeForm<Native06>()},
    {"e07", "a^2+b^3+c^2", "a^2+b^3+c^2", NativeForm<Native07>()},
    {"e08", kTenSumsOurs, kTenSumsOurs, NativeForm<Native08>()},
    {"e09", "(1+2)*(3+4)/(5+6)-7*8+9", "(1+2)*(3+4)/(5+6)-7*8+9", NativeForm<Native09>()},
    {"e10", "Ln(a)+Log10(b)+Pow(e,c)/e", "ln(a)+log10(b)+e^c/e", NativeForm<Native10>()},
};

}  // namespace

std::span<const TBenchExpression> BenchExpressions() { return kExpressions; }

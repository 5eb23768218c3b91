// Prints, for a fixed list of arguments, the bits and the fault flags of every math function the operator table
// uses: once from the platform's library and, where the engine has its own, once from CalcMath. Built natively
// and for 32-bit Windows, the two outputs are compared line by line by compare.py.
#include <bit>
#include <cfenv>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "uMathRoutines.h"
#include "uMathSample.h"

namespace {

using TUnary = double (*)(double);
using TBinary = double (*)(double, double);

// One function of one argument, with its two implementations and the generator of its random
// arguments.
struct TUnaryRow {
    const char* name;
    TUnary library;
    TUnary own;  // nullptr where the engine uses the library's function
    double (*draw)(uint64_t&);
};

// The same for two arguments; draw returns the pair through its references.
struct TBinaryRow {
    const char* name;
    TBinary library;
    TBinary own;
    void (*draw)(uint64_t&, double&, double&);
};

// The bit pattern tells apart what == or decimal output can hide, such as -0.0 from 0.0 or one NaN
// from another.
uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// The last case gives multiples of pi/2, up to a million of them, where sine or cosine nearly
// vanishes and argument reduction loses the most digits.
double TrigArgument(uint64_t& s) {
    switch (Next(s) % 4) {
        case 0: return Uniform(s, -10.0, 10.0);
        case 1: return Scattered(s, -30, 60);
        case 2: return Scattered(s, -1074, 1023);
        default: return std::nearbyint(Uniform(s, -1e6, 1e6)) * 1.5707963267948966;
    }
}

// The uniform half crosses both ends of the range: exp overflows above about 709.78 and becomes
// zero below about -745.13.
double ExpArgument(uint64_t& s) { return Next(s) & 1 ? Uniform(s, -746.0, 711.0) : Scattered(s, -60, 9); }
double HyperbolicArgument(uint64_t& s) { return Next(s) & 1 ? Uniform(s, -711.0, 711.0) : Scattered(s, -60, 9); }
// tanh rounds to 1 from about 19.1 on, so the range up to 25 covers the curve and the flat part.
double TanhArgument(uint64_t& s) { return Next(s) & 1 ? Uniform(s, -25.0, 25.0) : Scattered(s, -60, 5); }
double Positive(uint64_t& s) {
    return Next(s) & 1 ? std::fabs(Scattered(s, -1074, 1023)) : 1.0 + Scattered(s, -60, -1);
}
double UnitInterval(uint64_t& s) { return Next(s) & 1 ? Uniform(s, -1.0, 1.0) : Scattered(s, -60, -1); }
// Half the draws lie just above 1 or a little further out, the other half spread over large
// magnitudes.
double AtLeastOne(uint64_t& s) {
    return Next(s) & 1 ? 1.0 + std::fabs(Scattered(s, -60, 3)) : std::fabs(Scattered(s, 0, 1023));
}

// Whole exponents go with the negative bases, which would otherwise give only NaN. In the last
// case a base near 1 meets a large exponent: for 1 + 2^-40 and 2^50, y log x is about 1024, well
// past the overflow at 709.78.
void PowArguments(uint64_t& s, double& x, double& y) {
    switch (Next(s) % 4) {
        case 0: x = std::fabs(Scattered(s, -30, 30)); y = Uniform(s, -40.0, 40.0); break;
        case 1: x = Uniform(s, 0.0, 4.0); y = Uniform(s, -300.0, 300.0); break;
        case 2: x = -std::fabs(Scattered(s, -10, 10)); y = std::nearbyint(Uniform(s, -60.0, 60.0)); break;
        default: x = 1.0 + Scattered(s, -40, -1); y = Scattered(s, 0, 50); break;
    }
}

// Half the pairs are of similar size, so that neither argument is lost in the sum of squares.
void HypotArguments(uint64_t& s, double& x, double& y) {
    x = Scattered(s, -1074, 1023);
    y = Next(s) & 1 ? Scattered(s, -1074, 1023) : x * Uniform(s, -4.0, 4.0);
}

// The double range spans about 2100 powers of two, so exponents up to 2200 either way can push
// large and small x past its ends. The drawn exponent is rounded to a whole number because Ldexp
// converts it to int.
void LdexpArguments(uint64_t& s, double& x, double& y) {
    x = AnyFinite(s);
    y = std::nearbyint(Uniform(s, -2200.0, 2200.0));
}

// These wrappers give the overloaded library functions one plain signature that the table can
// point to.
double Ldexp(double x, double n) { return std::ldexp(x, static_cast<int>(n)); }
double Pow(double x, double y) { return std::pow(x, y); }
double Hypot(double x, double y) { return std::hypot(x, y); }

// Each lambda picks the double overload and converts to a function pointer. A row with nullptr
// prints only "lib" lines. The order of rows is the order of the output, so both builds need the
// same table.
const TUnaryRow kUnaryRows[] = {
    {"sin", [](double v) { return std::sin(v); }, [](double v) -> double { return CalcMath::Sin(v); }, TrigArgument},
    {"cos", [](double v) { return std::cos(v); }, [](double v) -> double { return CalcMath::Cos(v); }, TrigArgument},
    {"tan", [](double v) { return std::tan(v); }, [](double v) -> double { return CalcMath::Tan(v); }, TrigArgument},
    {"exp", [](double v) { return std::exp(v); }, nullptr, ExpArgument},
    {"cosh", [](double v) { return std::cosh(v); }, [](double v) -> double { return CalcMath::Cosh(v); }, HyperbolicArgument},
    {"sinh", [](double v) { return std::sinh(v); }, [](double v) -> double { return CalcMath::Sinh(v); }, HyperbolicArgument},
    {"tanh", [](double v) { return std::tanh(v); }, [](double v) -> double { return CalcMath::Tanh(v); }, TanhArgument},
    {"log", [](double v) { return std::log(v); }, [](double v) -> double { return CalcMath::Log(v); }, Positive},
    {"log2", [](double v) { return std::log2(v); }, [](double v) -> double { return CalcMath::Log2(v); }, Positive},
    {"log10", [](double v) { return std::log10(v); }, [](double v) -> double { return CalcMath::Log10(v); }, Positive},
    {"sqrt", [](double v) { return std::sqrt(v); }, nullptr, Positive},
    {"asin", [](double v) { return std::asin(v); }, [](double v) -> double { return CalcMath::Asin(v); }, UnitInterval},
    {"acos", [](double v) { return std::acos(v); }, [](double v) -> double { return CalcMath::Acos(v); }, UnitInterval},
    {"atan", [](double v) { return std::atan(v); }, [](double v) -> double { return CalcMath::Atan(v); }, AnyFinite},
    {"acosh", [](double v) { return std::acosh(v); }, [](double v) -> double { return CalcMath::Acosh(v); }, AtLeastOne},
    {"asinh", [](double v) { return std::asinh(v); }, [](double v) -> double { return CalcMath::Asinh(v); }, AnyFinite},
    {"atanh", [](double v) { return std::atanh(v); }, [](double v) -> double { return CalcMath::Atanh(v); }, UnitInterval},
};

const TBinaryRow kBinaryRows[] = {
    {"pow", Pow, [](double x, double y) -> double { return CalcMath::Pow(x, y); }, PowArguments},
    {"hypot", Hypot, [](double x, double y) -> double { return CalcMath::Hypot(x, y); }, HypotArguments},
    {"ldexp", Ldexp, nullptr, LdexpArguments},
};

// Arguments every unary function sees: signed zeros, subnormals, the edges of the double range, domain edges,
// the infinities and NaN.
const double kUnarySpecials[] = {
    0.0, -0.0, 0x1p-1074, -0x1p-1074, 0x1p-1022, 0x1.fffffffffffffp-1023, 1e-300, 1e-20, 1e-8, 0.1, 0.5,
    0.7853981633974483, 1.0, -1.0, 1.5707963267948966, 2.0, 3.141592653589793, 10.0, 22.0, 100.0, 355.0, 700.0,
    709.782712893384, 709.7827128933841, 710.4758600739439, 710.475860073944, 711.0, 745.1332191019411,
    -745.1332191019412, 746.0, 1000.0, -1000.0, 3e9, 1e15, 1e22, 1e200, 1e300, 1e308, 0x1p1023, DBL_MAX,
    -DBL_MAX, 0.99999999999999989, 1.0000000000000002, 2.0, 0.5, 5e-324, INFINITY, -INFINITY, NAN,
};

// Every binary row gets all of these pairs. For pow, {2, 1023} still fits while {2, 1024}
// overflows, {0, -1} divides by zero, and {-8, 1/3} is invalid because the exponent is not whole.
const double kBinarySpecials[][2] = {
    {-2.0, 0.5}, {0.0, -1.0}, {-0.0, -1.0}, {-0.0, -2.0}, {10.0, 400.0}, {10.0, -400.0}, {2.0, 1023.0},
    {2.0, 1024.0}, {2.0, -1074.0}, {2.0, -1075.0}, {-8.0, 1.0 / 3.0}, {1.0, INFINITY}, {-1.0, INFINITY},
    {0.5, INFINITY}, {2.0, -INFINITY}, {INFINITY, -1.0}, {-INFINITY, 3.0}, {NAN, 0.0}, {1.0, NAN},
    {1.0000000000000002, 1e300}, {0.99999999999999989, -1e300}, {-1.0, 1e300}, {3.0, 4.0}, {1e308, 1e308},
    {1.5e308, 1.5e308}, {DBL_MAX, DBL_MAX}, {0x1p-1074, 0x1p-1074}, {1e-310, 3e-310}, {1e300, 1e-300},
    {INFINITY, NAN}, {NAN, INFINITY}, {1.0, 2000.0}, {1.0, -2000.0}, {DBL_MAX, 1.0}, {0x1p-1022, -1.0},
    {3.0, -1075.0}, {0x1.8p-1070, -4.0}, {2.0, 0.0}, {0.0, 0.0},
};

// Arguments come from one sequence, so a larger count keeps the earlier ones and adds more after
// them.
constexpr int kSamples = 20000;

// Writes name, implementation, argument bits, result bits and flags; y is null for unary functions
// and its column is then left out. A sine of 0.0 with no fault ends in "---", and an overflow
// alone shows as "--O".
void Print(const char* name, const char* impl, double x, const double* y, double r, int flags) {
    std::printf("%s %s %016" PRIx64, name, impl, Bits(x));
    if (y) std::printf(" %016" PRIx64, Bits(*y));
    std::printf(" %016" PRIx64 " %c%c%c\n", Bits(r), flags & FE_INVALID ? 'I' : '-', flags & FE_DIVBYZERO ? 'Z' : '-',
                flags & FE_OVERFLOW ? 'O' : '-');
}

// One step as the engine makes it: flags cleared, the call, the fault flags read.
template <class TCall>
void Measure(const char* name, const char* impl, double x, const double* y, TCall call) {
    // Flags stay set until cleared, so without this a fault from an earlier call or from printing
    // would be charged to this one.
    std::feclearexcept(FE_ALL_EXCEPT);
    // The volatile store keeps the call from being dropped as unused and writes the result out as
    // a double before the flags are read.
    volatile double r = call();
    // Underflow and inexact are left out, so differences in them do not show in the output.
    const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    Print(name, impl, x, y, r, flags);
}

// Runs the fixed arguments first, then the drawn ones, and prints "lib" and "own" for the same x
// next to each other.
void RunUnary(const TUnaryRow& row) {
    // The seed uses only the length of the name, so every build draws the same sequence and the
    // outputs can be matched line by line. It also means that sin, cos and tan, with equal lengths
    // and one generator, get the same arguments.
    uint64_t state = 0x5EED0000u + static_cast<uint64_t>(std::strlen(row.name));
    std::vector<double> args(std::begin(kUnarySpecials), std::end(kUnarySpecials));
    for (int i = 0; i < kSamples; ++i) args.push_back(row.draw(state));
    for (double x : args) {
        Measure(row.name, "lib", x, nullptr, [&] { return row.library(x); });
        if (row.own) Measure(row.name, "own", x, nullptr, [&] { return row.own(x); });
    }
}

void RunBinary(const TBinaryRow& row) {
    uint64_t state = 0xB1A0000u + static_cast<uint64_t>(std::strlen(row.name));
    std::vector<std::pair<double, double>> args;
    for (const auto& p : kBinarySpecials) args.emplace_back(p[0], p[1]);
    for (int i = 0; i < kSamples; ++i) {
        double x, y;
        row.draw(state, x, y);
        args.emplace_back(x, y);
    }
    // x and y are copies that last for one pass of the loop, long enough for the lambdas and the
    // pointer to y.
    for (auto [x, y] : args) {
        Measure(row.name, "lib", x, &y, [&] { return row.library(x, y); });
        if (row.own) Measure(row.name, "own", x, &y, [&] { return row.own(x, y); });
    }
}

}  // namespace

// Returns 0 even when "lib" and "own" differ: differences are only printed, and judging them is
// left to the comparison of the outputs.
int main() {
    // The engine runs every evaluation from the default environment: all exceptions masked, round-to-nearest.
    std::fesetenv(FE_DFL_ENV);
    for (const auto& row : kUnaryRows) RunUnary(row);
    for (const auto& row : kBinaryRows) RunBinary(row);
    return 0;
}

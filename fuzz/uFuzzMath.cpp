#include "uFuzzMath.h"

#include <cfenv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <math.h>

#include "uMathRoutines.h"

namespace {

struct TRoutine {
    const char* Name;
    double (*Own)(double, double);
    double (*Library)(double, double);
    // Ulps between the two that the bounds allow: ours is below 1 ulp of the exact value, glibc's within its
    // documented (or, where larger, measured) maximum; a result then lies at most this many doubles away.
    int AllowedUlps;
};

template <double (*F)(double)>
double Unary(double x, double) { return F(x); }
template <double (*F)(double, double)>
double Binary(double x, double y) { return F(x, y); }

const TRoutine kRoutines[] = {
    {"sin", Unary<CalcMath::Sin>, Unary<::sin>, 2},       {"cos", Unary<CalcMath::Cos>, Unary<::cos>, 2},
    {"tan", Unary<CalcMath::Tan>, Unary<::tan>, 2},       {"atan", Unary<CalcMath::Atan>, Unary<::atan>, 2},
    {"asin", Unary<CalcMath::Asin>, Unary<::asin>, 2},    {"acos", Unary<CalcMath::Acos>, Unary<::acos>, 2},
    {"sinh", Unary<CalcMath::Sinh>, Unary<::sinh>, 4},    {"cosh", Unary<CalcMath::Cosh>, Unary<::cosh>, 4},
    {"tanh", Unary<CalcMath::Tanh>, Unary<::tanh>, 4},    {"asinh", Unary<CalcMath::Asinh>, Unary<::asinh>, 3},
    {"acosh", Unary<CalcMath::Acosh>, Unary<::acosh>, 3}, {"atanh", Unary<CalcMath::Atanh>, Unary<::atanh>, 3},
    {"log", Unary<CalcMath::Log>, Unary<::log>, 2},       {"log2", Unary<CalcMath::Log2>, Unary<::log2>, 2},
    {"log10", Unary<CalcMath::Log10>, Unary<::log10>, 3}, {"pow", Binary<CalcMath::Pow>, Binary<::pow>, 2},
    {"hypot", Binary<CalcMath::Hypot>, Binary<::hypot>, 2},
};

constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

struct TFlagged {
    double Value;
    int Faults;
};

TFlagged Flagged(double (*f)(double, double), double x, double y) {
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double value = f(x, y);
    return {value, std::fetestexcept(kFaults)};
}

uint64_t Bits(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

bool IsNaN(double v) { return (Bits(v) & ~(uint64_t{1} << 63)) > 0x7FF0000000000000u; }

// Doubles in order of value as consecutive integers (-0 and +0 the same).
int64_t Ordered(double v) {
    const auto bits = static_cast<int64_t>(Bits(v));
    return bits < 0 ? INT64_MIN - bits : bits;
}

bool WithinUlps(double a, double b, int ulps) {
    if (IsNaN(a) || IsNaN(b)) return IsNaN(a) && IsNaN(b);
    const int64_t d = Ordered(a) - Ordered(b);
    return d <= ulps && -d <= ulps;
}

std::string Describe(const TRoutine& routine, double x, double y, const TFlagged& own, const TFlagged& library) {
    char text[256];
    std::snprintf(text, sizeof text, "%s(%a, %a): own %a (faults %d), C library %a (faults %d)", routine.Name, x, y,
                  own.Value, own.Faults, library.Value, library.Faults);
    return text;
}

}  // namespace

std::string CheckMathRoutine(uint8_t Selector, double x, double y) {
    const TRoutine& routine = kRoutines[Selector % std::size(kRoutines)];
    // The caller's state of the fuzz program may have traps on; the routines run, as in the engine, without.
    std::fenv_t caller;
    std::feholdexcept(&caller);
    std::fesetenv(FE_DFL_ENV);
    const TFlagged own = Flagged(routine.Own, x, y);
    const TFlagged library = Flagged(routine.Library, x, y);
    std::fesetenv(&caller);
    if (own.Faults != library.Faults) return "faults differ: " + Describe(routine, x, y, own, library);
    if (!WithinUlps(own.Value, library.Value, routine.AllowedUlps))
        return "beyond the error bound: " + Describe(routine, x, y, own, library);
    return "";
}

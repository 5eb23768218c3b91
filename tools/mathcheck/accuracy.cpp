// The error of every own math routine against MPFR, in ulps of the exact value: a million arguments per function,
// random over every magnitude of its domain plus the hard cases (near multiples of pi/2, near 1 for the logarithms
// and the inverse functions, near overflow and underflow). Prints the table of math/README.md; fails if a routine
// reaches 1 ulp. Usage: mathcheck_accuracy [arguments per function, default 1000000]
#include <mpfr.h>

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <math.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "uMathRoutines.h"
#include "uMathSample.h"

namespace {

using TDraw = std::function<void(uint64_t&, double&, double&)>;
using TReference = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr);

// One row of the table. Functions of one argument take the same two-argument shape and ignore y,
// so Measure needs no special case for them.
struct TFunction {
    const char* name;
    double (*own)(double, double);
    double (*library)(double, double);
    TReference reference;
    TDraw draw;
};

// ---- Arguments

double NearOne(uint64_t& s) { return 1.0 + Scattered(s, -52, -1); }
// Takes a whole number of quarter turns, up to about 2^61 of them, and multiplies it by the double
// nearest pi/2. Up to two steps to neighbouring doubles and a random sign follow. Sin, Cos or Tan
// comes close to a zero or a pole there, where an error in argument reduction shows most.
double NearQuarterTurn(uint64_t& s) {
    const double turns = std::nearbyint(std::ldexp(Uniform(s, 0.0, 1.0), static_cast<int>(Next(s) % 62)));
    const double v = turns * 0x1.921fb54442d18p+0;
    const int steps = static_cast<int>(Next(s) % 3);
    double r = v;
    for (int i = 0; i < steps; ++i) r = std::nextafter(r, Next(s) & 1 ? INFINITY : -INFINITY);
    return Next(s) & 1 ? -r : r;
}
double Subnormal(uint64_t& s) { return Scattered(s, -1074, -1023); }

// One of the given kinds of argument, picked at random.
template <class... TKinds>
TDraw Unary(TKinds... kinds) {
    const std::vector<std::function<double(uint64_t&)>> list = {kinds...};
    return [list](uint64_t& s, double& x, double& y) {
        // Every kind in the list has the same chance, so naming a kind twice would double its
        // share. y is set to 0 because Measure converts it for unary functions too.
        x = list[Next(s) % list.size()](s);
        y = 0.0;
    };
}

auto Any = [](uint64_t& s) { return AnyFinite(s); };
auto Small = [](uint64_t& s) { return Scattered(s, -60, 3); };
auto Moderate = [](uint64_t& s) { return Uniform(s, -10.0, 10.0); };
auto Positive = [](uint64_t& s) { return std::fabs(AnyFinite(s)); };
// Subtracting from 2 mirrors the value about 1: 1.25 becomes 0.75.
auto AroundOne = [](uint64_t& s) { return Next(s) & 1 ? NearOne(s) : 2.0 - NearOne(s); };
auto Unit = [](uint64_t& s) { return Uniform(s, -1.0, 1.0); };
auto NearUnitEdge = [](uint64_t& s) { return (Next(s) & 1 ? 1.0 : -1.0) * (2.0 - NearOne(s)); };
auto AboveOne = [](uint64_t& s) { return NearOne(s); };
auto Large = [](uint64_t& s) { return std::fabs(Scattered(s, 0, 1023)); };
// Sinh and Cosh leave the double range just above 710.47, so this interval covers both sides of
// the limit.
auto NearOverflow = [](uint64_t& s) { return (Next(s) & 1 ? 1.0 : -1.0) * Uniform(s, 700.0, 711.0); };
auto Tiny = [](uint64_t& s) { return Subnormal(s); };
// Six kinds of base and exponent. A negative base gets a whole exponent, since any other would
// give only NaN; the base near 1 is paired with large exponents, where a small error in the
// logarithm is magnified.
auto PowArguments = [](uint64_t& s, double& x, double& y) {
    switch (Next(s) % 6) {
        case 0: x = std::fabs(Scattered(s, -30, 30)); y = Uniform(s, -40.0, 40.0); break;
        case 1: x = std::fabs(AnyFinite(s)); y = Uniform(s, -2.0, 2.0); break;
        case 2: x = -std::fabs(Scattered(s, -10, 10)); y = std::nearbyint(Uniform(s, -60.0, 60.0)); break;
        case 3: x = NearOne(s); y = Scattered(s, 0, 60); break;
        // y log x near the ends of the range, where the result overflows or underflows.
        case 4: x = std::fabs(Scattered(s, -20, 20)); y = (Next(s) & 1 ? 709.7 : -744.0) / std::log(x) * Uniform(s, 0.999, 1.001); break;
        default: x = Uniform(s, 0.0, 4.0); y = Uniform(s, -300.0, 300.0); break;
    }
};
// Two independent magnitudes are mostly so far apart that the larger one decides the result. The
// other half of the draws keeps y within four times x, where both squares count.
auto HypotArguments = [](uint64_t& s, double& x, double& y) {
    x = Scattered(s, -1074, 1023);
    y = Next(s) & 1 ? Scattered(s, -1074, 1023) : x * Uniform(s, -4.0, 4.0);
};

// ---- The functions, as one shape

template <double (*F)(double)>
double Unary1(double x, double) { return F(x); }
template <double (*F)(double, double)>
double Binary(double x, double y) { return F(x, y); }
// Rounds to nearest at the precision of r, which Measure sets to 256 bits. The int is MPFR's
// rounding direction, which Measure ignores.
template <int (*F)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>
int Reference1(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr) { return F(r, x, MPFR_RNDN); }
template <int (*F)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
int Reference2(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr y) { return F(r, x, y, MPFR_RNDN); }

// The name is more than a label: it seeds the random sequence in Measure, and main compares it
// with "Pow" and "Hypot" to decide whether to print a second argument.
const TFunction kFunctions[] = {
    {"Sin", Unary1<CalcMath::Sin>, Unary1<::sin>, Reference1<mpfr_sin>, Unary(Any, Small, Moderate, NearQuarterTurn)},
    {"Cos", Unary1<CalcMath::Cos>, Unary1<::cos>, Reference1<mpfr_cos>, Unary(Any, Small, Moderate, NearQuarterTurn)},
    {"Tan", Unary1<CalcMath::Tan>, Unary1<::tan>, Reference1<mpfr_tan>, Unary(Any, Small, Moderate, NearQuarterTurn)},
    {"Atan", Unary1<CalcMath::Atan>, Unary1<::atan>, Reference1<mpfr_atan>, Unary(Any, Small, Moderate, Tiny)},
    {"Asin", Unary1<CalcMath::Asin>, Unary1<::asin>, Reference1<mpfr_asin>, Unary(Unit, Small, NearUnitEdge, Tiny)},
    {"Acos", Unary1<CalcMath::Acos>, Unary1<::acos>, Reference1<mpfr_acos>, Unary(Unit, Small, NearUnitEdge, Tiny)},
    {"Sinh", Unary1<CalcMath::Sinh>, Unary1<::sinh>, Reference1<mpfr_sinh>, Unary(Small, Moderate, NearOverflow, Tiny)},
    {"Cosh", Unary1<CalcMath::Cosh>, Unary1<::cosh>, Reference1<mpfr_cosh>, Unary(Small, Moderate, NearOverflow, Tiny)},
    {"Tanh", Unary1<CalcMath::Tanh>, Unary1<::tanh>, Reference1<mpfr_tanh>, Unary(Small, Moderate, Tiny)},
    {"Asinh", Unary1<CalcMath::Asinh>, Unary1<::asinh>, Reference1<mpfr_asinh>, Unary(Any, Small, Moderate, Tiny)},
    {"Acosh", Unary1<CalcMath::Acosh>, Unary1<::acosh>, Reference1<mpfr_acosh>, Unary(Large, AboveOne)},
    {"Atanh", Unary1<CalcMath::Atanh>, Unary1<::atanh>, Reference1<mpfr_atanh>, Unary(Unit, Small, NearUnitEdge, Tiny)},
    {"Log", Unary1<CalcMath::Log>, Unary1<::log>, Reference1<mpfr_log>, Unary(Positive, AroundOne)},
    {"Log2", Unary1<CalcMath::Log2>, Unary1<::log2>, Reference1<mpfr_log2>, Unary(Positive, AroundOne)},
    {"Log10", Unary1<CalcMath::Log10>, Unary1<::log10>, Reference1<mpfr_log10>, Unary(Positive, AroundOne)},
    {"Pow", Binary<CalcMath::Pow>, Binary<::pow>, Reference2<mpfr_pow>, PowArguments},
    {"Hypot", Binary<CalcMath::Hypot>, Binary<::hypot>, Reference2<mpfr_hypot>, HypotArguments},
};

// ---- Error in ulps of the exact value

constexpr mpfr_prec_t kPrecision = 256;

// |v - exact| / ulp(exact), ulp taken at the exact value's binade (subnormal: 2^-1074). Both infinite or both
// NaN: 0; exact beyond the double range and v infinite: 0.
double UlpError(double v, mpfr_srcptr exact) {
    if (mpfr_nan_p(exact)) return std::isnan(v) ? 0.0 : INFINITY;
    if (std::isnan(v)) return INFINITY;
    // An infinite v is right only if the exact value, rounded to double, gives the same infinity.
    // A finite v against an infinite exact value, or the wrong sign, counts as an infinite error.
    if (mpfr_inf_p(exact) || std::isinf(v)) {
        const double rounded = mpfr_get_d(exact, MPFR_RNDN);
        return std::isinf(rounded) && rounded == v ? 0.0 : INFINITY;
    }
    // Zero has no binade to take an ulp from, so only a zero will do; its sign is not compared.
    if (mpfr_zero_p(exact)) return v == 0.0 ? 0.0 : INFINITY;
    // For exact = 1 MPFR's exponent is 1, so the ulp is 2^(1-53) = 2^-52, the spacing of doubles
    // from 1 up. The floor of -1074 keeps the subnormal spacing.
    const long exponent = std::max<long>(mpfr_get_exp(exact) - 53, -1074);  // exact = m 2^e, 1/2 <= m < 1
    mpfr_t d;
    mpfr_init2(d, kPrecision);
    mpfr_set_d(d, v, MPFR_RNDN);
    mpfr_sub(d, d, exact, MPFR_RNDN);
    mpfr_abs(d, d, MPFR_RNDN);
    // Multiplying by 2^-exponent divides the difference by the ulp without rounding its digits.
    mpfr_mul_2si(d, d, -exponent, MPFR_RNDN);
    const double ulps = mpfr_get_d(d, MPFR_RNDN);
    mpfr_clear(d);
    return ulps;
}

struct TResult {
    double ownMax = 0.0, libraryMax = 0.0;
    double ownWorstX = 0.0, ownWorstY = 0.0;
    long ownAboveHalf = 0;
};

// Draws count arguments for one function and compares both implementations with the same MPFR
// value, keeping the largest errors.
TResult Measure(const TFunction& f, long count) {
    // The widest exponent range keeps exact results finite and nonzero far outside the double
    // range. It is set here, on the worker thread, because thread-safe builds of MPFR keep it per
    // thread.
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    mpfr_t x, y, exact;
    // The variable argument list ends at a null of pointer type, hence the cast.
    mpfr_inits2(kPrecision, x, y, exact, static_cast<mpfr_ptr>(nullptr));
    // The seed depends on the function's name and not on the thread, so the order in which workers
    // take functions does not change the results.
    uint64_t state = 0xACC0000u + std::hash<std::string>{}(f.name) % 1000;
    TResult result;
    for (long i = 0; i < count; ++i) {
        double a, b;
        f.draw(state, a, b);
        // A double has 53 significant bits, so the conversion to 256 bits is exact.
        mpfr_set_d(x, a, MPFR_RNDN);
        mpfr_set_d(y, b, MPFR_RNDN);
        f.reference(exact, x, y);
        const double own = UlpError(f.own(a, b), exact);
        const double library = UlpError(f.library(a, b), exact);
        // The values follow TResult's field order, so reordering the fields breaks this line. The
        // strict comparison keeps the first of several equally bad arguments.
        if (own > result.ownMax) result = {own, result.libraryMax, a, b, result.ownAboveHalf};
        // Correct rounding to nearest never errs by more than half an ulp, so this counts results
        // that are not the nearest double.
        if (own > 0.5) ++result.ownAboveHalf;
        result.libraryMax = std::max(result.libraryMax, library);
    }
    mpfr_clears(x, y, exact, static_cast<mpfr_ptr>(nullptr));
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    // Has to come before the threads start, since each inherits the floating-point environment of
    // the thread that creates it.
    std::fesetenv(FE_DFL_ENV);
    constexpr size_t kCount = std::size(kFunctions);
    std::vector<TResult> results(kCount);
    std::vector<std::thread> workers;
    size_t nextFunction = 0;
    std::mutex lock;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (;;) {
                size_t i;
                {
                    // The lock covers only taking the next index. Each index goes to one worker,
                    // so results[i] needs no lock, and the vector is never resized while they run.
                    const std::lock_guard<std::mutex> guard(lock);
                    if (nextFunction == kCount) return;
                    i = nextFunction++;
                }
                results[i] = Measure(kFunctions[i], count);
            }
        });
    }
    // The results are read only after every worker has finished.
    for (std::thread& w : workers) w.join();

    bool withinOneUlp = true;
    std::printf("| function | max error, own (ulp) | arguments above 0.5 ulp | worst argument | max error, glibc (ulp) |\n");
    std::printf("|---|---|---|---|---|\n");
    for (size_t i = 0; i < kCount; ++i) {
        const TResult& r = results[i];
        // %a prints the argument in hexadecimal, without rounding, so the worst case can be
        // repeated exactly.
        std::printf("| %s | %.3f | %ld of %ld | %a", kFunctions[i].name, r.ownMax, r.ownAboveHalf, count, r.ownWorstX);
        if (kFunctions[i].name == std::string("Pow") || kFunctions[i].name == std::string("Hypot"))
            std::printf(", %a", r.ownWorstY);
        std::printf(" | %.3f |\n", r.libraryMax);
        // An infinite error, from a misplaced NaN or infinity, fails here too.
        withinOneUlp = withinOneUlp && r.ownMax < 1.0;
    }
    return withinOneUlp ? 0 : 1;
}

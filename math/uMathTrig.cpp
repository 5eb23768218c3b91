// Sine, cosine and tangent: the argument reduced by quarter turns, then a kernel on [-pi/4, pi/4]. The polynomial
// coefficients come from tools/mathcheck/coefficients.py: minimax fits, each with the error it reaches noted.
#include "uMathRoutines.h"
#include "uMathPolynomial.h"
#include "uMathReduction.h"
#include "uMathTrigKernels.h"

namespace CalcMath {

namespace {

// tan(x + y), or -1 / tan(x + y) when `inverse`.
[[gnu::always_inline]] inline double TanKernel(double x, double y, bool inverse) {
    const bool folded = Magnitude(x) >= kTanFoldStart;
    const double sign = x < 0 ? -1.0 : 1.0;
    if (folded) {
        const TTanArgument<double> a = FoldedTanArgument(x, y, sign);
        x = a.x;
        y = a.y;
    }
    const double r = TanSum(x, y);
    const double w = x + r;
    if (folded) return FoldedTan(x, r, w, inverse ? -1.0 : 1.0, sign);
    return inverse ? NegativeReciprocal(x, r, w) : w;
}

// sin(q pi/2 + r) in the quarter q: sin r, cos r, -sin r, -cos r.
[[gnu::always_inline]] inline double SineInQuarter(int quarter, TDouble2 r) {
    switch (quarter & 3) {
        case 0: return SinKernel(r.hi, r.lo);
        case 1: return CosKernel(r.hi, r.lo);
        case 2: return -SinKernel(r.hi, r.lo);
        default: return -CosKernel(r.hi, r.lo);
    }
}

[[gnu::always_inline]] inline double SineOf(const TQuarterTurns& t) { return SineInQuarter(t.n, t.r); }
// cos x = sin(x + pi/2): one quarter on.
[[gnu::always_inline]] inline double CosineOf(const TQuarterTurns& t) { return SineInQuarter(t.n + 1, t.r); }
[[gnu::always_inline]] inline double TangentOf(const TQuarterTurns& t) { return TanKernel(t.r.hi, t.r.lo, t.n & 1); }

// F of the reduced argument. The rare large argument is reduced and answered in a function of its own, so that the
// common path keeps no stack frame for that reduction's result.
template <double (*F)(const TQuarterTurns&)>
[[gnu::noinline]] EXPRCALC_MATH_CALL TMathResult OfLargeArgument(double x) { return F(ReduceLarge(x)); }

template <double (*F)(const TQuarterTurns&)>
[[gnu::always_inline]] inline double OfReducedArgument(double x) {
    if (IsLargeForReduction(x)) [[unlikely]] return OfLargeArgument<F>(x);
    return F(ReduceModerate(x));
}

// Out of line: the invalid operation's volatile operands would give every routine a frame in 32-bit code.
[[gnu::noinline, gnu::cold]] EXPRCALC_MATH_CALL TMathResult OfNonFinite(double x) { return InvalidUnlessNaN(x); }

}  // namespace

EXPRCALC_MATH_CALL TMathResult Sin(double x) {
    if (!IsFinite(x)) return OfNonFinite(x);
    if (Magnitude(x) < kCubeNegligible) return x;
    return OfReducedArgument<SineOf>(x);
}

EXPRCALC_MATH_CALL TMathResult Cos(double x) {
    if (!IsFinite(x)) return OfNonFinite(x);
    if (Magnitude(x) < kCubeNegligible) return 1.0;
    return OfReducedArgument<CosineOf>(x);
}

EXPRCALC_MATH_CALL TMathResult Tan(double x) {
    if (!IsFinite(x)) return OfNonFinite(x);
    if (Magnitude(x) < kCubeNegligible) return x;
    return OfReducedArgument<TangentOf>(x);
}

}  // namespace CalcMath

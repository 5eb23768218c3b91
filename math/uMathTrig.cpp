// Sine, cosine and tangent: the argument reduced by quarter turns, then a kernel on [-pi/4, pi/4]. The polynomial
// coefficients come from tools/mathcheck/coefficients.py: minimax fits, each with the error it reaches noted.
#include "uMathRoutines.h"
#include "uMathPolynomial.h"
#include "uMathReduction.h"
#include "uMathTrigKernels.h"

namespace CalcMath {

namespace {

// tan x = x + T0 x^3 + x^5 T(x^2) on [0, 0.6745], relative error 2^-57.9.
constexpr double kTan0 = 0x1.5555555555563p-2;
constexpr double kTanRest[] = {
    0x1.111111110fea3p-3, 0x1.ba1ba1bb31253p-5, 0x1.664f48411b032p-6, 0x1.226e3e81ae95ap-7,
    0x1.d6d22fbc6bd65p-9, 0x1.7dbc693a71271p-10, 0x1.344ecacdcdc95p-11, 0x1.0268bbd99c44dp-12,
    0x1.48185c967d12ep-14, 0x1.2b4c01ef644a8p-14, -0x1.36db14aafccb2p-16, 0x1.b286a66e4e462p-16,
};
// From here to pi/4, tan x is found from tan(pi/4 - x), where the polynomial is more accurate.
constexpr double kTanFoldStart = 0.6744;

// -1 / (x + r), given w = x + r rounded: the first quotient a corrected once by its residue, which the halves
// of 26 bits of w and a give exactly (their product is exact and near -1).
[[gnu::always_inline]] inline double NegativeReciprocal(double x, double r, double w) {
    const double head = Split(w).hi;
    const double tail = r - (head - x);  // head + tail = x + r; head - x is exact
    const double a = -1.0 / w;
    const double t = Split(a).hi;
    const double residue = 1.0 + t * head;  // exact
    return t + a * (residue + t * tail);
}

// tan(x + y), or -1 / tan(x + y) when `inverse`.
[[gnu::always_inline]] inline double TanKernel(double x, double y, bool inverse) {
    const bool folded = Magnitude(x) >= kTanFoldStart;
    const double sign = x < 0 ? -1.0 : 1.0;
    if (folded) {
        // x + y becomes pi/4 - |x + y|, kept at double length.
        const double head = kQuarterPi.hi - sign * x;
        const double tail = kQuarterPi.lo - sign * y;
        const TDouble2 a = TwoSum(head, tail);
        x = a.hi;
        y = a.lo;
    }
    const double z = x * x;
    const double s = z * x;
    // tan(x + y) = tan x + y (1 + tan^2 x) to first order in y.
    const double r = (y + z * (s * PolynomialByEstrin(z, kTanRest) + y)) + kTan0 * s;
    const double w = x + r;
    if (folded) {
        // tan(pi/4 - t) = 1 - 2t / (1 + t), -cot(pi/4 - t) = -1 - 2t / (1 - t), with t = x + r = w.
        const double v = inverse ? -1.0 : 1.0;
        return sign * (v - 2.0 * (x - (w * w / (w + v) - r)));
    }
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

}  // namespace

EXPRCALC_MATH_CALL TMathResult Sin(double x) {
    if (!IsFinite(x)) return InvalidUnlessNaN(x);
    if (Magnitude(x) < kCubeNegligible) return x;
    return OfReducedArgument<SineOf>(x);
}

EXPRCALC_MATH_CALL TMathResult Cos(double x) {
    if (!IsFinite(x)) return InvalidUnlessNaN(x);
    if (Magnitude(x) < kCubeNegligible) return 1.0;
    return OfReducedArgument<CosineOf>(x);
}

EXPRCALC_MATH_CALL TMathResult Tan(double x) {
    if (!IsFinite(x)) return InvalidUnlessNaN(x);
    if (Magnitude(x) < kCubeNegligible) return x;
    return OfReducedArgument<TangentOf>(x);
}

}  // namespace CalcMath

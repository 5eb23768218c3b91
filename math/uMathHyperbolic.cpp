// Hyperbolic sine, cosine and tangent from e^|x| and e^-|x| of one table reduction, summed so that the head of the
// sum is exact and one rounding dominates; near 0 sinh and tanh from their odd series, where e^x - e^-x would
// cancel. Far out, e^|x| / 2 alone: e^-|x| no longer reaches the last bit.
#include <cmath>
#include <cstdint>

#include "uMathExpPair.h"
#include "uMathHyperbolicKernels.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

// Beyond this e^|x| / 2 overflows whatever its last bits (ln(2 DBL_MAX) is about 710.48).
constexpr double kHalfExpOverflowBeyond = 711.0;

// e^|x| / 2 for kOneSidedFrom <= |x|: overflow where it leaves the double range, raised by the last multiplication.
double HalfExp(double ax) {
    if (ax > kHalfExpOverflowBeyond) return Overflow();
    const TExpPairReduction e = ReduceForExpPair(ax);
    const TDouble2& t = kExp2Over128[e.j];
    const double mantissa = t.hi + (t.lo + t.hi * (e.even + e.odd));
    return mantissa * TwoTo(e.k - 2) * 2.0;
}

THalfExponentials<double> HalfExponentials(double ax) {
    const TExpPairReduction e = ReduceForExpPair(ax);
    const TDouble2& t = kExp2Over128[e.j];
    const TDouble2& mirror = kExp2Over128[kExpPairTableSize - e.j];
    const double upScale = TwoTo(e.k - 1);
    const double downScale = TwoTo(-e.k - 2);
    return {t.hi * upScale, t.lo * upScale, mirror.hi * downScale, mirror.lo * downScale, e.even, e.odd};
}

}  // namespace

EXPRCALC_MATH_CALL TMathResult Sinh(double x) {
    const double ax = Magnitude(x);
    if (!std::isless(ax, kOneSidedFrom)) {
        if (IsNaN(x)) return x + x;
        if (ax > DBL_MAX) return x;
        return WithSignOf(HalfExp(ax), x);
    }
    if (ax < kSinhSeriesBelow) return SinhSeries(x);
    return WithSignOf(SinhOfHalves(HalfExponentials(ax)), x);
}

EXPRCALC_MATH_CALL TMathResult Cosh(double x) {
    const double ax = Magnitude(x);
    if (!std::isless(ax, kOneSidedFrom)) {
        if (IsNaN(x)) return x + x;
        if (ax > DBL_MAX) return ax;
        return HalfExp(ax);
    }
    return CoshOfHalves(HalfExponentials(ax));
}

namespace {

// tanh x for kTanhSeriesBelow <= x < kOneSidedFrom: e^2x at double length from the table, its head at least 1.28.
double TanhFromTable(double ax) {
    const TExpPairReduction e = ReduceForExpPair(2.0 * ax);
    const TDouble2& t = kExp2Over128[e.j];
    const double scale = TwoTo(e.k);
    return TanhOfExponential(t.hi * scale, t.lo * scale, e.r);
}

}  // namespace

EXPRCALC_MATH_CALL TMathResult Tanh(double x) {
    const double ax = Magnitude(x);
    if (!std::isless(ax, kOneSidedFrom)) {
        if (IsNaN(x)) return x + x;
        return WithSignOf(1.0, x);
    }
    if (ax < kTanhSeriesBelow) {
        // On |x|, the sign put back: x^3 K(x^2) has the opposite sign of x, and -0 + 0 would lose the zero's.
        return WithSignOf(TanhSeries(ax), x);
    }
    return WithSignOf(TanhFromTable(ax), x);
}

}  // namespace CalcMath

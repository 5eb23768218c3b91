// Hyperbolic sine, cosine and tangent from e^|x| - 1 at double length, so that nothing cancels near 0; far out,
// from e^(|x| - ln2), where e^-|x| no longer reaches the last bit.
#include "uMathExp.h"
#include "uMathLog.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

// From here on e^-|x| is below 2^-63 of e^|x|.
constexpr double kOneSidedFrom = 22.0;

// e^|x| / 2 for |x| >= kOneSidedFrom: overflows where the result leaves the double range.
double HalfExp(double ax) { return ExpDouble2(Add({ax, 0.0}, {-kLn2.hi, -kLn2.lo})); }

}  // namespace

// sinh x = (E + E / (E + 1)) / 2 with E = e^|x| - 1.
EXPRCALC_MATH_CALL TMathResult Sinh(double x) {
    const double ax = Magnitude(x);
    if (IsNaN(x)) return x + x;
    if (ax > DBL_MAX || ax < kCubeNegligible) return x;
    if (ax >= kOneSidedFrom) return WithSignOf(HalfExp(ax), x);
    const TDouble2 e = ExpM1Double2(ax);
    const TDouble2 sum = Add(e, Divide(e, Add(e, {1.0, 0.0})));
    return WithSignOf(0.5 * sum.hi, x);
}

// cosh x = 1 + E^2 / (2 (E + 1)) with E = e^|x| - 1.
EXPRCALC_MATH_CALL TMathResult Cosh(double x) {
    const double ax = Magnitude(x);
    if (IsNaN(x)) return x + x;
    if (ax > DBL_MAX) return ax;
    if (ax < kCubeNegligible) return 1.0;
    if (ax >= kOneSidedFrom) return HalfExp(ax);
    const TDouble2 e = ExpM1Double2(ax);
    const TDouble2 excess = Divide(Multiply(e, e), Add(e, {1.0, 0.0}));
    return Add({1.0, 0.0}, {0.5 * excess.hi, 0.5 * excess.lo}).hi;
}

// tanh x = E / (E + 2) with E = e^(2|x|) - 1.
EXPRCALC_MATH_CALL TMathResult Tanh(double x) {
    const double ax = Magnitude(x);
    if (IsNaN(x)) return x + x;
    if (ax < kCubeNegligible) return x;
    if (ax >= kOneSidedFrom) return WithSignOf(1.0, x);
    const TDouble2 e = ExpM1Double2(2.0 * ax);
    return WithSignOf(Divide(e, Add(e, {2.0, 0.0})).hi, x);
}

}  // namespace CalcMath

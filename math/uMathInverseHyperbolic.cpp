// Inverse hyperbolic sine, cosine and tangent: an odd series for small arguments, else the plain logarithm of an
// argument formed at double length, its tail handed to the logarithm as a correction. The series' coefficients
// come from tools/mathcheck/coefficients.py.
#include "uMathDouble2.h"
#include "uMathInverseHyperbolicKernels.h"
#include "uMathLogKernel.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

// log(x + sqrt(s)) for s = a + b.hi + b.lo > 0 (a >= 0, b exact), x >= 0 (uMathInverseHyperbolicKernels.h).
[[gnu::always_inline]] inline double LogOfSumWithRoot(double x, double a, TDouble2 b) {
    const TLogArgument<double> argument = SumWithRoot(x, a, b.hi, b.lo, std::sqrt(a + b.hi));
    return NaturalLogKernel(argument.x, argument.tail);
}

// log 2x + v R(v), v = 1/x^2: the quotient and the series run while the logarithm reduces x.
[[gnu::always_inline]] inline double LogOfDoubled(double x, const double (&rest)[6]) {
    return NaturalLogKernel(x, DoubledTail(x, rest), 1);
}

[[gnu::always_inline]] inline TDouble2 SquareOf(double v) {
    const TProduct<double> p = ProductOf(v, v);
    return {p.hi, p.lo};
}

}  // namespace

// log(|x| + sqrt(x^2 + 1)) with the sign of x.
EXPRCALC_MATH_CALL TMathResult Asinh(double x) {
    const double ax = Magnitude(x);
    if (IsNaN(x)) return x + x;
    if (ax > DBL_MAX || ax < kCubeNegligible) return x;
    if (ax < kSeriesEnd) return OddSeries(x, kAsinhSeries);
    double result;
    if (ax >= kAcoshDoubling) {
        result = NaturalLogKernel(ax, 0.0, 1);
    } else if (ax >= kDoubledForm) {
        result = LogOfDoubled(ax, kAsinhRest);
    } else {
        result = LogOfSumWithRoot(ax, 1.0, SquareOf(ax));
    }
    return WithSignOf(result, x);
}

// log(x + sqrt(x^2 - 1)); below 8 with x^2 - 1 = 2t + t^2, t = x - 1 exact, which keeps its relative accuracy
// near 1.
EXPRCALC_MATH_CALL TMathResult Acosh(double x) {
    if (IsNaN(x)) return x + x;
    if (x < 1.0) return InvalidOperation();
    if (x > DBL_MAX) return x;
    if (x == 1.0) return 0.0;
    if (x >= kAcoshDoubling) return NaturalLogKernel(x, 0.0, 1);
    if (x >= kDoubledForm) return LogOfDoubled(x, kAcoshRest);
    const double t = x - 1.0;
    return LogOfSumWithRoot(x, 2.0 * t, SquareOf(t));
}

// log((1 + x) / (1 - x)) / 2: the quotient's head and its remainder, the remainder over 1 + x as the tail.
EXPRCALC_MATH_CALL TMathResult Atanh(double x) {
    if (IsNaN(x)) return x + x;
    const double ax = Magnitude(x);
    if (ax > 1.0) return InvalidOperation();
    if (ax == 1.0) return DivisionByZero(x);
    if (ax < kCubeNegligible) return x;
    if (ax < kSeriesEnd) return OddSeries(x, kAtanhSeries);
    const TLogArgument<double> argument = AtanhQuotient(ax);
    return WithSignOf(0.5 * NaturalLogKernel(argument.x, argument.tail), x);
}

}  // namespace CalcMath

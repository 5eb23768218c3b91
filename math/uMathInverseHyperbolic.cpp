// Inverse hyperbolic sine, cosine and tangent: an odd series for small arguments, else the plain logarithm of an
// argument formed at double length, its tail handed to the logarithm as a correction. The series' coefficients
// come from tools/mathcheck/coefficients.py.
#include "uMathDouble2.h"
#include "uMathLogKernel.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

// From here on x + sqrt(x^2 +- 1) is 2x to within 2^-58 relative, and x^2 would soon overflow.
constexpr double kAcoshDoubling = 0x1p28;
// Below this asinh and atanh take their series: there the logarithm's argument would be within 2^-4 of 1.
constexpr double kSeriesEnd = 0x1p-4;
// From here on x +- sqrt(x^2 +- 1) is formed as 2x +- 1/(x + sqrt(x^2 +- 1)): the second term, off by a few
// roundings, is below 1/60 of the first, which leaves a, the logarithm's argument, within 2^-57 of itself.
constexpr double kReciprocalForm = 4.0;

// asinh x = x + x^3 S(x^2), atanh x = x + x^3 T(x^2) for |x| < 2^-4: relative error 2^-70 and 2^-69.
constexpr double kAsinhSeries[] = {
    -0x1.5555555555555p-3, 0x1.3333333332989p-4, -0x1.6db6db67fe171p-5,
    0x1.f1c7047aa141ap-6,  -0x1.6e7416fffce86p-6, 0x1.12a3743573195p-6,
};
constexpr double kAtanhSeries[] = {
    0x1.5555555555555p-2, 0x1.999999999a393p-3, 0x1.2492492181ddep-3,
    0x1.c71c7f4757161p-4, 0x1.744eb99bf26c0p-4, 0x1.41fa9df9cd619p-4,
};

double OddSeries(double x, const double (&c)[6]) {
    const double z = x * x;
    const double z2 = z * z;
    const double series = (c[0] + z * c[1]) + z2 * ((c[2] + z * c[3]) + z2 * (c[4] + z * c[5]));
    return x + x * z * series;
}

// a b exactly but for the product of the low halves, which is off by 2^-105 a b at most: each factor split by its
// bits into 26 and 27 significant bits, cheaper than by multiplication.
TDouble2 ProductOf(double a, double b) {
    constexpr uint64_t kHighHalf = ~((uint64_t{1} << 27) - 1);
    const double aHi = FromBits(BitsOf(a) & kHighHalf), aLo = a - aHi;
    const double bHi = FromBits(BitsOf(b) & kHighHalf), bLo = b - bHi;
    const double product = a * b;
    return {product, (((aHi * bHi - product) + aHi * bLo) + aLo * bHi) + aLo * bLo};
}

TDouble2 SquareOf(double v) { return ProductOf(v, v); }

// log(x + sqrt(s)) for s = s.hi + s.lo > 0 at double length, x >= 0: the root r of s.hi corrected to first order,
// r + D/2r with D = s - r^2, and x + r exactly; both corrections join the logarithm's tail as one quotient.
double LogOfSumWithRoot(double x, TDouble2 s) {
    const double root = std::sqrt(s.hi);  // one correctly rounded instruction
    const TDouble2 rootSquare = SquareOf(root);
    const double residue = ((s.hi - rootSquare.hi) - rootSquare.lo) + s.lo;
    const TDouble2 sum = TwoSum(x, root);
    const double twiceRoot = 2.0 * root;
    return NaturalLogKernel(sum.hi, (twiceRoot * sum.lo + residue) / (twiceRoot * sum.hi));
}

// log(2x + d), d = +-1/(x + sqrt(x^2 +- 1)) the rest of x + sqrt(x^2 +- 1): |d| is also 1/a to a few roundings,
// which turns the sum's rounding error into the logarithm's tail without a division.
double LogOfDoubledSum(double x, double d) {
    const double twice = 2.0 * x;
    const double sum = twice + d;
    return NaturalLogKernel(sum, (d - (sum - twice)) * Magnitude(d));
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
    } else if (ax >= kReciprocalForm) {
        result = LogOfDoubledSum(ax, 1.0 / (ax + std::sqrt(ax * ax + 1.0)));
    } else {
        const TDouble2 square = SquareOf(ax);
        const TDouble2 sum = TwoSum(1.0, square.hi);
        result = LogOfSumWithRoot(ax, {sum.hi, sum.lo + square.lo});
    }
    return WithSignOf(result, x);
}

// log(x + sqrt(x^2 - 1)); below 4 with x^2 - 1 = 2t + t^2, t = x - 1 exact, which keeps its relative accuracy
// near 1.
EXPRCALC_MATH_CALL TMathResult Acosh(double x) {
    if (IsNaN(x)) return x + x;
    if (x < 1.0) return InvalidOperation();
    if (x > DBL_MAX) return x;
    if (x == 1.0) return 0.0;
    if (x >= kAcoshDoubling) return NaturalLogKernel(x, 0.0, 1);
    if (x >= kReciprocalForm) return LogOfDoubledSum(x, -1.0 / (x + std::sqrt(x * x - 1.0)));
    const double t = x - 1.0;
    const TDouble2 square = SquareOf(t);
    const TDouble2 sum = TwoSum(2.0 * t, square.hi);
    return LogOfSumWithRoot(x, {sum.hi, sum.lo + square.lo});
}

// log((1 + x) / (1 - x)) / 2: the quotient's head and its remainder, the remainder over 1 + x as the tail.
EXPRCALC_MATH_CALL TMathResult Atanh(double x) {
    if (IsNaN(x)) return x + x;
    const double ax = Magnitude(x);
    if (ax > 1.0) return InvalidOperation();
    if (ax == 1.0) return DivisionByZero(x);
    if (ax < kCubeNegligible) return x;
    if (ax < kSeriesEnd) return OddSeries(x, kAtanhSeries);
    const TDouble2 numerator = FastTwoSum(1.0, ax);
    const TDouble2 denominator = FastTwoSum(1.0, -ax);
    const double quotient = numerator.hi / denominator.hi;
    const TDouble2 product = ProductOf(quotient, denominator.hi);
    const double remainder =
        (((numerator.hi - product.hi) - product.lo) + numerator.lo) - quotient * denominator.lo;
    return WithSignOf(0.5 * NaturalLogKernel(quotient, remainder / numerator.hi), x);
}

}  // namespace CalcMath

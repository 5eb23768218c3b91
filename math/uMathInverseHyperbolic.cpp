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
// From here on asinh x and acosh x are log 2x + log((1 + sqrt(1 +- v))/2), v = 1/x^2 <= 1/64: the second term a
// series in v, computed beside the logarithm instead of before it.
constexpr double kDoubledForm = 8.0;

// asinh x = x + x^3 S(x^2), atanh x = x + x^3 T(x^2) for |x| < 2^-4: relative error 2^-70 and 2^-69.
constexpr double kAsinhSeries[] = {
    -0x1.5555555555555p-3, 0x1.3333333332989p-4, -0x1.6db6db67fe171p-5,
    0x1.f1c7047aa141ap-6,  -0x1.6e7416fffce86p-6, 0x1.12a3743573195p-6,
};
constexpr double kAtanhSeries[] = {
    0x1.5555555555555p-2, 0x1.999999999a393p-3, 0x1.2492492181ddep-3,
    0x1.c71c7f4757161p-4, 0x1.744eb99bf26c0p-4, 0x1.41fa9df9cd619p-4,
};

// log((1 + sqrt(1 + v))/2) = v R(v) and log((1 + sqrt(1 - v))/2) = v R'(v) for v <= 1/64: absolute error 2^-60.9
// and 2^-60.5, where the results exceed 2.7.
constexpr double kAsinhRest[] = {
    0x1.fffffffffffc2p-3, -0x1.7fffffffda4d3p-4, 0x1.aaaaaa306097ap-5,
    -0x1.17ffa4bd29b03p-5, 0x1.92ee378995257p-6, -0x1.271e225a4a38fp-6,
};
constexpr double kAcoshRest[] = {
    -0x1.fffffffffffbcp-3, -0x1.80000000296abp-4, -0x1.aaaaaa24eee60p-5,
    -0x1.1800632eb0041p-5, -0x1.92e8f41e7217fp-6, -0x1.419bd7ed5c47ap-6,
};

[[gnu::always_inline]] inline double OddSeries(double x, const double (&c)[6]) {
    const double z = x * x;
    const double z2 = z * z;
    const double series = (c[0] + z * c[1]) + z2 * ((c[2] + z * c[3]) + z2 * (c[4] + z * c[5]));
    return x + x * z * series;
}

// a b exactly but for the product of the low halves, which is off by 2^-105 a b at most: each factor split by its
// bits into 26 and 27 significant bits, cheaper than by multiplication.
[[gnu::always_inline]] inline TDouble2 ProductOf(double a, double b) {
    constexpr uint64_t kHighHalf = ~((uint64_t{1} << 27) - 1);
    const double aHi = FromBits(BitsOf(a) & kHighHalf), aLo = a - aHi;
    const double bHi = FromBits(BitsOf(b) & kHighHalf), bLo = b - bHi;
    const double product = a * b;
    return {product, (((aHi * bHi - product) + aHi * bLo) + aLo * bHi) + aLo * bLo};
}

[[gnu::always_inline]] inline TDouble2 SquareOf(double v) { return ProductOf(v, v); }

// log(x + sqrt(s)) for s = a + b.hi + b.lo > 0 (a >= 0, b exact), x >= 0: the root r of the rounded sum, which
// the logarithm's reduction takes at once, then to first order r + D/2r with D = s - r^2 exactly, and x + r
// exactly; both corrections join the logarithm's tail as one quotient, which runs beside the reduction.
[[gnu::always_inline]] inline double LogOfSumWithRoot(double x, double a, TDouble2 b) {
    const double root = std::sqrt(a + b.hi);  // one correctly rounded instruction
    const TDouble2 sum = TwoSum(x, root);
    const TDouble2 rootSquare = SquareOf(root);
    // r^2 is within a few roundings of a + b.hi, at most twice the larger of them: both differences are exact.
    const double larger = a > b.hi ? a : b.hi, smaller = a > b.hi ? b.hi : a;
    const double residue = ((larger - rootSquare.hi) + smaller) + (b.lo - rootSquare.lo);
    const double twiceRoot = 2.0 * root;
    return NaturalLogKernel(sum.hi, (twiceRoot * sum.lo + residue) / (twiceRoot * sum.hi));
}

// log 2x + v R(v), v = 1/x^2: the quotient and the series run while the logarithm reduces x.
[[gnu::always_inline]] inline double LogOfDoubled(double x, const double (&rest)[6]) {
    const double v = 1.0 / (x * x);
    const double v2 = v * v;
    const double series = (rest[0] + v * rest[1]) + v2 * ((rest[2] + v * rest[3]) + v2 * (rest[4] + v * rest[5]));
    return NaturalLogKernel(x, v * series, 1);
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
    const TDouble2 numerator = FastTwoSum(1.0, ax);
    const TDouble2 denominator = FastTwoSum(1.0, -ax);
    const double quotient = numerator.hi / denominator.hi;
    const TDouble2 product = ProductOf(quotient, denominator.hi);
    const double remainder =
        (((numerator.hi - product.hi) - product.lo) + numerator.lo) - quotient * denominator.lo;
    return WithSignOf(0.5 * NaturalLogKernel(quotient, remainder / numerator.hi), x);
}

}  // namespace CalcMath

// The inverse hyperbolic functions' series and the arguments of their logarithms, for a double or for lanes of
// doubles (uMathLanes.h): one source, so that both forms make the same operations in the same order. The series'
// coefficients come from tools/mathcheck/coefficients.py.
#ifndef EXPRCALC_UMATHINVERSEHYPERBOLICKERNELS_H
#define EXPRCALC_UMATHINVERSEHYPERBOLICKERNELS_H

#include <type_traits>

#include "uMathPowBits.h"

namespace CalcMath {

// From here on x + sqrt(x^2 +- 1) is 2x to within 2^-58 relative, and x^2 would soon overflow.
inline constexpr double kAcoshDoubling = 0x1p28;
// Below this asinh and atanh take their series: there the logarithm's argument would be within 2^-4 of 1.
inline constexpr double kSeriesEnd = 0x1p-4;
// From here on asinh x and acosh x are log 2x + log((1 + sqrt(1 +- v))/2), v = 1/x^2 <= 1/64: the second term a
// series in v, computed beside the logarithm instead of before it.
inline constexpr double kDoubledForm = 8.0;

// asinh x = x + x^3 S(x^2), atanh x = x + x^3 T(x^2) for |x| < 2^-4: relative error 2^-70 and 2^-69.
inline constexpr double kAsinhSeries[] = {
    -0x1.5555555555555p-3, 0x1.3333333332989p-4, -0x1.6db6db67fe171p-5,
    0x1.f1c7047aa141ap-6,  -0x1.6e7416fffce86p-6, 0x1.12a3743573195p-6,
};
inline constexpr double kAtanhSeries[] = {
    0x1.5555555555555p-2, 0x1.999999999a393p-3, 0x1.2492492181ddep-3,
    0x1.c71c7f4757161p-4, 0x1.744eb99bf26c0p-4, 0x1.41fa9df9cd619p-4,
};

// log((1 + sqrt(1 + v))/2) = v R(v) and log((1 + sqrt(1 - v))/2) = v R'(v) for v <= 1/64: absolute error 2^-60.9
// and 2^-60.5, where the results exceed 2.7.
inline constexpr double kAsinhRest[] = {
    0x1.fffffffffffc2p-3, -0x1.7fffffffda4d3p-4, 0x1.aaaaaa306097ap-5,
    -0x1.17ffa4bd29b03p-5, 0x1.92ee378995257p-6, -0x1.271e225a4a38fp-6,
};
inline constexpr double kAcoshRest[] = {
    -0x1.fffffffffffbcp-3, -0x1.80000000296abp-4, -0x1.aaaaaa24eee60p-5,
    -0x1.1800632eb0041p-5, -0x1.92e8f41e7217fp-6, -0x1.419bd7ed5c47ap-6,
};

template <class T>
[[gnu::always_inline]] inline T OddSeries(T x, const double (&c)[6]) {
    const T z = x * x;
    const T z2 = z * z;
    const T series = (c[0] + z * c[1]) + z2 * ((c[2] + z * c[3]) + z2 * (c[4] + z * c[5]));
    return x + x * z * series;
}

// a b exactly but for the product of the low halves, which is off by 2^-105 a b at most: each factor split by its
// bits into 26 and 27 significant bits, cheaper than by multiplication.
template <class T>
struct TProduct {
    T hi, lo;
};
template <class T>
[[gnu::always_inline]] inline TProduct<T> ProductOf(T a, T b) {
    const T aHi = WithLowBitsCleared(a, 27), aLo = a - aHi;
    const T bHi = WithLowBitsCleared(b, 27), bLo = b - bHi;
    const T product = a * b;
    return {product, (((aHi * bHi - product) + aHi * bLo) + aLo * bHi) + aLo * bLo};
}

// The larger and the smaller of a and b: a double's choice, or each lane's.
template <class T>
[[gnu::always_inline]] inline T LargerOf(T a, T b) {
    if constexpr (std::is_same_v<T, double>) return a > b ? a : b;
    else return Select(a > b, a, b);
}
template <class T>
[[gnu::always_inline]] inline T SmallerOf(T a, T b) {
    if constexpr (std::is_same_v<T, double>) return a > b ? b : a;
    else return Select(a > b, b, a);
}

// The natural logarithm's argument and the tail it takes as a correction.
template <class T>
struct TLogArgument {
    T x, tail;
};

// x + sqrt(s) for s = a + bHi + bLo > 0 (a >= 0, b exact), x >= 0, given root, the root of the rounded sum a + bHi,
// which the logarithm's reduction takes at once; then to first order r + D/2r with D = s - r^2 exactly, and x + r
// exactly: both corrections join the logarithm's tail as one quotient, which runs beside the reduction.
template <class T>
[[gnu::always_inline]] inline TLogArgument<T> SumWithRoot(T x, T a, T bHi, T bLo, T root) {
    const T sum = x + root;
    const T rootPart = sum - x;
    const T sumLo = (x - (sum - rootPart)) + (root - rootPart);
    const TProduct<T> rootSquare = ProductOf(root, root);
    // r^2 is within a few roundings of a + b.hi, at most twice the larger of them: both differences are exact.
    const T residue = ((LargerOf(a, bHi) - rootSquare.hi) + SmallerOf(a, bHi)) + (bLo - rootSquare.lo);
    const T twiceRoot = 2.0 * root;
    return {sum, (twiceRoot * sumLo + residue) / (twiceRoot * sum)};
}

// v R(v), v = 1/x^2: the tail of log 2x for log 2x + v R(v).
template <class T>
[[gnu::always_inline]] inline T DoubledTail(T x, const double (&rest)[6]) {
    const T v = 1.0 / (x * x);
    const T v2 = v * v;
    const T series = (rest[0] + v * rest[1]) + v2 * ((rest[2] + v * rest[3]) + v2 * (rest[4] + v * rest[5]));
    return v * series;
}

// (1 + x) / (1 - x) for 2^-4 <= x < 1: the quotient's head, and its remainder over 1 + x as the tail.
template <class T>
[[gnu::always_inline]] inline TLogArgument<T> AtanhQuotient(T ax) {
    const T numerator = 1.0 + ax;
    const T numeratorLo = ax - (numerator - 1.0);
    const T minusAx = -ax;
    const T denominator = 1.0 + minusAx;
    const T denominatorLo = minusAx - (denominator - 1.0);
    const T quotient = numerator / denominator;
    const TProduct<T> product = ProductOf(quotient, denominator);
    const T remainder = (((numerator - product.hi) - product.lo) + numeratorLo) - quotient * denominatorLo;
    return {quotient, remainder / numerator};
}

}  // namespace CalcMath

#endif

// The kernels of sine, cosine and tangent on [-pi/4, pi/4], for a double or for lanes of doubles (uMathLanes.h): one
// source, so that both forms make the same operations in the same order. The polynomial coefficients come from
// tools/mathcheck/coefficients.py: minimax fits, each with the error it reaches noted.
#ifndef EXPRCALC_UMATHTRIGKERNELS_H
#define EXPRCALC_UMATHTRIGKERNELS_H

#include "uMathPolynomial.h"
#include "uMathReduction.h"

namespace CalcMath {

// Kernels on [-pi/4, pi/4], for x + y with |y| at most half an ulp of x.

// sin x = x + S1 x^3 + x^5 S(x^2), relative error 2^-57.8.
inline constexpr double kSin1 = -0x1.5555555555548p-3;
inline constexpr double kSinRest[] = {
    0x1.111111110f730p-7, -0x1.a01a019be9317p-13, 0x1.71de35553c913p-19,
    -0x1.ae5e4b935bf9bp-26, 0x1.5d8b5a8340572p-33,
};
// cos x = 1 - x^2/2 + x^4 C(x^2), relative error 2^-63.9.
inline constexpr double kCosCoefficients[] = {
    0x1.555555555554bp-5, -0x1.6c16c16c15013p-10, 0x1.a01a019c8ed15p-16,
    -0x1.27e4f7f141e46p-22, 0x1.1ee9db8edeb11p-29, -0x1.8fa65ef91ab9fp-37,
};
// sin(x + y) = sin x + y cos x to first order in y; x is exact, the rest is small.
template <class T>
[[gnu::always_inline]] inline T SinKernel(T x, T y) {
    const T z = x * x;
    const T v = z * x;
    const T r = Polynomial(z, kSinRest);
    return x - ((z * (0.5 * y - v * r) - y) - v * kSin1);
}

// cos(x + y) = cos x - x y to first order in y; 1 - x^2/2 is formed with its rounding error recovered.
template <class T>
[[gnu::always_inline]] inline T CosKernel(T x, T y) {
    const T z = x * x;
    const T r = z * Polynomial(z, kCosCoefficients);
    const T halfZ = 0.5 * z;
    const T w = 1.0 - halfZ;
    return w + (((1.0 - w) - halfZ) + (z * r - x * y));
}

// tan x = x + T0 x^3 + x^5 T(x^2) on [0, 0.6745], relative error 2^-57.9.
inline constexpr double kTan0 = 0x1.5555555555563p-2;
inline constexpr double kTanRest[] = {
    0x1.111111110fea3p-3, 0x1.ba1ba1bb31253p-5, 0x1.664f48411b032p-6, 0x1.226e3e81ae95ap-7,
    0x1.d6d22fbc6bd65p-9, 0x1.7dbc693a71271p-10, 0x1.344ecacdcdc95p-11, 0x1.0268bbd99c44dp-12,
    0x1.48185c967d12ep-14, 0x1.2b4c01ef644a8p-14, -0x1.36db14aafccb2p-16, 0x1.b286a66e4e462p-16,
};
// From here to pi/4, tan x is found from tan(pi/4 - x), where the polynomial is more accurate.
inline constexpr double kTanFoldStart = 0.6744;

// -1 / (x + r), given w = x + r rounded: the first quotient a corrected once by its residue, which the halves
// of 26 bits of w and a give exactly (their product is exact and near -1).
template <class T>
[[gnu::always_inline]] inline T NegativeReciprocal(T x, T r, T w) {
    const T head = SplitHead(w);
    const T tail = r - (head - x);  // head + tail = x + r; head - x is exact
    const T a = -1.0 / w;
    const T t = SplitHead(a);
    const T residue = 1.0 + t * head;  // exact
    return t + a * (residue + t * tail);
}

// x + y becomes pi/4 - |x + y|, kept at double length (TwoSum of uMathDouble2.h); sign is x's.
template <class T>
struct TTanArgument {
    T x, y;
};
template <class T>
[[gnu::always_inline]] inline TTanArgument<T> FoldedTanArgument(T x, T y, T sign) {
    const T head = kQuarterPi.hi - sign * x;
    const T tail = kQuarterPi.lo - sign * y;
    const T sum = head + tail;
    const T tailPart = sum - head;
    return {sum, (head - (sum - tailPart)) + (tail - tailPart)};
}

// tan(x + y) - x = y (1 + tan^2 x) to first order in y, beside the series.
template <class T>
[[gnu::always_inline]] inline T TanSum(T x, T y) {
    const T z = x * x;
    const T s = z * x;
    return (y + z * (s * PolynomialByEstrin(z, kTanRest) + y)) + kTan0 * s;
}

// tan(pi/4 - t) = 1 - 2t / (1 + t), -cot(pi/4 - t) = -1 - 2t / (1 - t), with t = x + r = w; v is 1 or -1.
template <class T>
[[gnu::always_inline]] inline T FoldedTan(T x, T r, T w, T v, T sign) {
    return sign * (v - 2.0 * (x - (w * w / (w + v) - r)));
}

}  // namespace CalcMath

#endif

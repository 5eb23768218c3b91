// The kernels of sine and cosine on [-pi/4, pi/4], for a double or for lanes of doubles (uMathLanes.h): one
// source, so that both forms make the same operations in the same order. The polynomial coefficients come from
// tools/mathcheck/coefficients.py: minimax fits, each with the error it reaches noted.
#ifndef EXPRCALC_UMATHTRIGKERNELS_H
#define EXPRCALC_UMATHTRIGKERNELS_H

#include "uMathPolynomial.h"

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

}  // namespace CalcMath

#endif

// The sums of the hyperbolic functions below kOneSidedFrom, for a double or for lanes of doubles (uMathLanes.h):
// one source, so that both forms make the same operations in the same order (uMathHyperbolic.cpp says why each
// sum is as it is). The series come from tools/mathcheck/coefficients.py.
#ifndef EXPRCALC_UMATHHYPERBOLICKERNELS_H
#define EXPRCALC_UMATHHYPERBOLICKERNELS_H

#include "uMathPolynomial.h"
#include "uMathPowBits.h"

namespace CalcMath {

// From here on e^-|x| is below 2^-63 of e^|x|, and tanh x rounds to 1.
inline constexpr double kOneSidedFrom = 22.0;

// Below this sinh x comes from its series: beyond, e^x - e^-x cancels by at most a factor 4.1, and the terms
// rounded outside the exact head stay below 2^-6 of the result.
inline constexpr double kSinhSeriesBelow = 0.25;
// sinh x = x + x^3 H(x^2) on [0, 1/4], minimax relative to sinh x: error 2^-65.
inline constexpr double kSinhSeries[] = {
    0x1.5555555555555p-3, 0x1.1111111111372p-7, 0x1.a01a019f31c76p-13, 0x1.71de36f5c7bb9p-19, 0x1.aeb80cc636344p-26,
};

// Below this tanh x comes from its series; beyond, e^2x - 1 is at least 0.28 and the terms rounded outside the
// exact heads of e^2x - 1 and e^2x + 1 stay below 2^-6 of them.
inline constexpr double kTanhSeriesBelow = 0.125;
// tanh x = x + x^3 K(x^2) on [0, 1/8], minimax relative to tanh x: error 2^-64.
inline constexpr double kTanhSeries[] = {
    -0x1.5555555555552p-2, 0x1.111111110f10ep-3, -0x1.ba1ba1ad4ec9bp-5,
    0x1.664f35ad92ebdp-6,  -0x1.22602fe9ff933p-7, 0x1.cc88a7b49fd2dp-9,
};

// e^|x| / 2 and e^-|x| / 2 without their factors e^r and e^-r, at double length (the scaling is exact), and
// e^r = 1 + even + odd, for |x| < kOneSidedFrom. The first is the larger.
template <class T>
struct THalfExponentials {
    T upHi, upLo, downHi, downLo;
    T even, odd;
};

// cosh x = (e^x + e^-x)/2 cosh r + (e^x - e^-x)/2 sinh r, of which the first sum taken exactly.
template <class T>
[[gnu::always_inline]] inline T CoshOfHalves(const THalfExponentials<T>& h) {
    const T sum = h.upHi + h.downHi;
    const T sumLo = h.downHi - (sum - h.upHi);
    const T difference = h.upHi - h.downHi;
    const T tail = (sumLo + (h.upLo + h.downLo)) + (sum * h.even + difference * h.odd);
    return sum + tail;
}

// sinh x = (e^x - e^-x)/2 cosh r + (e^x + e^-x)/2 sinh r, the first difference taken exactly.
template <class T>
[[gnu::always_inline]] inline T SinhOfHalves(const THalfExponentials<T>& h) {
    const T minusDown = -h.downHi;
    const T difference = h.upHi + minusDown;
    const T differenceLo = minusDown - (difference - h.upHi);
    const T sum = h.upHi + h.downHi;
    const T tail = (differenceLo + (h.upLo - h.downLo)) + (difference * h.even + sum * h.odd);
    return difference + tail;
}

// sinh x and tanh x of |x| below their series' bounds.
template <class T>
[[gnu::always_inline]] inline T SinhSeries(T x) {
    const T z = x * x;
    return x + x * (z * Polynomial(z, kSinhSeries));
}
template <class T>
[[gnu::always_inline]] inline T TanhSeries(T ax) {
    const T z = ax * ax;
    return ax + ax * (z * Polynomial(z, kTanhSeries));
}

// e^r - 1 = cosh r - 1 + sinh r as one series, its terms paired (Estrin) for a shorter chain of dependent steps.
template <class T>
[[gnu::always_inline]] inline T ExpM1Series(T r) {
    constexpr double kTail[] = {0.5, 0x1.5555555555555p-3, 0x1.5555555555555p-5, 0x1.1111111111111p-7};
    const T r2 = r * r;
    return r + (r2 * (kTail[0] + r * kTail[1]) + (r2 * r2) * (kTail[2] + r * kTail[3]));
}

// n / d rounded once from about 2^-75 relative, for double-length n and d > 0: the quotient's leading 26 bits q,
// whose product with d's leading bits is exact, and the residue n - q d divided by d.
template <class T>
[[gnu::always_inline]] inline T QuotientOfDouble2(T nHi, T nLo, T dHi, T dLo) {
    const T inverse = 1.0 / dHi;
    const T q = WithLowBitsCleared(nHi / dHi, 27);
    const T dHead = WithLowBitsCleared(dHi, 27);
    const T residue = (nHi - q * dHead) + ((nLo - q * dLo) - q * (dHi - dHead));
    return q + residue * inverse;
}

// tanh x = (e^2x - 1) / (e^2x + 1) from e^2x = head + headTail scaled, e^r - 1 of its remainder r: both heads
// and their tails come exactly, the heads' sums with 1 while the series is still being evaluated.
template <class T>
[[gnu::always_inline]] inline T TanhOfExponential(T head, T headTail, T r) {
    const T below = head + -1.0;
    const T belowLo = -1.0 - (below - head);
    const T above = head + 1.0;
    const T aboveLo = 1.0 - (above - head);
    const T tail = head * ExpM1Series(r) + headTail;
    const T n = below + tail;
    const T nLo = tail - (n - below);
    const T d = above + tail;
    const T dLo = tail - (d - above);
    return QuotientOfDouble2(n, nLo + belowLo, d, dLo + aboveLo);
}

}  // namespace CalcMath

#endif

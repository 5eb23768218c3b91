// e^x and e^-x from one reduction by a table of 2^(j/128), for the hyperbolic functions: x = (128 k + j) ln2/128 + r
// with |r| <= ln2/256, so that e^x = 2^k 2^(j/128) e^r and e^-x = 2^(-k-1) 2^((128-j)/128) e^-r, the mirror entry
// of the same table. Plain arithmetic: e^r and e^-r share the even and the odd part of one short series.
#ifndef EXPRCALC_UMATHEXPPAIR_H
#define EXPRCALC_UMATHEXPPAIR_H

#include <cstdint>

#include "uMathDouble2.h"
#include "uMathLog.h"

namespace CalcMath {

inline constexpr int kExpPairTableBits = 7;
inline constexpr int kExpPairTableSize = 1 << kExpPairTableBits;

// 2^(j/128) at double length, j = 0..128: the last entry, 2, is the mirror of the first.
extern const TDouble2 kExp2Over128[kExpPairTableSize + 1];

// x = (128 k + j) ln2/128 + r, and e^r = 1 + even + odd.
struct TExpPairReduction {
    int k;
    int j;
    double even;  // cosh r - 1
    double odd;   // sinh r
    double r;
};

inline constexpr double kExpPairStepsPerUnit = 0x1.71547652b82fep+7;  // 128 / ln2
inline constexpr TDouble2 kExpPairStep = {kLn2.hi / kExpPairTableSize, kLn2.lo / kExpPairTableSize};

// r = x - n ln2/128, rounded once (n times the step's 32-bit head is exact), for a double or for lanes.
template <class T>
[[gnu::always_inline]] inline T ExpPairRemainder(T x, T dn) {
    return (x - dn * kExpPairStep.hi) - dn * kExpPairStep.lo;
}

// cosh r - 1 and sinh r: Taylor's series to r^5, whose terms left out stay below 2^-60 of e^r.
template <class T>
struct TExpPairSeries {
    T even, odd;
};
template <class T>
[[gnu::always_inline]] inline TExpPairSeries<T> ExpPairSeries(T r) {
    constexpr double kEven[] = {0.5, 0x1.5555555555555p-5};                  // 1/2!, 1/4!
    constexpr double kOdd[] = {0x1.5555555555555p-3, 0x1.1111111111111p-7};  // 1/3!, 1/5!
    const T r2 = r * r;
    return {r2 * (kEven[0] + r2 * kEven[1]), r + (r * r2) * (kOdd[0] + r2 * kOdd[1])};
}

// For 0 <= x < 745.
inline TExpPairReduction ReduceForExpPair(double x) {
    const double steps = x * kExpPairStepsPerUnit;
    const int n = NearestInt(steps);
    const double dn = NearestInteger(steps);
    const double r = ExpPairRemainder(x, dn);
    const TExpPairSeries<double> series = ExpPairSeries(r);
    return {n >> kExpPairTableBits, n & (kExpPairTableSize - 1), series.even, series.odd, r};
}

}  // namespace CalcMath

#endif

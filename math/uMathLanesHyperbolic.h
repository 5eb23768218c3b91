// Hyperbolic sine, cosine and tangent over lanes below kOneSidedFrom: uMathHyperbolic.cpp's reduction by the table
// of 2^(j/128) and its sums (uMathHyperbolicKernels.h), the same operations in the same order. A lane below a
// series' bound keeps the series, the others the table's sum; both are finite there. Beyond (and NaN), the scalar
// routine.
#ifndef EXPRCALC_UMATHLANESHYPERBOLIC_H
#define EXPRCALC_UMATHLANESHYPERBOLIC_H

#include "uMathExpPair.h"
#include "uMathHyperbolicKernels.h"
#include "uMathLanes.h"

namespace CalcMath::LaneForms {

inline constexpr TBitsRange kHyperbolicRange = MagnitudeRange(0.0, kOneSidedFrom);

// ReduceForExpPair of uMathExpPair.h for 0 <= x < 2 kOneSidedFrom.
template <CLanes V>
struct TLaneExpPair {
    TLaneWords<V> k, j;
    V r;
};
template <CLanes V>
[[gnu::always_inline]] inline TLaneExpPair<V> ReduceForExpPair(V x) {
    const V shifted = x * kExpPairStepsPerUnit + kIntegerShifter;
    const V dn = shifted - kIntegerShifter;
    const TLaneWords<V> n = BitsOf(shifted) & 0xFFFFFFFF;  // at most about 8 200
    return {LogicalShiftRight(n, kExpPairTableBits), n & (kExpPairTableSize - 1), ExpPairRemainder(x, dn)};
}

template <CLanes V>
[[gnu::always_inline]] inline THalfExponentials<V> HalfExponentials(V ax) {
    const TLaneExpPair<V> e = ReduceForExpPair(ax);
    const TExpPairSeries<V> series = ExpPairSeries(e.r);
    const double* table = &kExp2Over128[0].hi;
    const TFields<V, 2> t = GatherFields<V, 2>(table, 2, e.j);
    const TFields<V, 2> mirror = GatherFields<V, 2>(table, 2, kExpPairTableSize - e.j);
    const V upScale = TwoTo<V>(e.k - 1);
    const V downScale = TwoTo<V>(-e.k - 2);
    return {t.f[0] * upScale, t.f[1] * upScale, mirror.f[0] * downScale, mirror.f[1] * downScale,
            series.even, series.odd};
}

template <CLanes V>
[[gnu::always_inline]] inline V Sinh(V x) {
    const V ax = Magnitude(x);
    const V table = WithSignOf(SinhOfHalves(HalfExponentials(ax)), x);
    return Select(ax < kSinhSeriesBelow, SinhSeries(x), table);
}

template <CLanes V>
[[gnu::always_inline]] inline V Cosh(V x) {
    return CoshOfHalves(HalfExponentials(Magnitude(x)));
}

template <CLanes V>
[[gnu::always_inline]] inline V Tanh(V x) {
    const V ax = Magnitude(x);
    const TLaneExpPair<V> e = ReduceForExpPair(2.0 * ax);
    const TFields<V, 2> t = GatherFields<V, 2>(&kExp2Over128[0].hi, 2, e.j);
    const V scale = TwoTo<V>(e.k);
    const V table = TanhOfExponential(t.f[0] * scale, t.f[1] * scale, e.r);
    return WithSignOf(Select(ax < kTanhSeriesBelow, TanhSeries(ax), table), x);
}

}  // namespace CalcMath::LaneForms

#endif

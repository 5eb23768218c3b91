// Sine, cosine and tangent over lanes: uMathTrig.cpp's reduction and kernels, the same operations in the same
// order, for the arguments from 2^-27 to Cody-Waite's limit. Where the scalar routine branches, both ways are computed and
// each lane keeps its own; neither way can raise a fault there. The other arguments take the scalar routine.
#ifndef EXPRCALC_UMATHLANESTRIG_H
#define EXPRCALC_UMATHLANESTRIG_H

#include "uMathLanes.h"
#include "uMathReduction.h"
#include "uMathTrigKernels.h"

namespace CalcMath::LaneForms {

// The arguments the lanes answer: 2^-27 <= |x| < kCodyWaiteLimit.
inline constexpr TBitsRange kTrigRange = MagnitudeRange(kCubeNegligible, kCodyWaiteLimit);

template <CLanes V>
struct TLaneQuarterTurns {
    TLaneWords<V> n;
    V hi, lo;
};

// ReduceModerate and its Cody-Waite loop: each step of the loop taken by the lanes that still cancel.
template <CLanes V>
[[gnu::always_inline]] inline TLaneQuarterTurns<V> ReduceModerate(V x) {
    using W = TLaneWords<V>;
    const V n = (x * kTwoOverPi + kIntegerShifter) - kIntegerShifter;
    V r = x - n * kHalfPiPart[0];
    V w = n * kHalfPiTail[0];
    V hi = r - w;
    const W exponent = ExponentsOf(x);
    W looping = W{} - 1;
    for (int i = 1; i < 3; ++i) {
        looping &= exponent - ExponentsOf(hi) > kCancelledBits[i];
        if (!AnyLane(looping)) break;
        const V t = r;
        const V part = n * kHalfPiPart[i];
        const V rest = t - part;
        const V tail = n * kHalfPiTail[i] - ((t - rest) - part);
        r = Select(looping, rest, r);
        w = Select(looping, tail, w);
        hi = Select(looping, rest - tail, hi);
    }
    const V lo = (r - hi) - w;
    const W inFirstQuarter = Magnitude(x) <= kQuarterPi.hi;
    return {~inFirstQuarter & IntegersOf(n), Select(inFirstQuarter, x, hi), Select(inFirstQuarter, V{}, lo)};
}

// sin(q pi/2 + r) in the quarter q of each lane: sin r, cos r, -sin r, -cos r.
template <CLanes V>
[[gnu::always_inline]] inline V SineInQuarter(TLaneWords<V> quarter, V hi, V lo) {
    const V value = Select((quarter & 1) != 0, CosKernel(hi, lo), SinKernel(hi, lo));
    return LanesFromBits<V>(BitsOf(value) ^ ((quarter & 2) << 62));
}

template <CLanes V>
[[gnu::always_inline]] inline V Sin(V x) {
    const TLaneQuarterTurns<V> t = ReduceModerate(x);
    return SineInQuarter(t.n, t.hi, t.lo);
}

// cos x = sin(x + pi/2): one quarter on.
template <CLanes V>
[[gnu::always_inline]] inline V Cos(V x) {
    const TLaneQuarterTurns<V> t = ReduceModerate(x);
    return SineInQuarter<V>(t.n + 1, t.hi, t.lo);
}

// TanKernel of uMathTrig.cpp: the folded and the plain argument, the quotient of the folded form and the
// corrected reciprocal, each lane keeping its own; a lane that takes no reciprocal divides by 1 meanwhile, so that no
// quotient can raise a flag the routine does not.
template <CLanes V>
[[gnu::always_inline]] inline V Tan(V x) {
    using W = TLaneWords<V>;
    const TLaneQuarterTurns<V> t = ReduceModerate(x);
    const W folded = Magnitude(t.hi) >= kTanFoldStart;
    const V sign = Select(t.hi < 0.0, V{} - 1.0, V{} + 1.0);
    const TTanArgument<V> a = FoldedTanArgument(t.hi, t.lo, sign);
    const V hi = Select(folded, a.x, t.hi), lo = Select(folded, a.y, t.lo);
    const V r = TanSum(hi, lo);
    const V w = hi + r;
    const W inverse = (t.n & 1) != 0;
    const V foldedValue = FoldedTan(hi, r, w, Select(inverse, V{} - 1.0, V{} + 1.0), sign);
    const V reciprocal = NegativeReciprocal(hi, r, Select(inverse & ~folded, w, V{} + 1.0));
    return Select(folded, foldedValue, Select(inverse, reciprocal, w));
}

}  // namespace CalcMath::LaneForms

#endif

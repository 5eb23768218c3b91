// sqrt(a^2 + b^2) over lanes: uMathHypot.cpp's corrected root (uMathHypotKernel.h), the same operations in the
// same order, where the larger operand lies from 2^-500 to 2^500; elsewhere (infinities and NaNs among them) the
// scalar routine.
#ifndef EXPRCALC_UMATHLANESHYPOT_H
#define EXPRCALC_UMATHLANESHYPOT_H

#include "uMathHypotKernel.h"
#include "uMathLanes.h"

namespace CalcMath::LaneForms {

template <CLanes V>
struct TOrderedMagnitudes {
    TLaneWords<V> big, small;
};
template <CLanes V>
[[gnu::always_inline]] inline TOrderedMagnitudes<V> OrderedMagnitudes(V a, V b) {
    const TLaneWords<V> aBits = BitsOf(a) & INT64_MAX, bBits = BitsOf(b) & INT64_MAX;
    const TLaneWords<V> aLarger = aBits > bBits;
    return {SelectBits(aLarger, aBits, bBits), SelectBits(aLarger, bBits, aBits)};
}

template <CLanes V>
[[gnu::always_inline]] inline TLaneWords<V> HypotInRange(V a, V b) {
    using W = TLaneWords<V>;
    constexpr int64_t kLow = std::bit_cast<int64_t>(kSmallOperand), kHigh = std::bit_cast<int64_t>(kLargeOperand);
    return ~UnsignedLess(W{} + (kHigh - kLow), WrappingSub(OrderedMagnitudes(a, b).big, W{} + kLow));
}

template <CLanes V>
[[gnu::always_inline]] inline V Hypot(V a, V b) {
    const TOrderedMagnitudes<V> m = OrderedMagnitudes(a, b);
    const V x = LanesFromBits<V>(m.big), y = LanesFromBits<V>(m.small);
    const V h = SquareRootOf(x * x + y * y);
    return CorrectedHypot(x, y, h, h <= 2.0 * y);
}

}  // namespace CalcMath::LaneForms

#endif

// x^y over lanes: uMathPow.cpp's common case, the power's own logarithm and exponential (uMathPowLog.h,
// uMathPowExp.h) with the same operations in the same order, for a positive normal x and 2^-65 <= |y| < 2^63 but
// the exponents 2, -1 and 1/2. A lane whose y log x reaches 512 in magnitude takes the scalar ends of the
// exponential, the others a benign 0 meanwhile; every other argument takes the scalar routine.
#ifndef EXPRCALC_UMATHLANESPOW_H
#define EXPRCALC_UMATHLANESPOW_H

#include "uMathLanes.h"
#include "uMathPowExp.h"
#include "uMathPowLog.h"

namespace CalcMath::LaneForms {

template <CLanes V>
[[gnu::always_inline]] inline TLaneWords<V> PowInRange(V x, V y) {
    using W = TLaneWords<V>;
    constexpr int64_t kSmallestNormalTop = 0x001, kInfinityTop = 0x7FF;
    constexpr int64_t kNegligibleBits = 0x3BE, kSaturatedBits = 0x43E;  // 2^-65's and 2^63's biased exponents
    const W highY = HighWordOf(y);
    const W positiveNormal =
        UnsignedLess(LogicalShiftRight(HighWordOf(x), 20) - kSmallestNormalTop,
                     W{} + (kInfinityTop - kSmallestNormalTop));
    const W moderate =
        UnsignedLess((LogicalShiftRight(highY, 20) & 0x7FF) - kNegligibleBits,
                     W{} + (kSaturatedBits - kNegligibleBits));
    const W simple = ((highY & 0x000FFFFF) == 0) & ((y == 2.0) | (y == -1.0) | (y == 0.5));
    return positiveNormal & moderate & ~simple;
}

template <CLanes V>
[[gnu::always_inline]] inline TPowLogOf<V> PowLog(V x) {
    using W = TLaneWords<V>;
    const W offset = (HighWordOf(x) - kPowLogTableStart) & 0xFFFFFFFF;
    const W index = LogicalShiftRight(offset, 20 - kPowLogTableBits) & ((1 << kPowLogTableBits) - 1);
    // The offset's top 12 bits read as signed: 2048 + k below the last bit of 2^52.
    const V k = LanesFromBits<V>((LogicalShiftRight(offset, 20) ^ 0x800) | 0x4330000000000000) - (0x1p52 + 2048.0);
    const V z = LanesFromBits<V>(WrappingSub(BitsOf(x), (offset & 0xFFF00000) << 32));
    return PowLogOfReduced(z, k, Gather<V>(kPowLogTable, &TPowLogEntry::inverse, index),
                           Gather<V>(kPowLogTable, &TPowLogEntry::logHead, index),
                           Gather<V>(kPowLogTable, &TPowLogEntry::logTail, index));
}

template <CLanes V>
[[gnu::always_inline]] inline V Pow(V x, V y) {
    using W = TLaneWords<V>;
    const TPowExponent<V> e = TimesPowLog(y, PowLog(x));
    const W inside = Magnitude(e.hi) < kPowExpLarge;
    const V hi = Select(inside, e.hi, V{});
    const V lo = Select(inside, e.lo, V{});
    const V shifted = hi * kPowExpStepsPerUnit + kIntegerShifter;
    const V dk = shifted - kIntegerShifter;
    const W index = BitsOf(shifted) & ((1 << kPowExpTableBits) - 1);
    const V tail = Gather<V>(kPowExpTable, &TPowExpEntry::tail, index);
    const W scaleBits = Gather<V>(kPowExpTable, &TPowExpEntry::scaleBits, index);
    const V scale = LanesFromBits<V>(WrappingAdd(scaleBits, BitsOf(shifted) << (52 - kPowExpTableBits)));
    V result = scale + scale * PowExpSum(hi, lo, dk, tail);
    if (AnyLane(~inside)) [[unlikely]] {
        for (int l = 0; l < kLaneCount<V>; ++l)
            if (inside[l] == 0) result[l] = PowExpAtTheEnds(e.hi[l], e.lo[l]);
    }
    return result;
}

}  // namespace CalcMath::LaneForms

#endif

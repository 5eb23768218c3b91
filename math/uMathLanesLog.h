// The natural, binary and decimal logarithms over lanes: uMathLogKernel.h's kernel, its series near 1 and its sum
// from the table, the same operations in the same order, for the positive normal arguments. A lane near 1 keeps
// the series, the others the table's sum; both are finite for every such argument. The other arguments (zero,
// negative, subnormal, infinite, NaN) take the scalar routine.
#ifndef EXPRCALC_UMATHLANESLOG_H
#define EXPRCALC_UMATHLANESLOG_H

#include <cstddef>

#include "uMathLanes.h"
#include "uMathLogKernel.h"

namespace CalcMath::LaneForms {

template <CLanes V>
[[gnu::always_inline]] inline TLaneWords<V> LogInRange(V x) {
    constexpr int64_t kSmallestNormal = 0x0010000000000000, kNormalSpan = 0x7FE0000000000000;
    using W = TLaneWords<V>;
    return UnsignedLess(WrappingSub(BitsOf(x), W{} + kSmallestNormal), W{} + kNormalSpan);
}

// LogKernelWithTail of uMathLogKernel.h for lanes of positive normal x, with a tail where kWithTail, and where
// kMayDouble the lanes of `doubled` taking log 2x (the exponent offset 1, which never takes the series near 1).
template <ELogBase B, bool kWithTail, bool kMayDouble, CLanes V>
[[gnu::always_inline]] inline V LogKernel(V x, V tail, TLaneWords<V> doubled) {
    using W = TLaneWords<V>;
    const W bits = BitsOf(x);
    const W offset = WrappingSub(bits, W{} + static_cast<int64_t>(kLogKernelTableStart));
    const W index = LogicalShiftRight(offset, 45) & 127;
    const V z = LanesFromBits<V>(WrappingSub(bits, offset & ~static_cast<int64_t>(kMantissaMask)));
    // The entry's first four fields at once (its 1/c, its centre and the centre's tail), then the base's log c.
    static_assert(offsetof(TLogKernelEntry, inverse) == 0 && offsetof(TLogKernelEntry, centre) == 8 &&
                  offsetof(TLogKernelEntry, centreTail) == 16 && offsetof(TLogKernelEntry, logs) == 24);
    constexpr int64_t kStride = sizeof(TLogKernelEntry) / 8;
    const TFields<V, 4> first = GatherFields<V, 4>(&kLogKernelTable[0].inverse, kStride, index);
    const TFields<V, 2> logC = GatherFields<V, 2>(&kLogKernelTable[0].logs[static_cast<int>(B)].hi, kStride, index);
    const V r = LogRemainder(z, first.f[1], first.f[2], first.f[0]);
    // k, the offset's top 12 bits read as signed: 2048 + k below the last bit of 2^52; plus 1 where doubled.
    V dk = LanesFromBits<V>((LogicalShiftRight(offset, 52) ^ 0x800) | 0x4330000000000000) - (0x1p52 + 2048.0);
    if constexpr (kMayDouble) dk = dk + Select(doubled, V{} + 1.0, V{});
    const V table = LogOfRemainder<B, kWithTail>(r, logC.f[0], logC.f[1], dk, tail);
    const W fromNearOne = WrappingSub(bits, W{} + static_cast<int64_t>(kLogNearOneLow));
    W nearOne = UnsignedLess(fromNearOne, W{} + int64_t{kLogNearOneSpan});
    if constexpr (kMayDouble) nearOne &= ~doubled;
    if (!AnyLane(nearOne)) return table;
    // x - 1 is exact and small only near 1: elsewhere the series takes 0, whose terms cannot overflow.
    const V nearR = Select(nearOne, x - 1.0, V{});
    return Select(nearOne, LogNearOne<B, kWithTail>(nearR, tail), table);
}

template <ELogBase B, CLanes V>
[[gnu::always_inline]] inline V LogOfNormal(V x) {
    return LogKernel<B, false, false>(x, V{}, TLaneWords<V>{});
}

}  // namespace CalcMath::LaneForms

#endif

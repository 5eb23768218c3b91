// The natural, binary and decimal logarithms over lanes: uMathLogKernel.h's kernel, its series near 1 and its sum
// from the table, the same operations in the same order, for the positive normal arguments. A lane near 1 keeps
// the series, the others the table's sum; both are finite for every such argument. The other arguments (zero,
// negative, subnormal, infinite, NaN) take the scalar routine.
#ifndef EXPRCALC_UMATHLANESLOG_H
#define EXPRCALC_UMATHLANESLOG_H

#include "uMathLanes.h"
#include "uMathLogKernel.h"

namespace CalcMath::LaneForms {

template <CLanes V>
[[gnu::always_inline]] inline TLaneWords<V> LogInRange(V x) {
    constexpr int64_t kSmallestNormal = 0x0010000000000000, kNormalSpan = 0x7FE0000000000000;
    using W = TLaneWords<V>;
    return UnsignedLess(WrappingSub(BitsOf(x), W{} + kSmallestNormal), W{} + kNormalSpan);
}

template <ELogBase B, CLanes V>
[[gnu::always_inline]] inline V LogOfNormal(V x) {
    using W = TLaneWords<V>;
    const W bits = BitsOf(x);
    const W offset = WrappingSub(bits, W{} + static_cast<int64_t>(kLogKernelTableStart));
    const W index = (offset >> 45) & 127;
    const V z = LanesFromBits<V>(WrappingSub(bits, offset & ~static_cast<int64_t>(kMantissaMask)));
    // Each base's logarithm of c as a field of its own: the entry's logs, hi and lo of each base in turn.
    const double* logs = &kLogKernelTable[0].logs[static_cast<int>(B)].hi;
    constexpr int64_t kStride = sizeof(TLogKernelEntry) / 8;
    const TLogReduced<V> reduced = {
        Gather<V>(kLogKernelTable, &TLogKernelEntry::centre, index),
        Gather<V>(kLogKernelTable, &TLogKernelEntry::centreTail, index),
        Gather<V>(kLogKernelTable, &TLogKernelEntry::inverse, index),
        GatherField<V>(logs, kStride, index),
        GatherField<V>(logs + 1, kStride, index),
    };
    const V table = LogOfReduced<B, false>(z, reduced, DoublesOf<V>(offset >> 52), V{});
    const W nearOne = UnsignedLess(WrappingSub(bits, W{} + static_cast<int64_t>(kLogNearOneLow)), W{} + int64_t{kLogNearOneSpan});
    if (!AnyLane(nearOne)) return table;
    // x - 1 is exact and small only near 1: elsewhere the series takes 0, whose terms cannot overflow.
    const V r = Select(nearOne, x - 1.0, V{});
    return Select(nearOne, LogNearOne<B, false>(r, V{}), table);
}

}  // namespace CalcMath::LaneForms

#endif

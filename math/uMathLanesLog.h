// The natural, binary and decimal logarithms over lanes: uMathLogKernel.h's kernel, its series near 1 and its sum
// from the table, the same operations in the same order, for the positive normal arguments. A lane near 1 keeps
// the series, the others the table's sum; both are finite for every such argument. The other arguments (zero,
// negative, subnormal, infinite, NaN) take the scalar routine.
#ifndef EXPRCALC_UMATHLANESLOG_H
#define EXPRCALC_UMATHLANESLOG_H

#include <cstddef>
#include <limits>
#include <type_traits>

#include "uMathLanes.h"
#include "uMathLogKernel.h"

namespace CalcMath::LaneForms {

// The positive normal numbers.
inline constexpr TBitsRange kLogRange =
    PositiveRange(std::numeric_limits<double>::min(), std::numeric_limits<double>::infinity());

// The table as the lanes read it, one for each base: an entry of eight doubles from a cache line on, so that its
// index shifts into its address and no load of four fields splits a line, with the four fields that every lane
// reads first.
struct alignas(64) TLogLaneEntry {
    double centre, centreTail, inverse, logHi;
    double logLo;
    double unused[3];
};
inline constexpr size_t kLogKernelEntries = sizeof(kLogKernelTable) / sizeof(kLogKernelTable[0]);
struct TLogLaneTable {
    TLogLaneEntry entries[kLogKernelEntries];
};
template <ELogBase B>
consteval TLogLaneTable LogLaneTable() {
    TLogLaneTable table{};
    for (size_t i = 0; i < kLogKernelEntries; ++i) {
        const TLogKernelEntry& entry = kLogKernelTable[i];
        const TDouble2 log = entry.logs[static_cast<int>(B)];
        table.entries[i] = {entry.centre, entry.centreTail, entry.inverse, log.hi, log.lo, {}};
    }
    return table;
}
template <ELogBase B> inline constexpr TLogLaneTable kLogLaneTable = LogLaneTable<B>();

// The table entry of the double at p: bits 45 to 51 of its bits less the table's start. That start has a low word
// of 0, so in 32-bit code the high words' difference gives them (13 to 19 there), with no 64-bit arithmetic.
[[gnu::always_inline]] inline uint32_t LogTableIndexAt(const double* p) {
#if UINTPTR_MAX > 0xFFFFFFFFu
    return static_cast<uint32_t>(((BitsOf(*p) - kLogKernelTableStart) >> 45) & 127);
#else
    static_assert(static_cast<uint32_t>(kLogKernelTableStart) == 0);
    return ((HighWordAt(p) - static_cast<uint32_t>(kLogKernelTableStart >> 32)) >> 13) & 127;
#endif
}

// The first double of each lane's entry, in general registers: from the bits of the arguments themselves where
// they are in memory (`source`, else null), which keeps the vector unit to the loads' transposition, else from
// the lanes.
template <CLanes V, class TSource>
[[gnu::always_inline]] inline void LogEntryOffsets(int64_t (&at)[kLaneCount<V>], TLaneWords<V> offset,
                                                   TSource source) {
    constexpr int64_t kEntry = sizeof(TLogLaneEntry) / 8;
    if constexpr (std::is_same_v<TSource, const double*>) {
        for (int l = 0; l < kLaneCount<V>; ++l) at[l] = static_cast<int64_t>(LogTableIndexAt(source + l)) * kEntry;
    } else {
        const TLaneWords<V> index = LogicalShiftRight(offset, 45) & 127;
        for (int l = 0; l < kLaneCount<V>; ++l) at[l] = index[l] * kEntry;
    }
}

// LogKernelWithTail of uMathLogKernel.h for lanes of positive normal x, with a tail where kWithTail, and where
// kMayDouble the lanes of `doubled` taking log 2x (the exponent offset 1, which never takes the series near 1);
// `source` the arguments in memory where x was loaded from there.
template <ELogBase B, bool kWithTail, bool kMayDouble, CLanes V, class TSource = std::nullptr_t>
[[gnu::always_inline]] inline V LogKernel(V x, V tail, TLaneWords<V> doubled, TSource source = nullptr) {
    using W = TLaneWords<V>;
    const W bits = BitsOf(x);
    const W offset = WrappingSub(bits, W{} + static_cast<int64_t>(kLogKernelTableStart));
    static_assert(sizeof(TLogLaneEntry) == 8 * 8 && offsetof(TLogLaneEntry, logLo) == 4 * 8);
    int64_t at[kLaneCount<V>];
    LogEntryOffsets<V, TSource>(at, offset, source);
    const V z = LanesFromBits<V>(WrappingSub(bits, offset & ~static_cast<int64_t>(kMantissaMask)));
    const double* entries = &kLogLaneTable<B>.entries[0].centre;
    const TFields<V, 4> first = GatherFieldsAt<V, 4>(entries, at);  // centre, its tail, 1/c, log c
    const V logLo = GatherFieldAt<V>(entries + 4, at);
    const V r = LogRemainder(z, first.f[0], first.f[1], first.f[2]);
    // k, the offset's top 12 bits read as signed: 2048 + k below the last bit of 2^52; plus 1 where doubled.
    V dk = LanesFromBits<V>((LogicalShiftRight(offset, 52) ^ 0x800) | 0x4330000000000000) - (0x1p52 + 2048.0);
    if constexpr (kMayDouble) dk = dk + Select(doubled, V{} + 1.0, V{});
    const V table = LogOfRemainder<B, kWithTail>(r, first.f[3], logLo, dk, tail);
    const W fromNearOne = WrappingSub(bits, W{} + static_cast<int64_t>(kLogNearOneLow));
    W nearOne = UnsignedLess(fromNearOne, W{} + int64_t{kLogNearOneSpan});
    if constexpr (kMayDouble) nearOne &= ~doubled;
    if (!AnyLane(nearOne)) return table;
    // x - 1 is exact and small only near 1: elsewhere the series takes 0, whose terms cannot overflow.
    const V nearR = Select(nearOne, x - 1.0, V{});
    return Select(nearOne, LogNearOne<B, kWithTail>(nearR, tail), table);
}

// The lanes of x loaded from `source`.
template <ELogBase B, CLanes V>
[[gnu::always_inline]] inline V LogOfNormal(V x, const double* source) {
    return LogKernel<B, false, false>(x, V{}, TLaneWords<V>{}, source);
}

}  // namespace CalcMath::LaneForms

#endif

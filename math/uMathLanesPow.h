// x^y over lanes: uMathPow.cpp's common case, the power's own logarithm and exponential (uMathPowLog.h,
// uMathPowExp.h) with the same operations in the same order, for a positive normal x and 2^-65 <= |y| < 2^63 but
// the exponents 2, -1 and 1/2. A lane whose y log x reaches 512 in magnitude takes the scalar ends of the
// exponential, the others a benign 0 meanwhile; every other argument takes the scalar routine.
#ifndef EXPRCALC_UMATHLANESPOW_H
#define EXPRCALC_UMATHLANESPOW_H

#include <cstddef>
#include <iterator>

#include "uMathBits.h"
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

// The power's logarithm table as the lanes read it: an entry of four doubles from a 32-byte boundary, its three
// fields by one load and a transposition.
struct alignas(32) TPowLogLaneEntry {
    double inverse, logHead, logTail, unused;
};
struct TPowLogLaneTable {
    TPowLogLaneEntry entries[std::size(kPowLogTable)];
};
consteval TPowLogLaneTable PowLogLaneTable() {
    TPowLogLaneTable table{};
    for (size_t i = 0; i < std::size(kPowLogTable); ++i)
        table.entries[i] = {kPowLogTable[i].inverse, kPowLogTable[i].logHead, kPowLogTable[i].logTail, 0.0};
    return table;
}
inline constexpr TPowLogLaneTable kPowLogLaneTable = PowLogLaneTable();

// The lanes of x loaded from `source`: each lane's entry offset from the arguments' bits in general registers,
// which leaves the vector unit to the loads' transposition (measured, the offsets' moves out of the vector
// registers took a large share of it).
template <CLanes V>
[[gnu::always_inline]] inline TPowLogOf<V> PowLog(V x, const double* source) {
    using W = TLaneWords<V>;
    const W offset = (HighWordOf(x) - kPowLogTableStart) & 0xFFFFFFFF;
    int64_t at[kLaneCount<V>];
    for (int l = 0; l < kLaneCount<V>; ++l) {
        const uint32_t high = HighWordAt(source + l) - kPowLogTableStart;
        at[l] = static_cast<int64_t>((high >> (20 - kPowLogTableBits)) & ((1u << kPowLogTableBits) - 1)) * 4;
    }
    // The offset's top 12 bits read as signed: 2048 + k below the last bit of 2^52.
    const V k = LanesFromBits<V>((LogicalShiftRight(offset, 20) ^ 0x800) | 0x4330000000000000) - (0x1p52 + 2048.0);
    const V z = LanesFromBits<V>(WrappingSub(BitsOf(x), (offset & 0xFFF00000) << 32));
    const TFields<V, 4> entry = GatherFieldsAt<V, 4>(&kPowLogLaneTable.entries[0].inverse, at);
    return PowLogOfReduced(z, k, entry.f[0], entry.f[1], entry.f[2]);
}

template <CLanes V>
[[gnu::always_inline]] inline V Pow(V x, V y, const double* source) {
    using W = TLaneWords<V>;
    const TPowExponent<V> e = TimesPowLog(y, PowLog(x, source));
    const W inside = Magnitude(e.hi) < kPowExpLarge;
    const V hi = Select(inside, e.hi, V{});
    const V lo = Select(inside, e.lo, V{});
    const V shifted = hi * kPowExpStepsPerUnit + kIntegerShifter;
    const V dk = shifted - kIntegerShifter;
    const W index = BitsOf(shifted) & ((1 << kPowExpTableBits) - 1);
    // Both fields of the entry by one load a lane: the scale's bits read as a double, and back.
    static_assert(sizeof(TPowExpEntry) == 16 && offsetof(TPowExpEntry, scaleBits) == 8);
    const TFields<V, 2> entry = GatherFields<V, 2>(&kPowExpTable[0].tail, 2, index);
    const V tail = entry.f[0];
    const W scaleBits = BitsOf(entry.f[1]);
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

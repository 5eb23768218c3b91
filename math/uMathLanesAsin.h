// The inverse sine and cosine over lanes from 2^-27 to 1 (1 excluded): uMathInverseTrig.cpp's series up to 1/4,
// its pieces to 1 - 1/32 and the half-angle root beyond (uMathAsinKernel.h), the same operations in the same order.
// The three forms end in one polynomial of eight terms by the same scheme, u P(u): the series and the root's in
// z with the series' coefficients, the pieces' in d with their own. Every lane evaluates it once, with its own u
// and coefficients (a lane of the series or the root reads an entry of the series' coefficients after the
// pieces), and keeps the sum of its form; only the root's square root and quotient wait for a lane that takes
// them. No way raises a flag for a lane of another. The other arguments take the scalar routine.
#ifndef EXPRCALC_UMATHLANESASIN_H
#define EXPRCALC_UMATHLANESASIN_H

#include <cstddef>

#include "uMathAsinKernel.h"
#include "uMathBits.h"
#include "uMathLanes.h"
#include "uMathReduction.h"  // kHalfPi

namespace CalcMath::LaneForms {

inline constexpr TBitsRange kAsinRange = MagnitudeRange(kCubeNegligible, 1.0);

// The three forms' ranges of each lane.
template <CLanes V>
struct TAsinRanges {
    TLaneWords<V> bySeries, onPieces, byRoot;
};
template <CLanes V>
[[gnu::always_inline]] inline TAsinRanges<V> AsinRanges(V ax) {
    const TLaneWords<V> bySeries = ax <= kAsinSeriesEnd, byRoot = ax >= kAsinRootStart;
    return {bySeries, ~(bySeries | byRoot), byRoot};
}

// The pieces as the lanes of one routine read them: an entry of sixteen doubles from a cache line on, so that
// its index shifts into its address and no load of four fields splits a line, and after the pieces one entry of
// the series' coefficients, which the lanes of the series and of the root read in place of a piece. Beside its
// coefficients an entry holds the terms that the routine adds to d S(d), for a positive and for a negative
// argument: asin c at double length; acos c at double length and 0, which the lanes add as
// hi + (mid + (0 - d S)) = hi + (mid - d S), and for acos(-x) = pi/2 + asin x the sum of pi/2 and asin c at double
// length and the sum of the tails, each rounded as the scalar routine rounds it.
struct alignas(64) TAsinLanePiece {
    double series[8];
    double terms[2][4];  // hi, mid, lo of a positive argument, then of a negative one
};
inline constexpr size_t kAsinPieceCount = sizeof(kAsinPieces) / sizeof(kAsinPieces[0]);
struct TAsinLanePieces {
    TAsinLanePiece entries[kAsinPieceCount + 1];
};
template <bool kAcos>
consteval TAsinLanePieces AsinLanePieces() {
    TAsinLanePieces table{};
    for (size_t i = 0; i < kAsinPieceCount; ++i) {
        const TAsinPiece& piece = kAsinPieces[i];
        TAsinLanePiece& entry = table.entries[i];
        for (int k = 0; k < 8; ++k) entry.series[k] = piece.series[k];
        if constexpr (kAcos) {
            const double sum = kHalfPi.hi + piece.asin.hi;
            entry.terms[0][0] = piece.acos.hi, entry.terms[0][1] = piece.acos.lo, entry.terms[0][2] = 0.0;
            entry.terms[1][0] = sum, entry.terms[1][1] = piece.asin.hi - (sum - kHalfPi.hi);
            entry.terms[1][2] = kHalfPi.lo + piece.asin.lo;
        } else {
            entry.terms[0][0] = piece.asin.hi, entry.terms[0][1] = piece.asin.lo;
        }
    }
    for (int k = 0; k < 8; ++k) table.entries[kAsinPieceCount].series[k] = kAsinSeries[k];
    return table;
}
// 0 + -d S is -d S but where d S is +0, which it makes +0: mid + +0 is mid + -0 only where mid is not 0.
consteval bool EveryAcosTailIsNonZero() {
    for (const TAsinPiece& piece : kAsinPieces)
        if (piece.acos.lo == 0.0) return false;
    return true;
}
static_assert(EveryAcosTailIsNonZero());
inline constexpr TAsinLanePieces kAsinLanePieces = AsinLanePieces<false>();
inline constexpr TAsinLanePieces kAcosLanePieces = AsinLanePieces<true>();

// What every lane shares: its form, u P(u), its piece's terms (asin: hi and lo; acos: hi, mid and lo, of its sign)
// and the root's angle where some lane takes it.
template <CLanes V>
struct TAsinLanes {
    TAsinRanges<V> in;
    V ax;
    V uP;  // z P(z) for the series and the root, d S(d) for the pieces
    TFields<V, 4> terms;
    bool anyRoot;
    TAngle<V> rootAngle;
};

inline constexpr int64_t kAsinFirstIndex = int64_t{kExponentBias + kAsinFirstExponent} << 4;
inline constexpr int64_t kAsinLaneEntry = sizeof(TAsinLanePiece) / 8;
static_assert(kAsinLaneEntry == 16 && offsetof(TAsinLanePiece, terms) == 8 * 8);

// The first double of each lane's entry and of its terms (for acos those of its sign): in general registers from
// the arguments in memory (`source`), so that the vector unit, which bounds these loops, only loads and transposes
// the fields; else from the lanes' own piece of w.
template <CLanes V, bool kAcos>
[[gnu::always_inline]] inline void AsinEntryOffsets(int64_t (&at)[kLaneCount<V>], int64_t (&termsAt)[kLaneCount<V>],
                                                    V x, TLaneWords<V> onPieces, TLaneWords<V> piece,
                                                    const double* source) {
    if constexpr (kOffsetsInGeneralRegisters) {
        for (int l = 0; l < kLaneCount<V>; ++l) {
            const uint64_t bits = BitsOf(source[l]), magnitude = bits & ~kSignBit;
            const bool inPieces = magnitude > BitsOf(kAsinSeriesEnd) && magnitude < BitsOf(kAsinRootStart);
            const auto pieceOf = static_cast<int64_t>(BitsOf(1.0 - FromBits(magnitude)) >> kAsinPieceBits);
            at[l] = (inPieces ? pieceOf - kAsinFirstIndex : int64_t{kAsinPieceCount}) * kAsinLaneEntry;
            termsAt[l] = at[l] + 8 + (kAcos ? static_cast<int64_t>(bits >> 63) << 2 : 0);
        }
    } else {
        using W = TLaneWords<V>;
        const W atLanes = SelectBits(onPieces, piece - kAsinFirstIndex, W{} + int64_t{kAsinPieceCount}) * kAsinLaneEntry;
        const W terms = atLanes + 8 + (kAcos ? LogicalShiftRight(BitsOf(x), 63) << 2 : W{});
        for (int l = 0; l < kLaneCount<V>; ++l) at[l] = atLanes[l], termsAt[l] = terms[l];
    }
}

template <CLanes V, bool kAcos>
[[gnu::always_inline]] inline TAsinLanes<V> AsinLanes(V x, const double* source) {
    using W = TLaneWords<V>;
    TAsinLanes<V> lanes;
    const V ax = Magnitude(x);
    lanes.in = AsinRanges(ax);
    lanes.ax = ax;
    const V w = 1.0 - ax;  // rounded below 1/2, which may only move d a hair beyond its piece
    const V z = w * 0.5;
    const W piece = LogicalShiftRight(BitsOf(w), kAsinPieceBits);
    int64_t at[kLaneCount<V>], termsAt[kLaneCount<V>];
    AsinEntryOffsets<V, kAcos>(at, termsAt, x, lanes.in.onPieces, piece, source);
    // The centre is 1 minus the middle of the piece's bits of w, exactly.
    const V centre = 1.0 - LanesFromBits<V>((piece << kAsinPieceBits) | (int64_t{1} << (kAsinPieceBits - 1)));
    const TAsinLanePieces& table = kAcos ? kAcosLanePieces : kAsinLanePieces;
    const double* entries = &table.entries[0].series[0];
    const TFields<V, 4> low = GatherFieldsAt<V, 4>(entries, at);
    const TFields<V, 4> high = GatherFieldsAt<V, 4>(entries + 4, at);
    const V coefficients[8] = {low.f[0], low.f[1], low.f[2], low.f[3], high.f[0], high.f[1], high.f[2], high.f[3]};
    const V u = Select(lanes.in.onPieces, centre - ax, Select(lanes.in.bySeries, ax * ax, z));
    lanes.uP = u * PolynomialByEstrin(u, coefficients);
    if constexpr (kAcos) {
        lanes.terms = GatherFieldsAt<V, 4>(entries, termsAt);
    } else {
        const TFields<V, 2> terms = GatherFieldsAt<V, 2>(entries, termsAt);
        lanes.terms.f[0] = terms.f[0], lanes.terms.f[1] = terms.f[1];
    }
    lanes.anyRoot = AnyLane(lanes.in.byRoot);
    if (lanes.anyRoot) {
        const V root = SquareRootOf(z);
        lanes.rootAngle = AsinOfRootWithTail(z, root, root * lanes.uP);
    }
    return lanes;
}

template <CLanes V>
[[gnu::always_inline]] inline V Asin(V x, const double* source) {
    const TAsinLanes<V> lanes = AsinLanes<V, false>(x, source);
    const V bySeries = lanes.ax + lanes.ax * lanes.uP;
    const V onPieces = lanes.terms.f[0] + (lanes.terms.f[1] + lanes.uP);
    V value = Select(lanes.in.bySeries, bySeries, onPieces);
    if (lanes.anyRoot)
        value = Select(lanes.in.byRoot, SubtractedTwice(kHalfPi.hi, kHalfPi.lo, lanes.rootAngle), value);
    return WithSignOf(value, x);
}

template <CLanes V>
[[gnu::always_inline]] inline V Acos(V x, const double* source) {
    const TAsinLanes<V> lanes = AsinLanes<V, true>(x, source);
    const V minusX = -x;
    const V difference = kHalfPi.hi + minusX;
    const V differenceLo = minusX - (difference - kHalfPi.hi);
    const V bySeries = difference + (differenceLo + (kHalfPi.lo - WithSignOf(lanes.ax * lanes.uP, x)));
    // d S added for a negative argument, subtracted for a positive one: its sign flipped where x is positive.
    const V change = LanesFromBits<V>(BitsOf(lanes.uP) ^ (~BitsOf(x) & INT64_MIN));
    const V onPieces = lanes.terms.f[0] + (lanes.terms.f[1] + (lanes.terms.f[2] + change));
    V value = Select(lanes.in.bySeries, bySeries, onPieces);
    if (lanes.anyRoot) {
        const TAngle<V> angle = lanes.rootAngle;
        const V ofNegative = SubtractedTwice(kPi.hi, kPi.lo, angle);
        const V ofPositive = 2.0 * angle.head + 2.0 * angle.tail;
        value = Select(lanes.in.byRoot, Select(BitsOf(x) < 0, ofNegative, ofPositive), value);
    }
    return value;
}

}  // namespace CalcMath::LaneForms

#endif

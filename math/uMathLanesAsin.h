// The inverse sine and cosine over lanes from 2^-27 to 1 (1 excluded): uMathInverseTrig.cpp's series up to 1/4,
// its pieces to 1 - 1/32 and the half-angle root beyond (uMathAsinKernel.h), the same operations in the same order.
// Each lane keeps the form of its range; a form that no lane takes is not computed, and one computed for a lane
// outside its range (a lane off the pieces reads the first) raises no flag. The other arguments take the scalar
// routine.
#ifndef EXPRCALC_UMATHLANESASIN_H
#define EXPRCALC_UMATHLANESASIN_H

#include "uMathAsinKernel.h"
#include "uMathLanes.h"
#include "uMathReduction.h"  // kHalfPi

namespace CalcMath::LaneForms {

template <CLanes V>
[[gnu::always_inline]] inline TLaneWords<V> AsinInRange(V x) {
    return MagnitudeWithin(x, kCubeNegligible, 1.0);
}

// The piece of each lane (AsinStep): its asin and acos at double length, and d S(d).
template <CLanes V>
struct TLanePiece {
    V asinHi, asinLo, acosHi, acosLo;
    V change;
};
template <CLanes V>
[[gnu::always_inline]] inline TLanePiece<V> AsinPieceOf(V ax, TLaneWords<V> onPieces) {
    // 1 - ax rounded below 1/2, which may only move d a hair beyond its piece.
    constexpr int64_t kFirstIndex = int64_t{kExponentBias + kAsinFirstExponent} << 4;
    const TLaneWords<V> index = onPieces & (LogicalShiftRight(BitsOf(1.0 - ax), kAsinPieceBits) - kFirstIndex);
    constexpr int64_t kStride = sizeof(TAsinPiece) / 8;
    static_assert(sizeof(TAsinPiece) == 13 * 8 && offsetof(TAsinPiece, series) == 5 * 8);
    const double* base = &kAsinPieces[0].centre;
    const TFields<V, 4> head = GatherFields<V, 4>(base, kStride, index);     // centre, asin, acos.hi
    const TFields<V, 4> first = GatherFields<V, 4>(base + 4, kStride, index);  // acos.lo, series 0 to 2
    const TFields<V, 4> second = GatherFields<V, 4>(base + 8, kStride, index);  // series 3 to 6
    const V series[8] = {first.f[1],  first.f[2],  first.f[3],  second.f[0],
                         second.f[1], second.f[2], second.f[3], GatherField<V>(base + 12, kStride, index)};
    return {head.f[1], head.f[2], head.f[3], first.f[0], AsinPieceChange(head.f[0] - ax, series)};
}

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

template <CLanes V>
[[gnu::always_inline]] inline V Asin(V x) {
    const V ax = Magnitude(x);
    const TAsinRanges<V> in = AsinRanges(ax);
    V value{};
    if (AnyLane(in.bySeries)) value = Select(in.bySeries, ax + AsinTail(ax, ax * ax), value);
    if (AnyLane(in.onPieces)) {
        const TLanePiece<V> piece = AsinPieceOf(ax, in.onPieces);
        value = Select(in.onPieces, piece.asinHi + (piece.asinLo + piece.change), value);
    }
    if (AnyLane(in.byRoot)) {
        const V z = (1.0 - ax) * 0.5;
        value = Select(in.byRoot, SubtractedTwice(kHalfPi.hi, kHalfPi.lo, AsinOfRootOf(z, SquareRootOf(z))), value);
    }
    return WithSignOf(value, x);
}

template <CLanes V>
[[gnu::always_inline]] inline V Acos(V x) {
    const V ax = Magnitude(x);
    const TAsinRanges<V> in = AsinRanges(ax);
    const TLaneWords<V> negative = BitsOf(x) < 0;
    V value{};
    if (AnyLane(in.bySeries)) {
        const V tail = AsinTail(ax, ax * ax);
        const V minusX = -x;
        const V difference = kHalfPi.hi + minusX;
        const V differenceLo = minusX - (difference - kHalfPi.hi);
        value = Select(in.bySeries, difference + (differenceLo + (kHalfPi.lo - WithSignOf(tail, x))), value);
    }
    if (AnyLane(in.onPieces)) {
        const TLanePiece<V> piece = AsinPieceOf(ax, in.onPieces);
        // acos(-ax) = pi/2 + asin ax
        const V sum = kHalfPi.hi + piece.asinHi;
        const V sumLo = piece.asinHi - (sum - kHalfPi.hi);
        const V ofNegative = sum + (sumLo + ((kHalfPi.lo + piece.asinLo) + piece.change));
        const V ofPositive = piece.acosHi + (piece.acosLo - piece.change);
        value = Select(in.onPieces, Select(negative, ofNegative, ofPositive), value);
    }
    if (AnyLane(in.byRoot)) {
        const V z = (1.0 - ax) * 0.5;
        const TAngle<V> angle = AsinOfRootOf(z, SquareRootOf(z));
        const V ofNegative = SubtractedTwice(kPi.hi, kPi.lo, angle);
        value = Select(in.byRoot, Select(negative, ofNegative, 2.0 * angle.head + 2.0 * angle.tail), value);
    }
    return value;
}

}  // namespace CalcMath::LaneForms

#endif

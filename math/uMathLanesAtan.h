// The inverse tangent over lanes: uMathInverseTrig.cpp's step (the series below 2^-6, the table's centre to 2^6,
// pi/2 - atan(1/x) beyond) and its sum (uMathAtanKernel.h), the same operations in the same order, from 2^-27 to
// 2^60. Each lane computes the three steps and keeps its own: none can raise a flag there (a lane off the table
// reads its first entry). The other arguments take the scalar routine.
#ifndef EXPRCALC_UMATHLANESATAN_H
#define EXPRCALC_UMATHLANESATAN_H

#include "uMathAtanKernel.h"
#include "uMathLanes.h"
#include "uMathReduction.h"  // kHalfPi

namespace CalcMath::LaneForms {

// 2^-27 <= |x| <= 2^60: below the next double after 2^60.
inline constexpr TBitsRange kAtanRange =
    MagnitudeRange(kCubeNegligible, std::bit_cast<double>(std::bit_cast<int64_t>(kAtanSaturated) + 1));

template <CLanes V>
[[gnu::always_inline]] inline V Atan(V x) {
    using W = TLaneWords<V>;
    const V ax = Magnitude(x);
    const W bits = BitsOf(ax);
    const W onTable = (ax >= kAtanTableStart) & (ax < kAtanTableEnd);
    const W beyond = ax >= kAtanTableEnd;
    constexpr int64_t kFirstIndex = int64_t{kExponentBias + kAtanFirstExponent} << 4;
    const W index = onTable & (LogicalShiftRight(bits, kAtanCentreBits) - kFirstIndex);
    constexpr int64_t kCentreBit = int64_t{1} << (kAtanCentreBits - 1);
    const V c = LanesFromBits<V>((bits & -(kCentreBit << 1)) | kCentreBit);  // the bits below the centre's cleared
    const TFields<V, 2> centre = GatherFields<V, 2>(&kAtanOfCentres[0].hi, 2, index);
    const V t = Select(onTable, (ax - c) / (1.0 + c * ax), Select(beyond, -1.0 / ax, ax));
    const V headHi = Select(onTable, centre.f[0], Select(beyond, V{} + kHalfPi.hi, V{}));
    const V headLo = Select(onTable, centre.f[1], Select(beyond, V{} + kHalfPi.lo, V{}));
    return WithSignOf(AtanOfStep(headHi, headLo, t), x);
}

}  // namespace CalcMath::LaneForms

#endif

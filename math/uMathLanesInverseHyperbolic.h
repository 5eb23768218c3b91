// The inverse hyperbolic functions over lanes: uMathInverseHyperbolic.cpp's series, the arguments of its
// logarithm (uMathInverseHyperbolicKernels.h) and the logarithm with its tail (uMathLanesLog.h), the same operations
// in the same order. Each lane computes the series and the logarithm, of the argument its own range takes (x + the
// root, or log 2x with its series), and keeps its own; none can raise a flag there. The other arguments (the
// ends of the domain, beyond 2^28, below 2^-27) take the scalar routine.
#ifndef EXPRCALC_UMATHLANESINVERSEHYPERBOLIC_H
#define EXPRCALC_UMATHLANESINVERSEHYPERBOLIC_H

#include "uMathInverseHyperbolicKernels.h"
#include "uMathLanes.h"
#include "uMathLanesLog.h"

namespace CalcMath::LaneForms {

// 1 < x < 2^28.
inline constexpr TBitsRange kAcoshRange =
    PositiveRange(std::bit_cast<double>(std::bit_cast<uint64_t>(1.0) + 1), kAcoshDoubling);

// log(x + sqrt(a + b)) beside log 2x + v R(v), each lane the one of its range, from one logarithm; a form no lane
// takes is not computed.
template <CLanes V>
[[gnu::always_inline]] inline V LogOfRootOrDoubled(V x, V a, TProduct<V> b, const double (&rest)[6]) {
    const TLaneWords<V> doubled = x >= kDoubledForm;
    if (!AnyLane(~doubled)) return LogKernel<ELogBase::Natural, true, true>(x, DoubledTail(x, rest), doubled);
    const TLogArgument<V> root = SumWithRoot(x, a, b.hi, b.lo, SquareRootOf(a + b.hi));
    if (!AnyLane(doubled)) return LogKernel<ELogBase::Natural, true, false>(root.x, root.tail, doubled);
    return LogKernel<ELogBase::Natural, true, true>(Select(doubled, x, root.x),
                                                    Select(doubled, DoubledTail(x, rest), root.tail), doubled);
}

// The odd series where a lane takes it, else the logarithm's value.
template <CLanes V>
[[gnu::always_inline]] inline V WithSeriesBelow(V x, V ax, V value, const double (&series)[6]) {
    const TLaneWords<V> small = ax < kSeriesEnd;
    if (!AnyLane(small)) return value;
    return Select(small, OddSeries(x, series), value);
}

template <CLanes V>
[[gnu::always_inline]] inline V Asinh(V x) {
    const V ax = Magnitude(x);
    const V log = LogOfRootOrDoubled(ax, V{} + 1.0, ProductOf(ax, ax), kAsinhRest);
    return WithSeriesBelow(x, ax, WithSignOf(log, x), kAsinhSeries);
}

template <CLanes V>
[[gnu::always_inline]] inline V Acosh(V x) {
    const V t = x - 1.0;
    return LogOfRootOrDoubled(x, 2.0 * t, ProductOf(t, t), kAcoshRest);
}

template <CLanes V>
[[gnu::always_inline]] inline V Atanh(V x) {
    const V ax = Magnitude(x);
    const TLogArgument<V> quotient = AtanhQuotient(ax);
    const V log = LogKernel<ELogBase::Natural, true, false>(quotient.x, quotient.tail, TLaneWords<V>{});
    return WithSeriesBelow(x, ax, WithSignOf(0.5 * log, x), kAtanhSeries);
}

}  // namespace CalcMath::LaneForms

#endif

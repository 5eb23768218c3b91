// Hyperbolic sine, cosine and tangent from e^|x| and e^-|x| of one table reduction, summed so that the head of the
// sum is exact and one rounding dominates; near 0 sinh and tanh from their odd series, where e^x - e^-x would
// cancel. Far out, e^|x| / 2 alone: e^-|x| no longer reaches the last bit.
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "uMathExpPair.h"
#include "uMathPolynomial.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

// From here on e^-|x| is below 2^-63 of e^|x|, and tanh x rounds to 1.
constexpr double kOneSidedFrom = 22.0;
// Beyond this e^|x| / 2 overflows whatever its last bits (ln(2 DBL_MAX) is about 710.48).
constexpr double kHalfExpOverflowBeyond = 711.0;

// e^|x| / 2 for kOneSidedFrom <= |x|: overflow where it leaves the double range, raised by the last multiplication.
double HalfExp(double ax) {
    if (ax > kHalfExpOverflowBeyond) return Overflow();
    const TExpPairReduction e = ReduceForExpPair(ax);
    const TDouble2& t = kExp2Over128[e.j];
    const double mantissa = t.hi + (t.lo + t.hi * (e.even + e.odd));
    return mantissa * TwoTo(e.k - 2) * 2.0;
}

// e^|x| / 2 and e^-|x| / 2 without their factors e^r and e^-r, at double length (the scaling is exact), and
// e^r = 1 + even + odd, for |x| < kOneSidedFrom. The first is the larger: k >= 0.
struct THalfExponentials {
    TDouble2 up, down;
    double even, odd;
};

THalfExponentials HalfExponentials(double ax) {
    const TExpPairReduction e = ReduceForExpPair(ax);
    const TDouble2& t = kExp2Over128[e.j];
    const TDouble2& mirror = kExp2Over128[kExpPairTableSize - e.j];
    const double upScale = TwoTo(e.k - 1);
    const double downScale = TwoTo(-e.k - 2);
    return {{t.hi * upScale, t.lo * upScale}, {mirror.hi * downScale, mirror.lo * downScale}, e.even, e.odd};
}

// Below this sinh x comes from its series: beyond, e^x - e^-x cancels by at most a factor 4.1, and the terms
// rounded outside the exact head stay below 2^-6 of the result.
constexpr double kSinhSeriesBelow = 0.25;
// sinh x = x + x^3 H(x^2) on [0, 1/4], minimax relative to sinh x: error 2^-65.
constexpr double kSinhSeries[] = {
    0x1.5555555555555p-3, 0x1.1111111111372p-7, 0x1.a01a019f31c76p-13, 0x1.71de36f5c7bb9p-19, 0x1.aeb80cc636344p-26,
};

// cosh x = (e^x + e^-x)/2 cosh r + (e^x - e^-x)/2 sinh r, of which the first sum taken exactly.
double CoshFromTable(double ax) {
    const THalfExponentials h = HalfExponentials(ax);
    const TDouble2 sum = FastTwoSum(h.up.hi, h.down.hi);
    const double difference = h.up.hi - h.down.hi;
    const double tail = (sum.lo + (h.up.lo + h.down.lo)) + (sum.hi * h.even + difference * h.odd);
    return sum.hi + tail;
}

// sinh x = (e^x - e^-x)/2 cosh r + (e^x + e^-x)/2 sinh r, for kSinhSeriesBelow <= x < kOneSidedFrom.
double SinhFromTable(double ax) {
    const THalfExponentials h = HalfExponentials(ax);
    const TDouble2 difference = FastTwoSum(h.up.hi, -h.down.hi);
    const double sum = h.up.hi + h.down.hi;
    const double tail = (difference.lo + (h.up.lo - h.down.lo)) + (difference.hi * h.even + sum * h.odd);
    return difference.hi + tail;
}

}  // namespace

EXPRCALC_MATH_CALL TMathResult Sinh(double x) {
    const double ax = Magnitude(x);
    if (!std::isless(ax, kOneSidedFrom)) {
        if (IsNaN(x)) return x + x;
        if (ax > DBL_MAX) return x;
        return WithSignOf(HalfExp(ax), x);
    }
    if (ax < kSinhSeriesBelow) {
        const double z = x * x;
        return x + x * (z * Polynomial(z, kSinhSeries));
    }
    return WithSignOf(SinhFromTable(ax), x);
}

EXPRCALC_MATH_CALL TMathResult Cosh(double x) {
    const double ax = Magnitude(x);
    if (!std::isless(ax, kOneSidedFrom)) {
        if (IsNaN(x)) return x + x;
        if (ax > DBL_MAX) return ax;
        return HalfExp(ax);
    }
    return CoshFromTable(ax);
}

namespace {

// Below this tanh x comes from its series; beyond, e^2x - 1 is at least 0.28 and the terms rounded outside the
// exact heads of e^2x - 1 and e^2x + 1 stay below 2^-6 of them.
constexpr double kTanhSeriesBelow = 0.125;
// tanh x = x + x^3 K(x^2) on [0, 1/8], minimax relative to tanh x: error 2^-64.
constexpr double kTanhSeries[] = {
    -0x1.5555555555552p-2, 0x1.111111110f10ep-3, -0x1.ba1ba1ad4ec9bp-5,
    0x1.664f35ad92ebdp-6,  -0x1.22602fe9ff933p-7, 0x1.cc88a7b49fd2dp-9,
};

// e^r - 1 = cosh r - 1 + sinh r as one series, its terms paired (Estrin) for a shorter chain of dependent steps.
double ExpM1Series(double r) {
    constexpr double kTail[] = {0.5, 0x1.5555555555555p-3, 0x1.5555555555555p-5, 0x1.1111111111111p-7};
    const double r2 = r * r;
    return r + (r2 * (kTail[0] + r * kTail[1]) + (r2 * r2) * (kTail[2] + r * kTail[3]));
}

// The leading 26 significant bits of v, whose product with another such number is exact: by a mask, which SSE2
// applies in one instruction where the bits would otherwise go through a general register and back.
double LeadingBits(double v) {
    constexpr uint64_t kMask = ~((uint64_t{1} << 27) - 1);
#if defined(__SSE2__)
    const __m128d mask = _mm_castsi128_pd(_mm_set_epi64x(0, static_cast<long long>(kMask)));
    return _mm_cvtsd_f64(_mm_and_pd(_mm_set_sd(v), mask));
#else
    return FromBits(BitsOf(v) & kMask);
#endif
}

// n / d rounded once from about 2^-75 relative, for double-length n and d > 0: the quotient's leading bits q, whose
// product with d's leading bits is exact, and the residue n - q d divided by d.
double QuotientOfDouble2(TDouble2 n, TDouble2 d) {
    const double inverse = 1.0 / d.hi;
    const double q = LeadingBits(n.hi / d.hi);
    const double dHead = LeadingBits(d.hi);
    const double residue = (n.hi - q * dHead) + ((n.lo - q * d.lo) - q * (d.hi - dHead));
    return q + residue * inverse;
}

// tanh x = (e^2x - 1) / (e^2x + 1) for kTanhSeriesBelow <= x < kOneSidedFrom: e^2x at double length from the
// table, its head at least 1.28, so that both heads and their tails come exactly.
double TanhFromTable(double ax) {
    const TExpPairReduction e = ReduceForExpPair(2.0 * ax);
    const TDouble2& t = kExp2Over128[e.j];
    const double scale = TwoTo(e.k);
    const double head = t.hi * scale;
    // The heads' sums with 1 are taken while the series is still being evaluated; its tail comes last.
    const TDouble2 headBelow = FastTwoSum(head, -1.0);
    const TDouble2 headAbove = FastTwoSum(head, 1.0);
    const double tail = head * ExpM1Series(e.r) + t.lo * scale;
    const TDouble2 below = FastTwoSum(headBelow.hi, tail);
    const TDouble2 above = FastTwoSum(headAbove.hi, tail);
    return QuotientOfDouble2({below.hi, below.lo + headBelow.lo}, {above.hi, above.lo + headAbove.lo});
}

}  // namespace

EXPRCALC_MATH_CALL TMathResult Tanh(double x) {
    const double ax = Magnitude(x);
    if (!std::isless(ax, kOneSidedFrom)) {
        if (IsNaN(x)) return x + x;
        return WithSignOf(1.0, x);
    }
    if (ax < kTanhSeriesBelow) {
        // On |x|, the sign put back: x^3 K(x^2) has the opposite sign of x, and -0 + 0 would lose the zero's.
        const double z = x * x;
        return WithSignOf(ax + ax * (z * Polynomial(z, kTanhSeries)), x);
    }
    return WithSignOf(TanhFromTable(ax), x);
}

}  // namespace CalcMath

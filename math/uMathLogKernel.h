// The plain logarithm in the natural, binary and decimal base, rounded once from a sum whose error stays near
// 0.02 ulp: what the logarithms answer and what the inverse hyperbolic functions build on. The table and the
// constants come from tools/mathcheck/coefficients.py.
#ifndef EXPRCALC_UMATHLOGKERNEL_H
#define EXPRCALC_UMATHLOGKERNEL_H

#include <cstdint>

#include "uMathBits.h"
#include "uMathDouble2.h"

namespace CalcMath {

enum class ELogBase { Natural, Binary, Decimal };

// x = 2^k z with z in [0.6875, 1.375), c the centre of one of 128 subintervals of z (width 2^-8 below 1, 2^-7
// above): 1/c to 26 significant bits, so that z/c - 1 is the sum of two exact products, and log c in each base,
// its head on the grid of 2^-42, so that k log 2 + head is exact for every exponent k.
struct TLogKernelEntry {
    double inverse;
    TDouble2 logs[3];
};
extern const TLogKernelEntry kLogKernelTable[128];

struct TLogBaseConstants {
    TDouble2 logTwo;       // log 2 in the base, its head on the grid of 2^-42
    TDouble2 inverseLn;    // 1/ln b, its head of 32 bits: times 21 bits it is exact
    double series[5];      // log_b(1 + r) = r/ln b + r^2 P(r) for |r| < 2^-8 (r the reduced argument)
};

inline constexpr TLogBaseConstants kLogBases[] = {
    {{0x1.62e42fefa3800p-1, 0x1.ef35793c76730p-45}, {1.0, 0.0},
     {-0x1.0000000000001p-1, 0x1.555555550b274p-2, -0x1.fffffffebc35cp-3, 0x1.999b49dca1849p-3,
      -0x1.55576198a9a61p-3}},
    {{1.0, 0.0}, {0x1.7154765200000p+0, 0x1.705fc2eefa200p-33},
     {-0x1.71547652b82ffp-1, 0x1.ec709dc3353afp-2, -0x1.71547651ce9f4p-2, 0x1.2777fcde97d95p-2,
      -0x1.ec73921da5305p-3}},
    {{0x1.34413509f8000p-2, -0x1.80433b83b532ap-44}, {0x1.bcb7b15000000p-2, 0x1.37287195355bbp-33},
     {-0x1.bcb7b1526e510p-3, 0x1.287a7636b3c76p-3, -0x1.bcb7b15155136p-4, 0x1.63c79eea5b956p-4,
      -0x1.287c3d956ef64p-4}},
};

// log(1 + r) = r - r^2/2 + r^3 Q(r) for |r| < 2^-4, relative error 2^-61.9.
inline constexpr double kLog1pNearOne[] = {
    0x1.5555555555575p-2, -0x1.0000000000052p-2, 0x1.9999999961f32p-3, -0x1.55555554fa979p-3,
    0x1.24924a248e5aep-3, -0x1.0000014a0344cp-3, 0x1.c7186e7572f8cp-4, -0x1.9995231f4d537p-4,
    0x1.7803dc1c1c44bp-4, -0x1.58fee7312684dp-4,
};

// Arguments in (1 - 2^-4, 1 + 2^-4) take the series in x - 1: there log x may be far smaller than the table's
// terms, whose rounding would then show.
inline constexpr uint64_t kLogNearOneLow = 0x3FEE000000000000;  // the bits of 1 - 2^-4
inline constexpr uint64_t kLogNearOneSpan = 0x3FF1000000000000 - kLogNearOneLow;  // to 1 + 2^-4
inline constexpr uint64_t kLogKernelTableStart = 0x3FE6000000000000;  // the bits of 0.6875

// v with its low 32 bits cleared: 21 significant bits, whose product with a 32-bit head is exact.
[[gnu::always_inline]] inline double HighBitsOf(double v) {
    return FromBits(BitsOf(v) & ~((uint64_t{1} << 32) - 1));
}

// v/ln b as an unevaluated sum, the head exact; for the natural base v itself.
template <ELogBase B>
[[gnu::always_inline]] inline TDouble2 OverLnOfBase(double v) {
    if constexpr (B == ELogBase::Natural) {
        return {v, 0.0};
    } else {
        constexpr TDouble2 inverse = kLogBases[static_cast<int>(B)].inverseLn;
        const double vHi = HighBitsOf(v);
        return {vHi * inverse.hi, (v - vHi) * inverse.hi + v * inverse.lo};
    }
}

// log_b(1 + r), r = x - 1 exact with at most 49 significant bits: r - r^2/2 at double length (r^2 from halves
// whose products are exact), the series' tail in plain doubles, then scaled to the base.
template <ELogBase B, bool kWithTail>
[[gnu::always_inline]] inline double LogNearOne(double r, double tail) {
    const double rHi = FromBits(BitsOf(r) & ~((uint64_t{1} << 27) - 1));
    const double rLo = r - rHi;
    const double halfSquare = -0.5 * (rHi * rHi);
    const double head = r + halfSquare;
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double* q = kLog1pNearOne;
    const double series = ((q[0] + r * q[1]) + r2 * (q[2] + r * q[3])) +
                          r4 * (((q[4] + r * q[5]) + r2 * (q[6] + r * q[7])) + r4 * (q[8] + r * q[9]));
    const double rest = (((r - head) + halfSquare) - 0.5 * (rLo * (rHi + r))) + r2 * r * series;
    if constexpr (B == ELogBase::Natural) {
        return head + (kWithTail ? rest + tail : rest);
    } else {
        constexpr TDouble2 inverse = kLogBases[static_cast<int>(B)].inverseLn;
        const TDouble2 scaled = OverLnOfBase<B>(head);
        return scaled.hi + (scaled.lo + rest * (inverse.hi + inverse.lo));
    }
}

// log_b x + tail for finite x > 0, tail far below an ulp of the result (a correction of the argument): the sum
// k log 2 + log c + r/ln b, the large terms exact, then r^2 P(r), rounded once. 2^exponentOffset joins x's own
// power of two (log 2x without forming 2x).
template <ELogBase B, bool kWithTail>
[[gnu::always_inline]] inline double LogKernelWithTail(double x, double tail, int exponentOffset) {
    constexpr const TLogBaseConstants& base = kLogBases[static_cast<int>(B)];
    uint64_t bits = BitsOf(x);
    if (bits - kLogNearOneLow < kLogNearOneSpan && exponentOffset == 0) return LogNearOne<B, kWithTail>(x - 1.0, tail);
    int k = exponentOffset;
    if (bits < (uint64_t{1} << 52)) {  // subnormal
        bits = BitsOf(x * 0x1p54);
        k -= 54;
    }
    const uint64_t offset = bits - kLogKernelTableStart;
    const TLogKernelEntry& entry = kLogKernelTable[(offset >> 45) & 127];
    k += static_cast<int>(static_cast<int64_t>(offset) >> 52);
    const uint64_t zBits = bits - (offset & ~kMantissaMask);
    const double z = FromBits(zBits);
    // z = zHi + zLo with 26 and 27 significant bits: both products with 1/c are exact, only their sum rounds.
    const double zHi = FromBits(zBits & ~((uint64_t{1} << 27) - 1));
    const double r = (zHi * entry.inverse - 1.0) + (z - zHi) * entry.inverse;
    const double dk = k;
    const TDouble2 logC = entry.logs[static_cast<int>(B)];
    const double w = dk * base.logTwo.hi + logC.hi;
    // r/ln b rounded once: off by 2^-61 at most, 0.03 ulp where the result is smallest (2^-4).
    const double scaled = B == ELogBase::Natural ? r : r * (base.inverseLn.hi + base.inverseLn.lo);
    const double hi = w + scaled;
    double lo = ((w - hi) + scaled) + logC.lo;
    if constexpr (B != ELogBase::Binary) lo += dk * base.logTwo.lo;
    if constexpr (kWithTail) lo += tail;
    const double r2 = r * r;
    const double* p = base.series;
    const double series = ((p[0] + r * p[1]) + r2 * (p[2] + r * p[3])) + (r2 * r2) * p[4];
    return (lo + r2 * series) + hi;
}

template <ELogBase B>
[[gnu::always_inline]] inline double LogKernel(double x) { return LogKernelWithTail<B, false>(x, 0.0, 0); }

// log(2^exponentOffset x) + tail, for the inverse hyperbolic functions.
[[gnu::always_inline]] inline double NaturalLogKernel(double x, double tail, int exponentOffset = 0) {
    return LogKernelWithTail<ELogBase::Natural, true>(x, tail, exponentOffset);
}

}  // namespace CalcMath

#endif

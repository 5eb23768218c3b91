// Reduction of a trigonometric argument by quarter turns, exact for every finite double. The constants come from
// tools/mathcheck/coefficients.py.
#ifndef EXPRCALC_UMATHREDUCTION_H
#define EXPRCALC_UMATHREDUCTION_H

#include "uMathDouble2.h"
#include "uMathPowBits.h"  // HighWordOf

namespace CalcMath {

// Reduction of a trigonometric argument: x = n pi/2 + r, |r| <= pi/4 (a hair more from rounding).

struct TQuarterTurns {
    int n;  // only n mod 4 matters
    TDouble2 r;
};

inline constexpr TDouble2 kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
inline constexpr TDouble2 kQuarterPi = {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};

inline constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// pi/2 in three parts of 33 significant bits, so that n times a part is exact for |n| <= 2^19, and the tail that
// each part leaves.
inline constexpr double kHalfPiPart[] = {0x1.921fb54400000p+0, 0x1.0b4611a600000p-34, 0x1.3198a2e000000p-69};
inline constexpr double kHalfPiTail[] = {0x1.0b4611a626331p-34, 0x1.3198a2e037073p-69, 0x1.b839a252049c1p-104};
// The next part is taken once cancellation has used up this many bits of the parts so far.
inline constexpr int kCancelledBits[] = {0, 16, 49};
// Up to here n fits in 20 bits and the three parts carry the reduction; beyond, the bits of 2/pi do.
inline constexpr double kCodyWaiteLimit = 0x1p19 * kHalfPi.hi;

// Cody-Waite: subtract n pi/2 part by part, as long as the result cancels down to the tail of the parts used.
[[gnu::always_inline]] inline TQuarterTurns ReduceCodyWaite(double x) {
    const double n = NearestInteger(x * kTwoOverPi);
    double r = x - n * kHalfPiPart[0];
    double w = n * kHalfPiTail[0];
    double hi = r - w;
    // The exponents from the high words, so that 32-bit x86 moves one word of each to a general register.
    const auto exponent = [](double v) { return static_cast<int>((HighWordOf(v) >> 20) & 0x7FF); };
    for (int i = 1; i < 3 && exponent(x) - exponent(hi) > kCancelledBits[i]; ++i) {
        const double t = r;
        w = n * kHalfPiPart[i];
        r = t - w;
        w = n * kHalfPiTail[i] - ((t - r) - w);
        hi = r - w;
    }
    return {static_cast<int>(n), {hi, (r - hi) - w}};
}

// Whether x is beyond Cody-Waite's range, where only the bits of 2/pi reduce it.
inline bool IsLargeForReduction(double x) { return Magnitude(x) >= kCodyWaiteLimit; }

// x = n pi/2 + r for |x| below kCodyWaiteLimit. Inline, so that the result stays in registers (returned, a struct
// of three values goes through memory).
[[gnu::always_inline]] inline TQuarterTurns ReduceModerate(double x) {
    if (Magnitude(x) <= kQuarterPi.hi) return {0, {x, 0.0}};
    return ReduceCodyWaite(x);
}

// Payne-Hanek, for every finite x from kCodyWaiteLimit on.
TQuarterTurns ReduceLarge(double x);

}  // namespace CalcMath

#endif

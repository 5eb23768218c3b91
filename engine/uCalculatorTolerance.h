// The language's tolerance: its one notion of zero and of equality.
#ifndef EXPRCALC_UCALCULATORTOLERANCE_H
#define EXPRCALC_UCALCULATORTOLERANCE_H

#include <cmath>
#include <cstdint>

#include "uFloatGuard.h"
#include "uMathBits.h"

// Zero and equality, held at extended precision.
inline constexpr long double kTolerance = 1e-10L;

// The double nearest 1e-10 lies just above kTolerance and the double before it below, so for one double v,
// |v| <= kTolerance exactly when |v| < kToleranceDouble: tests on a single value need no extended arithmetic.
inline constexpr double kToleranceDouble = 1e-10;
static_assert(kToleranceDouble > kTolerance);

// 2^-33 <= |v| <= the largest double, so neither snapped to zero (2^-33 lies above 1e-10) nor a fault; false for
// NaN. The exponent's bits alone, one unsigned comparison; what it leaves out that is not near zero all the same
// lies between 1e-10 and 2^-33.
inline bool HasOrdinaryExponent(double v) {
    static_assert(0x1p-33 > kToleranceDouble && 0x1p-34 < kToleranceDouble);
    return CalcMath::ExponentBitsWithin(v, (1023 - 33) << 4, (1023 + 1023) << 4);
}

// |v| <= 1e-10; false for NaN. The magnitude in the SSE unit, also in the executor's 32-bit code, where every step
// that tests a value takes it.
inline bool IsZero(double v) { return std::isless(CalcMath::Magnitude(v), kToleranceDouble); }
// v > 1e-10; false for NaN.
inline bool IsAboveTolerance(double v) { return std::isgreaterequal(v, kToleranceDouble); }

// |a - b| <= 1e-10 with the difference taken at extended precision, or a and b exactly equal (equal infinities).
inline bool WithinTolerance(double a, double b) {
    if (a == b) return true;
    const TExtendedScope extended;
    return std::islessequal(std::fabs(static_cast<long double>(a) - b), kTolerance);
}

#endif

// The project's own elementary functions, the same code on every platform so that a result does not depend on the
// C library the engine was linked with. Each is within one ulp of the exact value for every argument (most round
// as if from it), and raises the IEEE flags that the engine reads as faults where the exact function has them, by
// arithmetic in the unit it computes in: invalid outside the domain, divide-by-zero at a pole, overflow when the
// result is beyond the double range, and none of the three otherwise. The underflow and inexact flags are
// unspecified: neither is a fault, and a routine may raise them where C does not or leave them where C raises them.
// A NaN argument gives NaN (as in C, x^0, 1^y and hypot of an infinity answer first); of two NaN operands, the
// first's, quieted, on every platform. Built with SSE2 doubles and no contraction, so that every operation rounds
// as written.
#ifndef EXPRCALC_UMATHROUTINES_H
#define EXPRCALC_UMATHROUTINES_H

#include <cmath>

#include "uMathBits.h"

namespace CalcMath {

// On 32-bit x86 the default convention returns a double on the x87 stack. These routines take their arguments in
// SSE registers instead and return a one-double struct, which then comes back in an SSE register too: no x87
// instruction runs in them, and none moves their results. Both sides see this declaration, so they agree.
#if defined(__i386__) && defined(__SSE2__)
#define EXPRCALC_MATH_CALL __attribute__((sseregparm))
struct TMathResult {
    TMathResult(double v) : value(v) {}
    operator double() const { return value; }
    double value;
};
#else
#define EXPRCALC_MATH_CALL
using TMathResult = double;
#endif

// sin, cos, tan of any finite x, with an exact argument reduction; of an infinity: invalid.
EXPRCALC_MATH_CALL TMathResult Sin(double x);
EXPRCALC_MATH_CALL TMathResult Cos(double x);
EXPRCALC_MATH_CALL TMathResult Tan(double x);

// Inverse tangent; inverse sine and cosine, invalid beyond [-1, 1].
EXPRCALC_MATH_CALL TMathResult Atan(double x);
EXPRCALC_MATH_CALL TMathResult Asin(double x);
EXPRCALC_MATH_CALL TMathResult Acos(double x);

// x^3 from its exact double-length value, rounded once: within 2^-100 of the correctly rounded cube. Only for
// |x| in the range below, where no step overflows or underflows (and x is not 0, whose sign a sum would lose):
// the binades from 2^-300 to 2^299, so that the exponent alone can tell (kCubeExponents).
inline bool IsCubeInRange(double x) {
    const double magnitude = Magnitude(x);
    return std::isgreaterequal(magnitude, 0x1p-300) && std::isless(magnitude, 0x1p300);
}
// The range of the top 16 bits, sign cleared and the fraction's four bits with them cleared: 2^-300's and 2^299's.
inline constexpr uint32_t kCubeFirstExponent = (1023 - 300) << 4;
inline constexpr uint32_t kCubeLastExponent = (1023 + 299) << 4;
// IsCubeInRange by the exponent's bits alone: one unsigned comparison, where the other form takes two of the
// magnitude.
inline bool CubeExponentInRange(double x) { return ExponentBitsWithin(x, kCubeFirstExponent, kCubeLastExponent); }
// IsCubeInRange for a loop over many values: the sign bit set outside the range. The exponent's distances from the
// range's ends are 64-bit differences that borrow into the sign where it lies beyond an end, since SSE2 has 64-bit
// sums and shifts but no 64-bit comparison; on the bits as the compiler sees them, which a loop vectorizes.
inline uint64_t CubeOutsideRangeInLanes(double x) {
    constexpr uint64_t kFirst = kCubeFirstExponent >> 4, kLast = kCubeLastExponent >> 4;
    const uint64_t exponent = (std::bit_cast<uint64_t>(x) >> 52) & 0x7FF;
    return ((exponent - kFirst) | (kLast - exponent)) & kSignBit;
}
EXPRCALC_MATH_CALL TMathResult Cube(double x);

// Natural, binary and decimal logarithms: divide-by-zero at 0 (-Infinity), invalid below 0.
EXPRCALC_MATH_CALL TMathResult Log(double x);
EXPRCALC_MATH_CALL TMathResult Log2(double x);
EXPRCALC_MATH_CALL TMathResult Log10(double x);

// x^y as C's pow: invalid for a negative x and a non-integer y, divide-by-zero for 0 and a negative y.
EXPRCALC_MATH_CALL TMathResult Pow(double x, double y);

// Hyperbolic sine, cosine, tangent: overflow where sinh and cosh leave the double range.
EXPRCALC_MATH_CALL TMathResult Sinh(double x);
EXPRCALC_MATH_CALL TMathResult Cosh(double x);
EXPRCALC_MATH_CALL TMathResult Tanh(double x);

// Inverse hyperbolic sine; cosine, invalid below 1; tangent, divide-by-zero at -1 and 1, invalid beyond them.
EXPRCALC_MATH_CALL TMathResult Asinh(double x);
EXPRCALC_MATH_CALL TMathResult Acosh(double x);
EXPRCALC_MATH_CALL TMathResult Atanh(double x);

// sqrt(a^2 + b^2) without intermediate overflow or underflow; +Infinity for an infinite operand, NaN beside.
EXPRCALC_MATH_CALL TMathResult Hypot(double a, double b);

}  // namespace CalcMath

#endif

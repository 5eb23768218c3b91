// x^y as C's pow, the same on every platform: e^(y log x) from the power's own logarithm (about 2^-68 relative)
// and exponential, within about 0.52 ulp; the common case behind a single test, C's special cases after it.
#include <cmath>

#include "uMathPowExp.h"
#include "uMathPowLog.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

enum class TParity { NotInteger, Odd, Even };

// Read from the bits: a 32-bit x86 converts a double to a 64-bit integer only with x87 instructions.
TParity ParityOf(double y) {
    const double ay = Magnitude(y);
    if (ay >= 0x1p53) return TParity::Even;  // every double from here on is an even integer
    // From 2^52 to 2^53 the doubles are the integers, and their last bit is the parity.
    constexpr double kUnitLastBit = 0x1p52;
    const double shifted = ay < kUnitLastBit ? ay + kUnitLastBit : ay;
    if (shifted - (ay < kUnitLastBit ? kUnitLastBit : 0.0) != ay) return TParity::NotInteger;
    return BitsOf(shifted) & 1 ? TParity::Odd : TParity::Even;
}

// Below this |y| (and x != 1), |y log x| < 2^-55: x^y rounds to 1. From this on, |y log x| >= 2^10 (|log x| is at
// least about 2^-53): x^y is out of range. Between the two y log x is finite.
constexpr double kNegligibleExponent = 0x1p-65;
constexpr double kSaturatedExponent = 0x1p63;
constexpr uint32_t kNegligibleExponentBits = 0x3BE, kSaturatedExponentBits = 0x43E;  // their biased exponents

// e^(y log x) for x 2^exponentBias, x positive and normal, and y within the two bounds.
[[gnu::always_inline]] inline double PowOfNormal(double x, int exponentBias, double y) {
    const TPowExponent<double> e = TimesPowLog(y, PowLog(x, exponentBias));
    return PowExp(e.hi, e.lo);
}

// The exponents written most often have a single correctly rounded operation for their exact result. Each is a
// power of two: a test of the top bits of the mantissa (in the high word) passes almost every other exponent by.
constexpr uint32_t kHighMantissa = 0x000FFFFF;

[[gnu::always_inline]] inline bool IsSimpleExponent(double x, double y, double& result) {
    if (y == 2.0) result = x * x;
    else if (y == -1.0) result = 1.0 / x;
    else if (y == 0.5) result = std::sqrt(x);
    else return false;
    return true;
}

// x^y for finite x > 0 and finite y != 0.
EXPRCALC_MATH_CALL TMathResult PowOfPositive(double x, double y) {
    if (x == 1.0) return 1.0;
    if (Magnitude(y) < kNegligibleExponent) return 1.0;
    if (Magnitude(y) >= kSaturatedExponent) return (x > 1.0) == (y > 0.0) ? Overflow() : Underflow();
    double result;
    if (IsSimpleExponent(x, y, result)) return result;
    if (x >= DBL_MIN) return PowOfNormal(x, 0, y);
    return PowOfNormal(x * 0x1p52, -52, y);
}

// The results that C fixes for a zero or infinite operand.
double PowOfZero(double x, double y, TParity parity) {
    const bool keepsSign = parity == TParity::Odd;
    if (y < 0.0) return DivisionByZero(keepsSign ? WithSignOf(1.0, x) : 1.0);
    return keepsSign ? x : 0.0;
}

double PowOfInfinity(double x, double y, TParity parity) {
    const double magnitude = y > 0.0 ? HUGE_VAL : 0.0;
    return x < 0.0 && parity == TParity::Odd ? -magnitude : magnitude;
}

double PowToInfinity(double x, double y) {
    const double ax = Magnitude(x);
    if (ax == 1.0) return 1.0;
    return (ax > 1.0) == (y > 0.0) ? HUGE_VAL : 0.0;
}

// Every case but a positive normal x with 2^-65 <= |y| < 2^63.
[[gnu::noinline]] EXPRCALC_MATH_CALL TMathResult PowOfAnyOther(double x, double y) {
    // x^0 and 1^y are 1 for every other operand, a quiet NaN included.
    if (y == 0.0) return IsSignalingNaN(x) ? x + y : 1.0;
    if (x == 1.0) return IsSignalingNaN(y) ? x + y : 1.0;
    if (IsNaN(x) || IsNaN(y)) return NaNOfOperands(x, y);
    if (!IsFinite(y)) return PowToInfinity(x, y);
    const TParity parity = ParityOf(y);
    if (x == 0.0) return PowOfZero(x, y, parity);
    if (!IsFinite(x)) return PowOfInfinity(x, y, parity);
    if (x > 0.0) return PowOfPositive(x, y);
    if (parity == TParity::NotInteger) return InvalidOperation();
    const double magnitude = PowOfPositive(-x, y);
    return parity == TParity::Odd ? -magnitude : magnitude;
}

}  // namespace

EXPRCALC_MATH_CALL TMathResult Pow(double x, double y) {
    // The sign and the exponent of each, from the high words only.
    constexpr uint32_t kSmallestNormalTop = 0x001, kInfinityTop = 0x7FF;
    const uint32_t highY = HighWordOf(y);
    const bool isPositiveNormal = (HighWordOf(x) >> 20) - kSmallestNormalTop < kInfinityTop - kSmallestNormalTop;
    const bool isModerate = ((highY >> 20) & 0x7FF) - kNegligibleExponentBits <
                            kSaturatedExponentBits - kNegligibleExponentBits;
    if (!isPositiveNormal || !isModerate) [[unlikely]] return PowOfAnyOther(x, y);
    double result;
    if ((highY & kHighMantissa) == 0 && IsSimpleExponent(x, y, result)) [[unlikely]] return result;
    return PowOfNormal(x, 0, y);
}

}  // namespace CalcMath

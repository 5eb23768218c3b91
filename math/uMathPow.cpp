// x^y as C's pow, the same on every platform: exact powers exact, the rest rounded once from e^(y log x) at double
// length.
#include <cmath>

#include "uMathExp.h"
#include "uMathLog.h"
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

// The relative error of LogDouble2, with a margin: y log x is off by this much of itself.
constexpr double kLogDouble2Error = 0x1p-67;
// The rounding of the estimate's tail times y, relative to that product (the product of the heads is exact).
constexpr double kProductError = 0x1p-52;
// Past this |y| the result is out of range for any x != 1 (|log x| >= 2^-53), and y log x could overflow.
constexpr double kPowSaturatedExponent = 0x1p64;
// Integer exponents up to this are taken by squaring while |x|^y stays within 2^+-kSquaringRange.
constexpr int kLargestSquaredExponent = 64;
constexpr int kSquaringRange = 900;

// x^n by squaring at double length, so that the result rounds once, for |n| >= 1 and |x|^n far enough inside
// the double range that no step overflows or underflows.
double PowerBySquaring(double x, int n) {
    TDouble2 result = {1.0, 0.0};
    TDouble2 base = {x, 0.0};
    for (unsigned m = n < 0 ? -n : n;;) {
        if (m & 1) result = Multiply(result, base);
        m >>= 1;
        if (m == 0) break;
        base = Multiply(base, base);
    }
    return n < 0 ? Divide({1.0, 0.0}, result).hi : result.hi;
}

bool SquaringStaysInRange(double x, double y) {
    if (Magnitude(y) > kLargestSquaredExponent) return false;
    const int exponent = BiasedExponentOf(x) - kExponentBias;
    return ((exponent < 0 ? -exponent : exponent) + 1) * Magnitude(y) < kSquaringRange;
}

// x^y for finite x > 0 and finite y != 0. The exponents written most often have a single correctly rounded
// operation for their exact result; other small integers are taken by squaring, the rest through e^(y log x).
EXPRCALC_MATH_CALL TMathResult PowOfPositive(double x, double y, TParity parity) {
    if (x == 1.0 || y == 1.0) return x;
    if (y == 2.0) return x * x;
    if (y == -1.0) return 1.0 / x;
    if (y == 0.5) return std::sqrt(x);
    if (parity != TParity::NotInteger && SquaringStaysInRange(x, y)) return PowerBySquaring(x, static_cast<int>(y));
    if (Magnitude(y) > kPowSaturatedExponent) return (x > 1.0) == (y > 0.0) ? Overflow() : Underflow();
    // First from the plain logarithm; where its error leaves the rounding in doubt, from the double-length one,
    // and only near a rounding boundary from the double-length exponential: one result whichever way.
    double result;
    const TLogEstimate estimate = LogEstimate(x);
    const TDouble2 estimated = Multiply({estimate.head, estimate.tail}, y);
    const double estimatedError = Magnitude(y) * estimate.bound + Magnitude(y * estimate.tail) * kProductError;
    if (ExpDouble2Fast(estimated, estimatedError, result)) return result;
    const TDouble2 exponent = Multiply(LogDouble2(x), y);
    if (ExpDouble2Fast(exponent, Magnitude(exponent.hi) * kLogDouble2Error, result)) return result;
    return ExpDouble2(exponent);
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

}  // namespace

EXPRCALC_MATH_CALL TMathResult Pow(double x, double y) {
    // x^0 and 1^y are 1 for every other operand, a quiet NaN included.
    if (y == 0.0) return IsSignalingNaN(x) ? x + y : 1.0;
    if (x == 1.0) return IsSignalingNaN(y) ? x + y : 1.0;
    if (IsNaN(x) || IsNaN(y)) return x + y;
    if (!IsFinite(y)) return PowToInfinity(x, y);
    const TParity parity = ParityOf(y);
    if (x == 0.0) return PowOfZero(x, y, parity);
    if (!IsFinite(x)) return PowOfInfinity(x, y, parity);
    if (x > 0.0) return PowOfPositive(x, y, parity);
    if (parity == TParity::NotInteger) return InvalidOperation();
    const double magnitude = PowOfPositive(-x, y, parity);
    return parity == TParity::Odd ? -magnitude : magnitude;
}

}  // namespace CalcMath

// sqrt(a^2 + b^2): the square root of the plainly rounded sum, corrected once by its residue, which a few exact
// differences give without a double-length product; where a square would leave the double range, from the exact
// double-length sum of the squares of the operands scaled by a power of two, so that only a result beyond it
// overflows.
#include "uMathDouble2.h"
#include "uMathHypotKernel.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

constexpr int kScaleExponent = 600;

// For any operands: special values, and a larger one beyond the range above.
double ScaledHypot(double a, double b) {
    double big = Magnitude(a);
    double small = Magnitude(b);
    if (IsSignalingNaN(a) || IsSignalingNaN(b)) return NaNOfOperands(a, b);
    if (IsInfinite(a) || IsInfinite(b)) return FromBits(kInfinityBits);
    if (IsNaN(big) || IsNaN(small)) return NaNOfOperands(big, small);
    if (small > big) {
        const double t = big;
        big = small;
        small = t;
    }
    if (small == 0.0) return big;
    int scale = 0;
    if (big > kLargeOperand) scale = kScaleExponent;
    else if (big < kSmallOperand) scale = -kScaleExponent;
    big *= TwoTo(-scale);
    small *= TwoTo(-scale);
    const TDouble2 root = SquareRoot(Add(TwoProduct(big, big), TwoProduct(small, small)));
    return root.hi * TwoTo(scale);
}

double CorrectedRoot(double x, double y) {
    const double h = std::sqrt(x * x + y * y);  // one correctly rounded instruction
    return CorrectedHypot(x, y, h, h <= 2.0 * y);
}

}  // namespace

// As C's hypot: an infinite operand gives +Infinity, even beside a quiet NaN.
EXPRCALC_MATH_CALL TMathResult Hypot(double a, double b) {
    const uint64_t aBits = BitsOf(a) & ~kSignBit;
    const uint64_t bBits = BitsOf(b) & ~kSignBit;
    const uint64_t bigBits = aBits > bBits ? aBits : bBits;
    const uint64_t smallBits = aBits > bBits ? bBits : aBits;
    // One unsigned comparison sends NaN, infinities and a larger operand out of range to the scaled path.
    constexpr uint64_t kLow = std::bit_cast<uint64_t>(kSmallOperand);
    constexpr uint64_t kHigh = std::bit_cast<uint64_t>(kLargeOperand);
    if (bigBits - kLow > kHigh - kLow) return ScaledHypot(a, b);
    return CorrectedRoot(FromBits(bigBits), FromBits(smallBits));
}

}  // namespace CalcMath

// sqrt(a^2 + b^2): the square root of the plainly rounded sum, corrected once by its residue, which a few exact
// differences give without a double-length product; where a square would leave the double range, from the exact
// double-length sum of the squares of the operands scaled by a power of two, so that only a result beyond it
// overflows.
#include "uMathDouble2.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

// Outside this range of the larger operand its square would overflow or lose bits below DBL_MIN.
constexpr double kLargeOperand = 0x1p500;
constexpr double kSmallOperand = 0x1p-500;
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

// h = sqrt(x^2 + y^2) rounded, then h - (h^2 - x^2 - y^2) / 2h, for kSmallOperand <= x <= kLargeOperand, 0 <= y <=
// x. The residue is written around d = h - x or h - y, whichever is exact and small (Sterbenz), so that the large
// terms of x^2 and y^2 cancel within the exact differences, and only terms of the residue's size are rounded.
double CorrectedRoot(double x, double y) {
    const double h = std::sqrt(x * x + y * y);  // one correctly rounded instruction
    // y comparable to x: h - y is exact, and h^2 - x^2 - y^2 = x (2d - x) + (d - 2 (x - y)) d.
    const double dy = h - y;
    const double nearResidue = x * (2.0 * dy - x) + (dy - 2.0 * (x - y)) * dy;
    // y small beside x: h - x is exact, and h^2 - x^2 - y^2 = 2d (x - 2y) + (4d - y) y + d^2.
    const double dx = h - x;
    const double farResidue = 2.0 * dx * (x - 2.0 * y) + ((4.0 * dx - y) * y + dx * dx);
    const double residue = h <= 2.0 * y ? nearResidue : farResidue;
    return h - residue / (2.0 * h);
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

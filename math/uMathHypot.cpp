// sqrt(a^2 + b^2) from the exact double-length sum of the squares, rounded once; scaled by a power of two where a
// square would leave the double range, so that only a result beyond it overflows.
#include "uMathDouble2.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

// Outside this range of the larger operand its square would overflow or lose bits below DBL_MIN.
constexpr double kLargeOperand = 0x1p500;
constexpr double kSmallOperand = 0x1p-500;
constexpr int kScaleExponent = 600;

}  // namespace

// As C's hypot: an infinite operand gives +Infinity, even beside a quiet NaN.
EXPRCALC_MATH_CALL TMathResult Hypot(double a, double b) {
    double big = Magnitude(a);
    double small = Magnitude(b);
    if (IsSignalingNaN(a) || IsSignalingNaN(b)) return a + b;
    if (IsInfinite(a) || IsInfinite(b)) return FromBits(kInfinityBits);
    if (IsNaN(big) || IsNaN(small)) return big + small;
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

}  // namespace CalcMath

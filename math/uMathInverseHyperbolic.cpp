// Inverse hyperbolic sine, cosine and tangent: the logarithm at double length of an argument formed at double
// length, so that only the last step rounds.
#include "uMathDouble2.h"
#include "uMathLog.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

// From here on x + sqrt(x^2 +- 1) is 2x to within 2^-58 relative, and x^2 would soon overflow.
constexpr double kAcoshDoubling = 0x1p28;

// a + b at double length for |b| <= |a.hi| or |b| >= |a.hi| alike, left unnormalized (the tail within an ulp of
// the head): the head does not wait for a's tail, so the logarithm's reduction starts while the root's correction
// (a division) is still on its way.
TDouble2 SumWithLateTail(TDouble2 a, double b) {
    const TDouble2 sum = TwoSum(a.hi, b);
    return {sum.hi, sum.lo + a.lo};
}

}  // namespace

// log(|x| + sqrt(x^2 + 1)) with the sign of x, the argument at double length.
EXPRCALC_MATH_CALL TMathResult Asinh(double x) {
    const double ax = Magnitude(x);
    if (IsNaN(x)) return x + x;
    if (ax > DBL_MAX || ax < kCubeNegligible) return x;
    if (ax >= kAcoshDoubling) return WithSignOf(Add(LogDouble2(ax), kLn2).hi, x);
    // x^2 + 1 >= 1 keeps the tail of the sum within an ulp of its head, as the root's correction needs.
    const TDouble2 root = SquareRoot(SumWithLateTail(TwoProduct(ax, ax), 1.0));
    return WithSignOf(RoundedLog(SumWithLateTail(root, ax)), x);
}

// log(x + sqrt(x^2 - 1)), the argument at double length.
EXPRCALC_MATH_CALL TMathResult Acosh(double x) {
    if (IsNaN(x)) return x + x;
    if (x < 1.0) return InvalidOperation();
    if (x > DBL_MAX) return x;
    if (x >= kAcoshDoubling) return Add(LogDouble2(x), kLn2).hi;
    const TDouble2 root = SquareRoot(Add(TwoProduct(x, x), {-1.0, 0.0}));
    return RoundedLog(SumWithLateTail(root, x));
}

// log((1 + x) / (1 - x)) / 2, the quotient at double length.
EXPRCALC_MATH_CALL TMathResult Atanh(double x) {
    if (IsNaN(x)) return x + x;
    const double ax = Magnitude(x);
    if (ax > 1.0) return InvalidOperation();
    if (ax == 1.0) return DivisionByZero(x);
    if (ax < kCubeNegligible) return x;
    const TDouble2 quotient = Divide(TwoSum(1.0, ax), TwoSum(1.0, -ax));
    return WithSignOf(0.5 * RoundedLog(quotient), x);
}

}  // namespace CalcMath

// Hyperbolic sine, cosine and tangent from e^|x| - 1 at double length, so that nothing cancels near 0; far out,
// from e^(|x| - ln2), where e^-|x| no longer reaches the last bit. Between, sinh and cosh first from the plain
// table exponential, settled by a rounding test.
#include "uMathExp.h"
#include "uMathLog.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

// From here on e^-|x| is below 2^-63 of e^|x|.
constexpr double kOneSidedFrom = 22.0;

// e^|x| / 2 for |x| >= kOneSidedFrom: overflows where the result leaves the double range. The table exponential
// first (ln 2's tail is good to 2^-86, far inside its bound).
double HalfExp(double ax) {
    const TDouble2 exponent = Add({ax, 0.0}, {-kLn2.hi, -kLn2.lo});
    double result;
    if (ExpDouble2Fast(exponent, 0.0, result)) return result;
    return ExpDouble2(exponent);
}

// From here up to kOneSidedFrom e^x +- e^-x cancels at most by a factor 2.2, and the plain evaluation answers
// nearly always.
constexpr double kPlainFrom = 0.5;

// e^x + sign e^-x rounded once, for kPlainFrom <= x < kOneSidedFrom, where a rounding test allows: e^x from the
// table estimate, its reciprocal with an exact residue; both carry the estimate's relative error.
bool PlainSumOfExponentials(double x, double sign, double& result) {
    const TDouble2 e = ExpEstimate(x);
    const double inverse = 1.0 / e.hi;
    const TDouble2 product = TwoProduct(e.hi, inverse);
    const double residue = (1.0 - product.hi) - product.lo;
    const double inverseTail = inverse * (residue - e.lo * inverse);
    const TDouble2 sum = TwoSum(e.hi, sign * inverse);
    const double tail = sum.lo + (e.lo + sign * inverseTail);
    const double bound = 1.1 * kExpEstimateError * (e.hi + inverse);
    return RoundsSurely(sum.hi, tail, bound, result);
}

}  // namespace

// sinh x = (E + E / (E + 1)) / 2 with E = e^|x| - 1.
EXPRCALC_MATH_CALL TMathResult Sinh(double x) {
    const double ax = Magnitude(x);
    if (IsNaN(x)) return x + x;
    if (ax > DBL_MAX || ax < kCubeNegligible) return x;
    if (ax >= kOneSidedFrom) return WithSignOf(HalfExp(ax), x);
    double difference;
    if (ax >= kPlainFrom && PlainSumOfExponentials(ax, -1.0, difference)) return WithSignOf(0.5 * difference, x);
    const TDouble2 e = ExpM1Double2(ax);
    const TDouble2 sum = Add(e, Divide(e, Add(e, {1.0, 0.0})));
    return WithSignOf(0.5 * sum.hi, x);
}

// cosh x = 1 + E^2 / (2 (E + 1)) with E = e^|x| - 1.
EXPRCALC_MATH_CALL TMathResult Cosh(double x) {
    const double ax = Magnitude(x);
    if (IsNaN(x)) return x + x;
    if (ax > DBL_MAX) return ax;
    if (ax < kCubeNegligible) return 1.0;
    if (ax >= kOneSidedFrom) return HalfExp(ax);
    double sum;
    if (ax >= kPlainFrom && PlainSumOfExponentials(ax, 1.0, sum)) return 0.5 * sum;
    const TDouble2 e = ExpM1Double2(ax);
    const TDouble2 excess = Divide(Multiply(e, e), Add(e, {1.0, 0.0}));
    return Add({1.0, 0.0}, {0.5 * excess.hi, 0.5 * excess.lo}).hi;
}

namespace {

// tanh x = 1 - 2 / (e^2x + 1) rounded once, for kPlainFrom <= x < kOneSidedFrom, where a rounding test allows:
// e^2x from the table estimate, the quotient with an exact residue. The subtraction cancels at most by a factor 2.2.
bool PlainTanh(double x, double& result) {
    const TDouble2 e = ExpEstimate(2.0 * x);
    const TDouble2 denominator = FastTwoSum(e.hi + 1.0, e.lo + ((e.hi - (e.hi + 1.0)) + 1.0));
    const double quotient = 2.0 / denominator.hi;
    const TDouble2 product = TwoProduct(denominator.hi, quotient);
    const double quotientTail = quotient * (((2.0 - product.hi) - product.lo) - denominator.lo * quotient) * 0.5;
    const TDouble2 difference = TwoSum(1.0, -quotient);
    const double tail = difference.lo - quotientTail;
    const double bound = 1.1 * kExpEstimateError * quotient;
    return RoundsSurely(difference.hi, tail, bound, result);
}

}  // namespace

// tanh x = E / (E + 2) with E = e^(2|x|) - 1.
EXPRCALC_MATH_CALL TMathResult Tanh(double x) {
    const double ax = Magnitude(x);
    if (IsNaN(x)) return x + x;
    if (ax < kCubeNegligible) return x;
    if (ax >= kOneSidedFrom) return WithSignOf(1.0, x);
    double plain;
    if (ax >= kPlainFrom && PlainTanh(ax, plain)) return WithSignOf(plain, x);
    const TDouble2 e = ExpM1Double2(2.0 * ax);
    return WithSignOf(Divide(e, Add(e, {2.0, 0.0})).hi, x);
}

}  // namespace CalcMath

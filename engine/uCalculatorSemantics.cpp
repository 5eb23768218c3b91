// The result of every operator row. Each step that can fault is checked as it is made, and the first faulting
// step ends the evaluation. A NaN operand (only a host parameter can bring one in) gives NaN without an error,
// except where a guard answers first.
#include "uCalculatorSemantics.h"

#include <climits>
#include <cmath>

#include "uCalculatorFloat.h"
#include "uCalculatorMath.h"

namespace {

// The bound under which a divisor counts as zero: the default tolerance for comparing two doubles.
constexpr double kDivisorTolerance = 1e-12;
// Factorials from this argument on exceed the double range.
constexpr int64_t kFirstInfiniteFactorial = 171;
constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr double kRadToDeg = 180.0 / kPi;
constexpr double kDegToRad = kPi / 180.0;

template <class TFn>
double Checked(double x, TFn fn) {
    if (std::isnan(x)) return kNaN;
    return Step([x, fn] { return fn(x); });
}

template <class TFn>
double Checked(double a, double b, TFn fn) {
    if (std::isnan(a) || std::isnan(b)) return kNaN;
    return Step([a, b, fn] { return fn(a, b); });
}

double Reciprocal(double x) {
    return Step([x] { return 1.0 / x; });
}

// 1 / f(x), both steps checked.
template <class TFn>
double ReciprocalOf(double x, TFn fn) {
    if (std::isnan(x)) return kNaN;
    return Reciprocal(Step([x, fn] { return fn(x); }));
}

// g(1 / x), both steps checked.
template <class TFn>
double OfReciprocal(double x, TFn fn) {
    if (std::isnan(x)) return kNaN;
    const double inverse = Reciprocal(x);
    return Step([inverse, fn] { return fn(inverse); });
}

double Truth(bool value) { return value ? 1.0 : 0.0; }

bool IsTrue(double v) { return std::isgreater(static_cast<long double>(v), kTolerance); }

int32_t ClampToInt32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace

namespace Semantics {

double Power(double a, double b) {
    return Checked(a, b, [](double x, double y) { return std::pow(x, y); });
}
double Multiply(double a, double b) {
    return Checked(a, b, [](double x, double y) { return x * y; });
}
double Add(double a, double b) {
    return Checked(a, b, [](double x, double y) { return x + y; });
}
double Subtract(double a, double b) {
    return Checked(a, b, [](double x, double y) { return x - y; });
}

// A divisor within 1e-12 of zero gives +Infinity, whatever the signs: callers rely on it.
double Divide(double a, double b) {
    if (std::islessequal(std::fabs(b), kDivisorTolerance)) return kInfinity;
    return Checked(a, b, [](double x, double y) { return x / y; });
}

// round(a) rem round(b), truncated toward zero, with the sign of round(a); a zero divisor gives +Infinity.
double Remainder(double a, double b) {
    if (std::isnan(b)) return kNaN;
    const int64_t divisor = RoundToInt64(b);
    if (divisor == 0) return kInfinity;
    if (std::isnan(a)) return kNaN;
    const int64_t dividend = RoundToInt64(a);
    // A divisor of -1 always leaves 0; computing it would overflow for the most negative dividend.
    if (divisor == -1) return 0.0;
    return static_cast<double>(dividend % divisor);
}

double Min(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return kNaN;
    return a < b ? a : b;
}
double Max(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return kNaN;
    return a > b ? a : b;
}

// The logarithm of b to base a: ln b, then ln a, then the quotient, each step checked in that order.
double LogN(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return kNaN;
    const double lnB = Step([b] { return std::log(b); });
    const double lnA = Step([a] { return std::log(a); });
    return Step([lnA, lnB] { return lnB / lnA; });
}

// a * 2^round(b); the exponent is clamped to the signed 32-bit range.
double Ldexp(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return kNaN;
    const int exponent = ClampToInt32(RoundToInt64(b));
    return Step([a, exponent] { return std::ldexp(a, exponent); });
}

double Hypot(double a, double b) {
    return Checked(a, b, [](double x, double y) { return std::hypot(x, y); });
}

double Abs(double x) { return std::fabs(x); }
double Square(double x) {
    return Checked(x, [](double v) { return v * v; });
}
double SquareRoot(double x) {
    return Checked(x, [](double v) { return std::sqrt(std::fabs(v)); });
}
double Log2(double x) {
    return Checked(x, [](double v) { return std::log2(v); });
}
double Log10(double x) {
    return Checked(x, [](double v) { return std::log10(v); });
}
double Ln(double x) {
    return Checked(x, [](double v) { return std::log(v); });
}

// n! of n = round(x), multiplied from n downwards and rounded at each step. 0! is 1; a negative n has no
// factorial; from 171 on the product is beyond the double range, so +Infinity comes at once.
double Fact(double x) {
    if (std::isnan(x)) return kNaN;
    const int64_t n = RoundToInt64(x);
    if (n < 0) RaiseInvalidOperation();
    if (n == 0) return 1.0;
    if (n >= kFirstInfiniteFactorial) return kInfinity;
    double product = static_cast<double>(n);
    for (int32_t k = static_cast<int32_t>(n) - 1; k >= 1; --k) product = k * product;
    return product;
}

double Sin(double x) {
    return Checked(x, [](double v) { return CalcMath::Sin(v); });
}
double Cos(double x) {
    return Checked(x, [](double v) { return CalcMath::Cos(v); });
}
double Tan(double x) {
    return Checked(x, [](double v) { return CalcMath::Tan(v); });
}
double Cot(double x) {
    return ReciprocalOf(x, [](double v) { return CalcMath::Tan(v); });
}
double Sec(double x) {
    return ReciprocalOf(x, [](double v) { return CalcMath::Cos(v); });
}
double Csc(double x) {
    return ReciprocalOf(x, [](double v) { return CalcMath::Sin(v); });
}
double ArcSin(double x) {
    return Checked(x, [](double v) { return std::asin(v); });
}
double ArcCos(double x) {
    return Checked(x, [](double v) { return std::acos(v); });
}
double ArcTan(double x) {
    return Checked(x, [](double v) { return std::atan(v); });
}
double ArcCot(double x) {
    return OfReciprocal(x, [](double v) { return std::atan(v); });
}
double ArcSec(double x) {
    return OfReciprocal(x, [](double v) { return std::acos(v); });
}
double ArcCsc(double x) {
    return OfReciprocal(x, [](double v) { return std::asin(v); });
}
double Cosh(double x) {
    return Checked(x, [](double v) { return std::cosh(v); });
}
double Sinh(double x) {
    return Checked(x, [](double v) { return std::sinh(v); });
}
double Tanh(double x) {
    return Checked(x, [](double v) { return std::tanh(v); });
}
double CotH(double x) {
    return ReciprocalOf(x, [](double v) { return std::tanh(v); });
}
// Where cosh or sinh alone overflows, the quotient is simply 0: that intermediate is not a fault.
double SecH(double x) {
    if (std::isnan(x)) return kNaN;
    return Reciprocal(std::cosh(x));
}
double CscH(double x) {
    if (std::isnan(x)) return kNaN;
    return Reciprocal(std::sinh(x));
}
double ArcCosh(double x) {
    return Checked(x, [](double v) { return std::acosh(v); });
}
double ArcSinh(double x) {
    return Checked(x, [](double v) { return std::asinh(v); });
}
double ArcTanh(double x) {
    return Checked(x, [](double v) { return std::atanh(v); });
}
double ArcCotH(double x) {
    return OfReciprocal(x, [](double v) { return std::atanh(v); });
}
double ArcSecH(double x) {
    return OfReciprocal(x, [](double v) { return std::acosh(v); });
}
double ArcCscH(double x) {
    return OfReciprocal(x, [](double v) { return std::asinh(v); });
}
double RadToDeg(double x) {
    return Checked(x, [](double v) { return v * kRadToDeg; });
}
double DegToRad(double x) {
    return Checked(x, [](double v) { return v * kDegToRad; });
}

// Orderings are exact and quiet: a NaN operand gives 0 without a fault.
double Greater(double a, double b) { return Truth(std::isgreater(a, b)); }
double Less(double a, double b) { return Truth(std::isless(a, b)); }
double LessOrEqual(double a, double b) { return Truth(std::islessequal(a, b)); }
double GreaterOrEqual(double a, double b) { return Truth(std::isgreaterequal(a, b)); }

// Equal when exactly equal (equal infinities too) or within the tolerance at extended precision.
double Equal(double a, double b) {
    return Truth(a == b || std::islessequal(std::fabs(static_cast<long double>(a) - b), kTolerance));
}
double NotEqual(double a, double b) { return 1.0 - Equal(a, b); }

// "and" and "or" count an operand as true above the tolerance, so a negative one is false; "not" counts
// anything outside the tolerance as true, a negative operand included.
double And(double a, double b) { return Truth(IsTrue(a) && IsTrue(b)); }
double Or(double a, double b) { return Truth(IsTrue(a) || IsTrue(b)); }
double Not(double x) { return Truth(IsZero(x)); }

}  // namespace Semantics

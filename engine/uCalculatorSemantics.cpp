// The result of every operator row. Each step that can fault is a Step, checked as it is made when the caller asks
// for it, so that the first faulting step ends the evaluation. A NaN operand (only a host parameter can bring one
// in) gives NaN without a fault, except where a guard answers first.
#include "uCalculatorSemantics.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "uCalculatorTolerance.h"
#include "uMathRoutines.h"

namespace {

// Factorials from this argument on exceed the double range.
constexpr int64_t kFirstInfiniteFactorial = 171;
constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr double kRadToDeg = 180.0 / kPi;
constexpr double kDegToRad = kPi / 180.0;

double Reciprocal(double x, TFaultCheck check) {
    return Step(check, [x] { return 1.0 / x; });
}

// 1 / f(x), both steps checked.
template <class TFn>
double ReciprocalOf(double x, TFaultCheck check, TFn fn) {
    return Reciprocal(Intermediate(check, Step(check, [x, fn] { return fn(x); })), check);
}

// g(1 / x), both steps checked.
template <class TFn>
double OfReciprocal(double x, TFaultCheck check, TFn fn) {
    const double inverse = Intermediate(check, Reciprocal(x, check));
    return Step(check, [inverse, fn] { return fn(inverse); });
}

using Plain::EitherIsNaN;
using Plain::Truth;

int32_t ClampToInt32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace

namespace Semantics {

// pow(1, NaN) and pow(NaN, 0) are 1 in the C library; a NaN operand gives NaN here as everywhere.
EXPRCALC_ROW_CALL TRowValue Power(double a, double b, TFaultCheck check) {
    // The commonest powers, correctly rounded and the same on every platform. A square is the one product, as
    // the executor's square step computes it, so that a NaN base gives the same NaN (its sign too) in every pass.
    if (Powers::IsSquare(b)) return Step(check, [a] { return Powers::Square(a); });
    if (EitherIsNaN(a, b)) return CalcMath::kNaN;
    if (Powers::IsCube(a, b)) return Step(check, [a] { return Powers::Cube(a); });
    return Step(check, [a, b] { return CalcMath::Pow(a, b); });
}
EXPRCALC_ROW_CALL TRowValue Multiply(double a, double b, TFaultCheck check) {
    return Step(check, [a, b] { return Plain::Multiply(a, b); });
}
EXPRCALC_ROW_CALL TRowValue Add(double a, double b, TFaultCheck check) {
    return Step(check, [a, b] { return Plain::Add(a, b); });
}
EXPRCALC_ROW_CALL TRowValue Subtract(double a, double b, TFaultCheck check) {
    return Step(check, [a, b] { return Plain::Subtract(a, b); });
}

// The zero-divisor guard raises no flag; only the quotient is a checked step.
EXPRCALC_ROW_CALL TRowValue Divide(double a, double b, TFaultCheck check) {
    if (Plain::IsZeroDivisor(b)) return CalcMath::kInfinity;
    return Step(check, [a, b] { return a / b; });
}

// round(a) rem round(b), truncated toward zero, with the sign of round(a); a zero divisor gives +Infinity, even
// beside a NaN dividend, as the quotient's guard does. Otherwise a NaN operand gives NaN, whatever the other one
// holds: a divisor that cannot be rounded is no fault beside a NaN.
EXPRCALC_ROW_CALL TRowValue Remainder(double a, double b, TFaultCheck) {
    if (std::isnan(b)) return CalcMath::kNaN;
    if (std::isnan(a)) return RoundsToZero(b) ? CalcMath::kInfinity : CalcMath::kNaN;
    int64_t divisor = 0, dividend = 0;
    if (!RoundToInt64(b, divisor)) return CalcMath::kNaN;
    if (divisor == 0) return CalcMath::kInfinity;
    if (!RoundToInt64(a, dividend)) return CalcMath::kNaN;
    // A divisor of -1 always leaves 0; computing it would overflow for the most negative dividend.
    if (divisor == -1) return 0.0;
    return static_cast<double>(dividend % divisor);
}

EXPRCALC_ROW_CALL TRowValue Min(double a, double b, TFaultCheck) { return Plain::Min(a, b); }
EXPRCALC_ROW_CALL TRowValue Max(double a, double b, TFaultCheck) { return Plain::Max(a, b); }

// The logarithm of b to base a: ln b, then ln a, then the quotient, each step checked in that order. A NaN
// operand gives NaN even where the other one is at a pole or outside the domain.
EXPRCALC_ROW_CALL TRowValue LogN(double a, double b, TFaultCheck check) {
    if (EitherIsNaN(a, b)) return CalcMath::kNaN;
    const double lnB = Intermediate(check, Step(check, [b] { return CalcMath::Log(b); }));
    const double lnA = Intermediate(check, Step(check, [a] { return CalcMath::Log(a); }));
    return Step(check, [lnA, lnB] { return lnB / lnA; });
}

// a * 2^round(b); the exponent is clamped to the signed 32-bit range.
EXPRCALC_ROW_CALL TRowValue Ldexp(double a, double b, TFaultCheck check) {
    if (EitherIsNaN(a, b)) return CalcMath::kNaN;
    int64_t rounded = 0;
    if (!RoundToInt64(b, rounded)) return CalcMath::kNaN;
    const int exponent = ClampToInt32(rounded);
    return Step(check, [a, exponent] { return CalcMath::Ldexp(a, exponent); });
}

// hypot(Inf, NaN) is Inf in the C library; a NaN operand gives NaN here.
EXPRCALC_ROW_CALL TRowValue Hypot(double a, double b, TFaultCheck check) {
    if (EitherIsNaN(a, b)) return CalcMath::kNaN;
    return Step(check, [a, b] { return CalcMath::Hypot(a, b); });
}

EXPRCALC_ROW_CALL TRowValue Abs(double x, TFaultCheck) { return Plain::Abs(x); }
EXPRCALC_ROW_CALL TRowValue Square(double x, TFaultCheck check) {
    return Step(check, [x] { return Powers::Square(x); });
}
EXPRCALC_ROW_CALL TRowValue SquareRoot(double x, TFaultCheck check) {
    return Step(check, [x] { return Plain::SquareRoot(x); });
}
EXPRCALC_ROW_CALL TRowValue Log2(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Log2>(x, check);
}
EXPRCALC_ROW_CALL TRowValue Log10(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Log10>(x, check);
}
EXPRCALC_ROW_CALL TRowValue Ln(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Log>(x, check);
}

// n! of n = round(x), multiplied from n downwards and rounded at each step. 0! is 1; a negative n has no
// factorial; from 171 on the product is beyond the double range, so +Infinity comes at once.
EXPRCALC_ROW_CALL TRowValue Fact(double x, TFaultCheck) {
    if (std::isnan(x)) return CalcMath::kNaN;
    int64_t n = 0;
    if (!RoundToInt64(x, n)) return CalcMath::kNaN;
    if (n < 0) return CalcMath::InvalidOperation();
    if (n == 0) return 1.0;
    if (n >= kFirstInfiniteFactorial) return CalcMath::kInfinity;
    double product = static_cast<double>(n);
    for (int32_t k = static_cast<int32_t>(n) - 1; k >= 1; --k) product = k * product;
    return product;
}

EXPRCALC_ROW_CALL TRowValue Sin(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Sin>(x, check);
}
EXPRCALC_ROW_CALL TRowValue Cos(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Cos>(x, check);
}
EXPRCALC_ROW_CALL TRowValue Tan(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Tan>(x, check);
}
EXPRCALC_ROW_CALL TRowValue Cot(double x, TFaultCheck check) {
    return ReciprocalOf(x, check, [](double v) { return CalcMath::Tan(v); });
}
EXPRCALC_ROW_CALL TRowValue Sec(double x, TFaultCheck check) {
    return ReciprocalOf(x, check, [](double v) { return CalcMath::Cos(v); });
}
EXPRCALC_ROW_CALL TRowValue Csc(double x, TFaultCheck check) {
    return ReciprocalOf(x, check, [](double v) { return CalcMath::Sin(v); });
}
EXPRCALC_ROW_CALL TRowValue ArcSin(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Asin>(x, check);
}
EXPRCALC_ROW_CALL TRowValue ArcCos(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Acos>(x, check);
}
EXPRCALC_ROW_CALL TRowValue ArcTan(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Atan>(x, check);
}
EXPRCALC_ROW_CALL TRowValue ArcCot(double x, TFaultCheck check) {
    return OfReciprocal(x, check, [](double v) { return CalcMath::Atan(v); });
}
EXPRCALC_ROW_CALL TRowValue ArcSec(double x, TFaultCheck check) {
    return OfReciprocal(x, check, [](double v) { return CalcMath::Acos(v); });
}
EXPRCALC_ROW_CALL TRowValue ArcCsc(double x, TFaultCheck check) {
    return OfReciprocal(x, check, [](double v) { return CalcMath::Asin(v); });
}
EXPRCALC_ROW_CALL TRowValue Cosh(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Cosh>(x, check);
}
EXPRCALC_ROW_CALL TRowValue Sinh(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Sinh>(x, check);
}
EXPRCALC_ROW_CALL TRowValue Tanh(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Tanh>(x, check);
}
EXPRCALC_ROW_CALL TRowValue CotH(double x, TFaultCheck check) {
    return ReciprocalOf(x, check, [](double v) { return CalcMath::Tanh(v); });
}
// Where cosh or sinh alone overflows, the quotient is simply 0: that intermediate is not a fault.
EXPRCALC_ROW_CALL TRowValue SecH(double x, TFaultCheck check) { return Reciprocal(Intermediate(check, Unflagged(check, CalcMath::Cosh(x))), check); }
EXPRCALC_ROW_CALL TRowValue CscH(double x, TFaultCheck check) { return Reciprocal(Intermediate(check, Unflagged(check, CalcMath::Sinh(x))), check); }
EXPRCALC_ROW_CALL TRowValue ArcCosh(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Acosh>(x, check);
}
EXPRCALC_ROW_CALL TRowValue ArcSinh(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Asinh>(x, check);
}
EXPRCALC_ROW_CALL TRowValue ArcTanh(double x, TFaultCheck check) {
    return RoutineStep<CalcMath::Atanh>(x, check);
}
EXPRCALC_ROW_CALL TRowValue ArcCotH(double x, TFaultCheck check) {
    return OfReciprocal(x, check, [](double v) { return CalcMath::Atanh(v); });
}
EXPRCALC_ROW_CALL TRowValue ArcSecH(double x, TFaultCheck check) {
    return OfReciprocal(x, check, [](double v) { return CalcMath::Acosh(v); });
}
EXPRCALC_ROW_CALL TRowValue ArcCscH(double x, TFaultCheck check) {
    return OfReciprocal(x, check, [](double v) { return CalcMath::Asinh(v); });
}
EXPRCALC_ROW_CALL TRowValue RadToDeg(double x, TFaultCheck check) {
    return Step(check, [x] { return x * kRadToDeg; });
}
EXPRCALC_ROW_CALL TRowValue DegToRad(double x, TFaultCheck check) {
    return Step(check, [x] { return x * kDegToRad; });
}

EXPRCALC_ROW_CALL TRowValue Greater(double a, double b, TFaultCheck) { return Plain::Greater(a, b); }
EXPRCALC_ROW_CALL TRowValue Less(double a, double b, TFaultCheck) { return Plain::Less(a, b); }
EXPRCALC_ROW_CALL TRowValue LessOrEqual(double a, double b, TFaultCheck) { return Plain::LessOrEqual(a, b); }
EXPRCALC_ROW_CALL TRowValue GreaterOrEqual(double a, double b, TFaultCheck) { return Plain::GreaterOrEqual(a, b); }

// Equal when exactly equal (equal infinities too) or within the tolerance at extended precision.
EXPRCALC_ROW_CALL TRowValue Equal(double a, double b, TFaultCheck) {
    return Truth(WithinTolerance(a, b));
}
EXPRCALC_ROW_CALL TRowValue NotEqual(double a, double b, TFaultCheck check) { return 1.0 - Equal(a, b, check); }

// "not" counts anything outside the tolerance as true, a negative operand included.
EXPRCALC_ROW_CALL TRowValue And(double a, double b, TFaultCheck) { return Plain::And(a, b); }
EXPRCALC_ROW_CALL TRowValue Or(double a, double b, TFaultCheck) { return Plain::Or(a, b); }
EXPRCALC_ROW_CALL TRowValue Not(double x, TFaultCheck) { return Truth(IsZero(x)); }

}  // namespace Semantics

// What each row of the operator table computes. a is the left operand (the first argument), b the right one
// (the second argument), x the single operand. `check` says whether each step's IEEE faults are tested as it is
// made.
#ifndef EXPRCALC_UCALCULATORSEMANTICS_H
#define EXPRCALC_UCALCULATORSEMANTICS_H

#include <array>
#include <cmath>
#include <cstdint>

#include "uCalculatorFaults.h"
#include "uCalculatorTolerance.h"
#include "uMathCube.h"
#include "uMathRoutines.h"

// A row's value comes back in an SSE register on 32-bit x86 too, as the math routines' do (uMathRoutines.h): the
// default convention would move it through the x87 stack and memory at every step that calls a row.
using TRowValue = CalcMath::TMathResult;
#define EXPRCALC_ROW_CALL EXPRCALC_MATH_CALL
using TUnaryFn = EXPRCALC_ROW_CALL TRowValue (*)(double x, TFaultCheck check);
using TBinaryFn = EXPRCALC_ROW_CALL TRowValue (*)(double a, double b, TFaultCheck check);

// The rows that take a few instructions and call no library routine. An evaluation with its checks deferred
// applies them inline; the rows call them too, so that both compute the same.
namespace Plain {

// The bound under which a divisor counts as zero: the default tolerance for comparing two doubles.
inline constexpr double kDivisorTolerance = 1e-12;

inline double Truth(bool value) { return value ? 1.0 : 0.0; }
inline bool EitherIsNaN(double a, double b) { return std::isnan(a) || std::isnan(b); }
// "and" and "or" count an operand as true above the tolerance, so a negative one is false.
inline bool IsTrue(double v) { return IsAboveTolerance(v); }
// A divisor within 1e-12 of zero gives +Infinity, whatever the signs: callers rely on it.
inline bool IsZeroDivisor(double b) { return std::islessequal(CalcMath::Magnitude(b), kDivisorTolerance); }

inline double Add(double a, double b) { return a + b; }
inline double Subtract(double a, double b) { return a - b; }
inline double Multiply(double a, double b) { return a * b; }
inline double Divide(double a, double b) { return IsZeroDivisor(b) ? CalcMath::kInfinity : a / b; }
// A NaN operand gives NaN, whichever side it is on.
inline double Min(double a, double b) { return EitherIsNaN(a, b) ? CalcMath::kNaN : (a < b ? a : b); }
inline double Max(double a, double b) { return EitherIsNaN(a, b) ? CalcMath::kNaN : (a > b ? a : b); }
// Orderings are exact and quiet: a NaN operand gives 0 without a fault.
inline double Greater(double a, double b) { return Truth(std::isgreater(a, b)); }
inline double Less(double a, double b) { return Truth(std::isless(a, b)); }
inline double LessOrEqual(double a, double b) { return Truth(std::islessequal(a, b)); }
inline double GreaterOrEqual(double a, double b) { return Truth(std::isgreaterequal(a, b)); }
inline double And(double a, double b) { return Truth(IsTrue(a) && IsTrue(b)); }
inline double Or(double a, double b) { return Truth(IsTrue(a) || IsTrue(b)); }
// "Sqt" is the root of the magnitude: one correctly rounded instruction, invalid for no operand.
inline double SquareRoot(double x) { return std::sqrt(CalcMath::Magnitude(x)); }
inline double Abs(double x) { return CalcMath::Magnitude(x); }

}  // namespace Plain

// Plain's forms as a loop over many values takes them, each giving Plain's value. The minimum and the maximum
// compare the other way round (equal operands give b either way, and so do zeros of either sign): in Plain's order
// the compiler turns the comparison into a minimum of its own and then tests each case of a NaN apart, which SSE2
// does not vectorize and which costs AVX2 twice the instructions; in this order it keeps one select per test.
namespace PlainInLanes {

using namespace Plain;
inline double Min(double a, double b) {
    const double least = b <= a ? b : a;
    return EitherIsNaN(a, b) ? CalcMath::kNaN : least;
}
inline double Max(double a, double b) {
    const double greatest = b >= a ? b : a;
    return EitherIsNaN(a, b) ? CalcMath::kNaN : greatest;
}

}  // namespace PlainInLanes

// The forms that the executor applies inline, each a function of Plain: the operator table names a row's form in
// its Inline column. Each two-operand form has four step kinds, each one-operand form two (uCalculatorProgram.h).
// X(Form, Value, ...) gives with each form how the value of its steps is met (TStepValue): a sum, a difference, a
// product, a root or a magnitude keeps a value that is not finite; a comparison, "and" and "or" give a truth
// value; a quotient, a minimum or a maximum is tested. The arguments after X are handed on to it.
#define EXPRCALC_INLINE_FORMS(X, ...)                                                                          \
    X(Add, KeepsNonFinite, __VA_ARGS__) X(Subtract, KeepsNonFinite, __VA_ARGS__)                               \
    X(Multiply, KeepsNonFinite, __VA_ARGS__) X(Divide, Tested, __VA_ARGS__) X(Min, Tested, __VA_ARGS__)         \
    X(Max, Tested, __VA_ARGS__) X(Greater, Truth, __VA_ARGS__) X(Less, Truth, __VA_ARGS__)                     \
    X(LessOrEqual, Truth, __VA_ARGS__) X(GreaterOrEqual, Truth, __VA_ARGS__) X(And, Truth, __VA_ARGS__)          \
    X(Or, Truth, __VA_ARGS__)
#define EXPRCALC_INLINE_UNARY_FORMS(X, ...) \
    X(SquareRoot, KeepsNonFinite, __VA_ARGS__) X(Abs, KeepsNonFinite, __VA_ARGS__)

enum class TInlineForm : uint8_t {
    ifNone,
#define EXPRCALC_INLINE_FORM(Form, ...) if##Form,
    EXPRCALC_INLINE_FORMS(EXPRCALC_INLINE_FORM)
    EXPRCALC_INLINE_UNARY_FORMS(EXPRCALC_INLINE_FORM)
#undef EXPRCALC_INLINE_FORM
    ifPower,  // a power row: with the number exponent 2 or 3 the executor squares or cubes inline (Powers)
};

// The first one-operand form: the forms before it take two operands.
#define EXPRCALC_FIRST_OF(Form, ...) TInlineForm::if##Form,
inline constexpr TInlineForm kFirstUnaryForm = std::array{EXPRCALC_INLINE_UNARY_FORMS(EXPRCALC_FIRST_OF)}[0];
#undef EXPRCALC_FIRST_OF
constexpr bool IsUnaryForm(TInlineForm form) { return form >= kFirstUnaryForm && form < TInlineForm::ifPower; }
constexpr bool IsBinaryForm(TInlineForm form) { return form > TInlineForm::ifNone && form < kFirstUnaryForm; }

// Integer powers that the language computes exactly rounded, the same on every platform: the one place that says
// when a power is a square or a cube and how each is computed.
namespace Powers {

// x^2: one correctly rounded multiplication, exactly what pow must give.
inline bool IsSquare(double exponent) { return exponent == 2.0; }
inline double Square(double x) { return x * x; }
// x^3: rounded once from its exact value, within the range where that is exact (and pow outside it).
inline bool IsCubeExponent(double exponent) { return exponent == 3.0; }
inline bool IsCube(double x, double exponent) { return IsCubeExponent(exponent) && CalcMath::IsCubeInRange(x); }
inline double Cube(double x) { return CalcMath::ExactCube(x); }

}  // namespace Powers

namespace Semantics {

EXPRCALC_ROW_CALL TRowValue Power(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Multiply(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Divide(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Remainder(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Add(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Subtract(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Min(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Max(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue LogN(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Ldexp(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Hypot(double a, double b, TFaultCheck check);

EXPRCALC_ROW_CALL TRowValue Abs(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Square(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue SquareRoot(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Log2(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Log10(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Ln(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Fact(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Sin(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Cos(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Tan(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Cot(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Sec(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Csc(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue ArcSin(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue ArcCos(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue ArcTan(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue ArcCot(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue ArcSec(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue ArcCsc(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Cosh(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Sinh(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Tanh(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue CotH(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue SecH(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue CscH(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue ArcCosh(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue ArcSinh(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue ArcTanh(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue ArcCotH(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue ArcSecH(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue ArcCscH(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue RadToDeg(double x, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue DegToRad(double x, TFaultCheck check);

EXPRCALC_ROW_CALL TRowValue Greater(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Less(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue LessOrEqual(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue GreaterOrEqual(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Equal(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue NotEqual(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue And(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Or(double a, double b, TFaultCheck check);
EXPRCALC_ROW_CALL TRowValue Not(double x, TFaultCheck check);

}  // namespace Semantics

#endif

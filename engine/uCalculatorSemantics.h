// What each row of the operator table computes. a is the left operand (the first argument), b the right one
// (the second argument), x the single operand. `check` says whether each step's IEEE faults are tested as it is
// made.
#ifndef EXPRCALC_UCALCULATORSEMANTICS_H
#define EXPRCALC_UCALCULATORSEMANTICS_H

#include "uCalculatorFaults.h"

using TUnaryFn = double (*)(double x, TFaultCheck check);
using TBinaryFn = double (*)(double a, double b, TFaultCheck check);

namespace Semantics {

double Power(double a, double b, TFaultCheck check);
double Multiply(double a, double b, TFaultCheck check);
double Divide(double a, double b, TFaultCheck check);
double Remainder(double a, double b, TFaultCheck check);
double Add(double a, double b, TFaultCheck check);
double Subtract(double a, double b, TFaultCheck check);
double Min(double a, double b, TFaultCheck check);
double Max(double a, double b, TFaultCheck check);
double LogN(double a, double b, TFaultCheck check);
double Ldexp(double a, double b, TFaultCheck check);
double Hypot(double a, double b, TFaultCheck check);

double Abs(double x, TFaultCheck check);
double Square(double x, TFaultCheck check);
double SquareRoot(double x, TFaultCheck check);
double Log2(double x, TFaultCheck check);
double Log10(double x, TFaultCheck check);
double Ln(double x, TFaultCheck check);
double Fact(double x, TFaultCheck check);
double Sin(double x, TFaultCheck check);
double Cos(double x, TFaultCheck check);
double Tan(double x, TFaultCheck check);
double Cot(double x, TFaultCheck check);
double Sec(double x, TFaultCheck check);
double Csc(double x, TFaultCheck check);
double ArcSin(double x, TFaultCheck check);
double ArcCos(double x, TFaultCheck check);
double ArcTan(double x, TFaultCheck check);
double ArcCot(double x, TFaultCheck check);
double ArcSec(double x, TFaultCheck check);
double ArcCsc(double x, TFaultCheck check);
double Cosh(double x, TFaultCheck check);
double Sinh(double x, TFaultCheck check);
double Tanh(double x, TFaultCheck check);
double CotH(double x, TFaultCheck check);
double SecH(double x, TFaultCheck check);
double CscH(double x, TFaultCheck check);
double ArcCosh(double x, TFaultCheck check);
double ArcSinh(double x, TFaultCheck check);
double ArcTanh(double x, TFaultCheck check);
double ArcCotH(double x, TFaultCheck check);
double ArcSecH(double x, TFaultCheck check);
double ArcCscH(double x, TFaultCheck check);
double RadToDeg(double x, TFaultCheck check);
double DegToRad(double x, TFaultCheck check);

double Greater(double a, double b, TFaultCheck check);
double Less(double a, double b, TFaultCheck check);
double LessOrEqual(double a, double b, TFaultCheck check);
double GreaterOrEqual(double a, double b, TFaultCheck check);
double Equal(double a, double b, TFaultCheck check);
double NotEqual(double a, double b, TFaultCheck check);
double And(double a, double b, TFaultCheck check);
double Or(double a, double b, TFaultCheck check);
double Not(double x, TFaultCheck check);

}  // namespace Semantics

#endif

// What each row of the operator table computes. a is the left operand (the first argument), b the right one
// (the second argument), x the single operand.
#ifndef EXPRCALC_UCALCULATORSEMANTICS_H
#define EXPRCALC_UCALCULATORSEMANTICS_H

using TUnaryFn = double (*)(double x);
using TBinaryFn = double (*)(double a, double b);

namespace Semantics {

double Power(double a, double b);
double Multiply(double a, double b);
double Divide(double a, double b);
double Remainder(double a, double b);
double Add(double a, double b);
double Subtract(double a, double b);
double Min(double a, double b);
double Max(double a, double b);
double LogN(double a, double b);
double Ldexp(double a, double b);
double Hypot(double a, double b);

double Abs(double x);
double Square(double x);
double SquareRoot(double x);
double Log2(double x);
double Log10(double x);
double Ln(double x);
double Fact(double x);
double Sin(double x);
double Cos(double x);
double Tan(double x);
double Cot(double x);
double Sec(double x);
double Csc(double x);
double ArcSin(double x);
double ArcCos(double x);
double ArcTan(double x);
double ArcCot(double x);
double ArcSec(double x);
double ArcCsc(double x);
double Cosh(double x);
double Sinh(double x);
double Tanh(double x);
double CotH(double x);
double SecH(double x);
double CscH(double x);
double ArcCosh(double x);
double ArcSinh(double x);
double ArcTanh(double x);
double ArcCotH(double x);
double ArcSecH(double x);
double ArcCscH(double x);
double RadToDeg(double x);
double DegToRad(double x);

double Greater(double a, double b);
double Less(double a, double b);
double LessOrEqual(double a, double b);
double GreaterOrEqual(double a, double b);
double Equal(double a, double b);
double NotEqual(double a, double b);
double And(double a, double b);
double Or(double a, double b);
double Not(double x);

}  // namespace Semantics

#endif

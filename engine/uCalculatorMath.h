// The trigonometric kernels of the engine, the same code on every platform so that results agree.
#ifndef EXPRCALC_UCALCULATORMATH_H
#define EXPRCALC_UCALCULATORMATH_H

namespace CalcMath {

double Sin(double x);
double Cos(double x);
double Tan(double x);

}  // namespace CalcMath

#endif

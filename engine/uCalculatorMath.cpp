#include "uCalculatorMath.h"

#include <cmath>

namespace CalcMath {

double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }

}  // namespace CalcMath

// The routine each function row computes with: the project's own, the same code on every platform, so that a
// result does not depend on the C library the engine was linked with. The rows include this header and no other
// math routine; the square root is the one correctly rounded instruction everywhere.
#ifndef EXPRCALC_UMATH_H
#define EXPRCALC_UMATH_H

#include "uMathBits.h"
#include "uMathRoutines.h"

namespace RowMath {

using CalcMath::Acos;
using CalcMath::Acosh;
using CalcMath::Asin;
using CalcMath::Asinh;
using CalcMath::Atan;
using CalcMath::Atanh;
using CalcMath::Cos;
using CalcMath::Cosh;
using CalcMath::Cube;
using CalcMath::Hypot;
using CalcMath::IsCubeInRange;
using CalcMath::Ldexp;
using CalcMath::Log;
using CalcMath::Log10;
using CalcMath::Log2;
using CalcMath::Pow;
using CalcMath::Sin;
using CalcMath::Sinh;
using CalcMath::Tan;
using CalcMath::Tanh;

}  // namespace RowMath

#endif

// The cube, rounded once from its exact double-length value.
#include "uMathCube.h"
#include "uMathRoutines.h"

namespace CalcMath {

EXPRCALC_MATH_CALL TMathResult Cube(double x) { return ExactCube(x); }

}  // namespace CalcMath

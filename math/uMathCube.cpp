// The cube, rounded once from its exact double-length value.
#include "uMathDouble2.h"
#include "uMathRoutines.h"

namespace CalcMath {

EXPRCALC_MATH_CALL TMathResult Cube(double x) {
    const TDouble2 square = TwoProduct(x, x);
    const TDouble2 cube = TwoProduct(square.hi, x);
    return cube.hi + (cube.lo + square.lo * x);
}

}  // namespace CalcMath

// The cube, rounded once from its exact double-length value: inline, so that a loop over many values of it can be
// vectorized.
#ifndef EXPRCALC_UMATHCUBE_H
#define EXPRCALC_UMATHCUBE_H

#include "uMathDouble2.h"

namespace CalcMath {

// Within 2^-100 of the correctly rounded cube, for |x| where IsCubeInRange holds.
inline double ExactCube(double x) {
    const TDouble2 square = TwoProduct(x, x);
    const TDouble2 cube = TwoProduct(square.hi, x);
    return cube.hi + (cube.lo + square.lo * x);
}

}  // namespace CalcMath

#endif

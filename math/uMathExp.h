// The exponential at double length, which the power and the hyperbolic functions share.
#ifndef EXPRCALC_UMATHEXP_H
#define EXPRCALC_UMATHEXP_H

#include "uMathDouble2.h"
#include "uMathRoutines.h"

namespace CalcMath {

// e^y for y given at double length, rounded once from a value within about 2^-62 relative: overflow beyond the
// double range, underflow (no fault) below it.
EXPRCALC_MATH_CALL TMathResult ExpDouble2(TDouble2 y);

// e^y rounded once, by a plain evaluation with a table, where that settles it: y within +-708 and e^y (with
// y's own error of yError, absolute) far enough from a rounding boundary. False where it does not; ExpDouble2 then
// gives the same result the long way.
bool ExpDouble2Fast(TDouble2 y, double yError, double& result);

// e^x for |x| < 708 as head + tail, |tail| <= ulp(head) / 2, in plain arithmetic: within kExpEstimateError of the
// head.
TDouble2 ExpEstimate(double x);
inline constexpr double kExpEstimateError = 0x1p-61;

// e^x - 1 at double length for |x| <= 64, to about 2^-60 relative: no cancellation near 0.
TDouble2 ExpM1Double2(double x);

}  // namespace CalcMath

#endif

// Reduction of a trigonometric argument by quarter turns, exact for every finite double.
#ifndef EXPRCALC_UMATHREDUCTION_H
#define EXPRCALC_UMATHREDUCTION_H

#include "uMathDouble2.h"

namespace CalcMath {

// Reduction of a trigonometric argument: x = n pi/2 + r, |r| <= pi/4 (a hair more from rounding).

struct TQuarterTurns {
    int n;  // only n mod 4 matters
    TDouble2 r;
};

inline constexpr TDouble2 kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
inline constexpr TDouble2 kQuarterPi = {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};

// x = n pi/2 + r for finite x: Cody-Waite up to 2^19 pi/2, Payne-Hanek beyond.
TQuarterTurns Reduce(double x);

}  // namespace CalcMath

#endif

// The logarithm at double length: the reference the plain logarithms are measured against.
#ifndef EXPRCALC_UMATHLOG_H
#define EXPRCALC_UMATHLOG_H

#include "uMathDouble2.h"
#include "uMathRoutines.h"

namespace CalcMath {

// ln 2 with a head of 32 bits, so that k ln2 is exact for every exponent k.
inline constexpr TDouble2 kLn2 = {0x1.62e42fee00000p-1, 0x1.a39ef35793c76p-33};

// log x to about 2^-70 relative, for finite x > 0.
TDouble2 LogDouble2(double x);

}  // namespace CalcMath

#endif

// The logarithm at double length, which the logarithms, the power and the inverse hyperbolic functions share.
#ifndef EXPRCALC_UMATHLOG_H
#define EXPRCALC_UMATHLOG_H

#include "uMathDouble2.h"
#include "uMathRoutines.h"

namespace CalcMath {

// ln 2 with a head of 32 bits, so that k ln2 is exact for every exponent k.
inline constexpr TDouble2 kLn2 = {0x1.62e42fee00000p-1, 0x1.a39ef35793c76p-33};

// log x to about 2^-70 relative, for finite x > 0: what x^y needs when y log x nears the ends of the range,
// and what makes the logarithms round as if exactly.
TDouble2 LogDouble2(double x);

// log x for finite x > 0 as head + tail in plain double arithmetic, off by at most `bound` (absolute): about
// 2^-63 of the result, 2^-58 near 1. Cheaper than LogDouble2, for a first try that a rounding test confirms.
struct TLogEstimate {
    double head, tail, bound;
};
TLogEstimate LogEstimate(double x);

// log(hi + lo) = log hi + lo / hi, to first order in lo.
TDouble2 LogDouble2(TDouble2 a);

// log(hi + lo) for a.hi finite and > 0, rounded once: LogDouble2(a).hi, from the estimate where a rounding test
// allows.
EXPRCALC_MATH_CALL TMathResult RoundedLog(TDouble2 a);

}  // namespace CalcMath

#endif

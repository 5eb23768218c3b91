// The forms of each width that this platform builds, one file a width (uMathLanesOfWidth.inc); uMathVector.cpp
// picks among them by the processor.
#ifndef EXPRCALC_UMATHLANESWIDTHS_H
#define EXPRCALC_UMATHLANESWIDTHS_H

#include "uMathVector.h"

namespace CalcMath {

extern const TVectorRoutines kLanesOf2;  // SSE2, or the platform's own 16-byte vectors
#if EXPRCALC_LANES_X86
extern const TVectorRoutines kLanesOf4;  // AVX2
extern const TVectorRoutines kLanesOf8;  // AVX-512
#endif

}  // namespace CalcMath

#endif

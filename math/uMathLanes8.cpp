// The forms over many arguments in lanes of 8 doubles, built for AVX-512.
#define EXPRCALC_LANE_COUNT 8
#define EXPRCALC_LANE_ROUTINES kLanesOf8
#include "uMathLanesOfWidth.inc"

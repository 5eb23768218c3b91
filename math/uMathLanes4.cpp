// The forms over many arguments in lanes of 4 doubles, built for AVX2.
#define EXPRCALC_LANE_COUNT 4
#define EXPRCALC_LANE_ROUTINES kLanesOf4
#include "uMathLanesOfWidth.inc"

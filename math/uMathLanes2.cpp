// The forms over many arguments in lanes of 2 doubles (SSE2 on x86).
#define EXPRCALC_LANE_COUNT 2
#define EXPRCALC_LANE_ROUTINES kLanesOf2
#include "uMathLanesOfWidth.inc"

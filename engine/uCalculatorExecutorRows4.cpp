// The pass over a block of rows in lanes of 4 doubles (AVX2).
#define EXPRCALC_ROWS_RUNNER RunBlockOf4
#include "uCalculatorExecutorRowsOfWidth.inc"

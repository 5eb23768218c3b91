// The pass over a block of rows in lanes of 8 doubles (AVX-512).
#define EXPRCALC_ROWS_RUNNER RunBlockOf8
#include "uCalculatorExecutorRowsOfWidth.inc"

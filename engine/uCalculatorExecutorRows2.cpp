// The pass over a block of rows in lanes of 2 doubles (SSE2 on x86, the platform's own vectors elsewhere).
#define EXPRCALC_ROWS_RUNNER RunBlockOf2
#include "uCalculatorExecutorRowsOfWidth.inc"

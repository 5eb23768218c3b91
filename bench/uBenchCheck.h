// The start-up check: the three forms of every expression must give the same value before any is timed.
#ifndef EXPRCALC_UBENCHCHECK_H
#define EXPRCALC_UBENCHCHECK_H

#include <cstdio>

// True when, for both parameter sets, ours, muparser and the C++ form agree on every expression; otherwise
// writes one line for each disagreement to out and gives false.
bool AllFormsAgree(std::FILE* out);

#endif

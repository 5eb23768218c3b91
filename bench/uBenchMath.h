// The family Math: each own math routine beside glibc's function on the same arguments.
#ifndef EXPRCALC_UBENCHMATH_H
#define EXPRCALC_UBENCHMATH_H

void RegisterMath();

#endif

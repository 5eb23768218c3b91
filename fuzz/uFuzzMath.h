// The math routines against the C library: each own routine within its stated error bound of glibc's function,
// with exactly its fault flags. The Linux build computes every function row with these routines, so the fuzz
// target reaches them through the calculator as well as here.
#ifndef EXPRCALC_FUZZ_UFUZZMATH_H
#define EXPRCALC_FUZZ_UFUZZMATH_H

#include <cstdint>
#include <string>

// Runs the routine that Selector picks (modulo their number) on x (and y) in the default floating-point state,
// and the C library's function; the empty text when both agree as they must, else what differs.
std::string CheckMathRoutine(uint8_t Selector, double x, double y);

#endif

// The cube, rounded once from its exact double-length value: inline, so that a loop over many values of it can be
// vectorized.
#ifndef EXPRCALC_UMATHCUBE_H
#define EXPRCALC_UMATHCUBE_H

#include <cstdint>

#include "uMathDouble2.h"

namespace CalcMath {

// Within 2^-100 of the correctly rounded cube, for |x| where IsCubeInRange holds.
inline double ExactCube(double x) {
    const TDouble2 square = TwoProduct(x, x);
    const TDouble2 cube = TwoProduct(square.hi, x);
    return cube.hi + (cube.lo + square.lo * x);
}

// Whether the processor and the system give the fused multiply-add of ExactCubeFused (a feature test, once per
// caller that keeps the answer).
bool HasFusedMultiplyAdd();

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define EXPRCALC_FUSED_CUBE 1
// ExactCube's value bit for bit: its two products' low parts are exact either way, here each one fused
// multiply-add in place of a split into halves; the sums are ExactCube's, in its order. Only where
// HasFusedMultiplyAdd holds (the instruction is written out, so no compiler option is needed for it).
inline double ExactCubeFused(double x) {
    const double squareHi = x * x;
    double squareLo = squareHi;
    __asm__("vfmsub231sd %1, %1, %0" : "+x"(squareLo) : "x"(x));  // x * x - squareHi
    const double cubeHi = squareHi * x;
    double cubeLo = cubeHi;
    __asm__("vfmsub231sd %2, %1, %0" : "+x"(cubeLo) : "x"(squareHi), "x"(x));  // squareHi * x - cubeHi
    return cubeHi + (cubeLo + squareLo * x);
}
#else
#define EXPRCALC_FUSED_CUBE 0
inline double ExactCubeFused(double x) { return ExactCube(x); }
#endif

#if EXPRCALC_FUSED_CUBE
#define EXPRCALC_FUSED_CUBES 1
// ExactCubeFused of each of count values, four at a time, where HasFusedMultiplyAdd holds; false, with cubes
// undefined, where any value lies outside IsCubeInRange.
bool ExactCubesFused(const double* x, double* cubes, uint32_t count);
#else
#define EXPRCALC_FUSED_CUBES 0
#endif

}  // namespace CalcMath

#endif

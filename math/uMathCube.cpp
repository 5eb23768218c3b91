// The cube, rounded once from its exact double-length value; whether the processor can fuse its products.
#include "uMathCube.h"

#include <cstdint>

#include "uMathRoutines.h"

#if EXPRCALC_FUSED_CUBE
#include <cpuid.h>
#endif
#if EXPRCALC_FUSED_CUBES
#include <immintrin.h>
#endif

namespace CalcMath {

EXPRCALC_MATH_CALL TMathResult Cube(double x) { return ExactCube(x); }

// The instruction set has FMA, and the system saves the vector state that its encoding (VEX) needs: without
// that, the instruction faults even where the processor has it.
bool HasFusedMultiplyAdd() {
#if EXPRCALC_FUSED_CUBE
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0) return false;
    constexpr unsigned kFma = 1u << 12, kOsSavesState = 1u << 27, kAvx = 1u << 28;
    constexpr unsigned kNeeded = kFma | kOsSavesState | kAvx;
    if ((c & kNeeded) != kNeeded) return false;
    uint32_t low = 0, high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    constexpr uint32_t kSseAndAvxState = 0x6;
    return (low & kSseAndAvxState) == kSseAndAvxState;
#else
    return false;
#endif
}

#if EXPRCALC_FUSED_CUBES
// The same operations as ExactCubeFused in each lane; the range as IsCubeInRange tests it, by quiet comparisons of
// the magnitude (a NaN lies outside).
__attribute__((target("avx,fma"))) bool ExactCubesFused(const double* x, double* cubes, uint32_t count) {
    const __m256d signBit = _mm256_set1_pd(-0.0), lowest = _mm256_set1_pd(0x1p-300), beyond = _mm256_set1_pd(0x1p300);
    __m256d inRange = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    uint32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256d v = _mm256_loadu_pd(x + i);
        const __m256d magnitude = _mm256_andnot_pd(signBit, v);
        inRange = _mm256_and_pd(inRange, _mm256_and_pd(_mm256_cmp_pd(magnitude, lowest, _CMP_GE_OQ),
                                                       _mm256_cmp_pd(magnitude, beyond, _CMP_LT_OQ)));
        const __m256d squareHi = _mm256_mul_pd(v, v);
        const __m256d squareLo = _mm256_fmsub_pd(v, v, squareHi);
        const __m256d cubeHi = _mm256_mul_pd(squareHi, v);
        const __m256d cubeLo = _mm256_fmsub_pd(squareHi, v, cubeHi);
        _mm256_storeu_pd(cubes + i, _mm256_add_pd(cubeHi, _mm256_add_pd(cubeLo, _mm256_mul_pd(squareLo, v))));
    }
    bool all = _mm256_movemask_pd(inRange) == 0xF;
    for (; i < count; ++i) {
        all = all && IsCubeInRange(x[i]);
        cubes[i] = ExactCubeFused(x[i]);
    }
    return all;
}
#endif

}  // namespace CalcMath

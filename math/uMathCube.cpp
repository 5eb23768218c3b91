// The cube, rounded once from its exact double-length value; whether the processor can fuse its products.
#include "uMathCube.h"

#include <cstdint>

#include "uMathRoutines.h"

#if EXPRCALC_FUSED_CUBE
#include <cpuid.h>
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

}  // namespace CalcMath

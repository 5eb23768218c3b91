// The widest lanes that the processor runs and the system saves the registers of: a test of the instruction set
// (cpuid) and of the state the system saves (xgetbv), so that a form never faults where the processor has the
// instructions but the system does not keep their registers. The DLL makes the same test, with no help from the
// loader.
#include "uMathLanesWidths.h"
#include "uMathRoutines.h"

#if EXPRCALC_LANES_X86
#include <cpuid.h>
#endif

namespace CalcMath {

namespace {

#if EXPRCALC_LANES_X86
// The vector state the system saves: SSE and AVX registers (bits 1, 2), and AVX-512's (5 to 7) beside them.
constexpr uint32_t kAvxState = 0x6, kAvx512State = 0xE6;

uint32_t SavedState() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0) return 0;
    constexpr unsigned kOsSavesState = 1u << 27, kAvx = 1u << 28;
    if ((c & (kOsSavesState | kAvx)) != (kOsSavesState | kAvx)) return 0;
    uint32_t low = 0, high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return low;
}

#endif

// One argument at a time: measured, SSE2's two lanes took longer than the scalar routine (no 64-bit comparison,
// no 64-bit shift right of a signed word), so a processor with no wider lanes runs this loop.
using TRoutine = EXPRCALC_MATH_CALL TMathResult (*)(double);
template <TRoutine kRoutine>
void EachAlone(const double* x, double* results, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) results[i] = kRoutine(x[i]);
}
using TBinaryRoutine = EXPRCALC_MATH_CALL TMathResult (*)(double, double);
template <TBinaryRoutine kRoutine>
void PairsEachAlone(const double* x, const double* y, double* results, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) results[i] = kRoutine(x[i], y[i]);
}
const TVectorRoutines kOneAtATime = {1, EachAlone<Sin>, EachAlone<Cos>, EachAlone<Tan>, EachAlone<Asin>, EachAlone<Acos>, EachAlone<Atan>, EachAlone<Sinh>,
                                     EachAlone<Cosh>, EachAlone<Tanh>, EachAlone<Asinh>,
                                     EachAlone<Acosh>, EachAlone<Atanh>, EachAlone<Log>, EachAlone<Log2>,
                                     EachAlone<Log10>, PairsEachAlone<Pow>, PairsEachAlone<Hypot>};

}  // namespace

int LanesThatRun() {
#if EXPRCALC_LANES_X86
    const uint32_t state = SavedState();
    unsigned a = 0, b = 0, c = 0, d = 0;
    if ((state & kAvxState) != kAvxState || __get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) return 2;
    constexpr unsigned kAvx2 = 1u << 5, kAvx512F = 1u << 16;
    if ((b & kAvx512F) != 0 && (state & kAvx512State) == kAvx512State) return 8;
    return (b & kAvx2) != 0 ? 4 : 2;
#else
    return 2;
#endif
}

const TVectorRoutines* VectorRoutinesOfWidth(int lanes) {
    if (lanes > LanesThatRun()) return nullptr;
    switch (lanes) {
        case 2: return &kLanesOf2;
#if EXPRCALC_LANES_X86
        case 4: return &kLanesOf4;
        case 8: return &kLanesOf8;
#endif
        default: return nullptr;
    }
}

const TVectorRoutines& VectorRoutines(int mostLanes) {
    for (int lanes = 8; lanes > 2; lanes /= 2)
        if (lanes <= mostLanes)
            if (const TVectorRoutines* routines = VectorRoutinesOfWidth(lanes)) return *routines;
    return kOneAtATime;
}

}  // namespace CalcMath

// The math routines over many arguments at once: for each argument, exactly the bits and the faults of the scalar
// routine (uMathRoutines.h). Each form runs in lanes of the widest vectors that the processor and its system
// give (AVX-512 or AVX2 on x86, 32-bit code too; SSE2's two lanes are built and checked everywhere, but
// slower than the scalar routine, which answers one argument at a time where no wider lanes run), the arguments
// the lanes do not answer through the scalar routine itself. `results` may be `x` or `y` itself, not otherwise
// overlap them.
#ifndef EXPRCALC_UMATHVECTOR_H
#define EXPRCALC_UMATHVECTOR_H

#include <cstdint>

// Whether this platform builds the wider lanes, AVX2 and AVX-512 (x86, 32-bit code too), beside the 16-byte ones
// that every platform builds; the engine's passes over blocks of rows follow the same widths.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define EXPRCALC_LANES_X86 1
#else
#define EXPRCALC_LANES_X86 0
#endif

namespace CalcMath {

using TUnaryRowsFn = void (*)(const double* x, double* results, uint32_t count);
using TBinaryRowsFn = void (*)(const double* x, const double* y, double* results, uint32_t count);

struct TVectorRoutines {
    int Lanes;  // 1: the scalar routine for each argument in turn
    TUnaryRowsFn Sin, Cos, Tan, Asin, Acos, Atan, Sinh, Cosh, Tanh, Asinh, Acosh, Atanh, Log, Log2, Log10;
    TBinaryRowsFn Pow, Hypot;
};

// The widest of 2, 4 and 8 lanes that this processor runs and its system saves the registers of: a processor test
// each call, for a caller that keeps the answer.
int LanesThatRun();
// The forms of the widest lanes that run here, of at most mostLanes: a processor test each call, for a caller that
// keeps the answer.
const TVectorRoutines& VectorRoutines(int mostLanes = 8);
// The forms of `lanes` lanes where they are built for this platform and run here, else null: for the tests and the
// benchmark, which hold each width to the scalar routines.
const TVectorRoutines* VectorRoutinesOfWidth(int lanes);

}  // namespace CalcMath

#endif

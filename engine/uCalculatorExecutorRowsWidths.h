// The pass over a block of rows in each width of vectors that this platform builds, one file a width
// (uCalculatorExecutorRowsOfWidth.inc), and the choice among them by the processor: the test that picks the math
// routines' lanes (CalcMath::LanesThatRun), made once by each executor, so that the DLL, which has no loader's help
// to pick a version, chooses as the Linux build does, and the sanitizers' builds run the same code.
#ifndef EXPRCALC_UCALCULATOREXECUTORROWSWIDTHS_H
#define EXPRCALC_UCALCULATOREXECUTORROWSWIDTHS_H

#include <cstdint>

#include "uCalculatorProgram.h"
#include "uMathVector.h"

namespace RowBlocks {

// What a pass over a block works in: the executor's blocks, one kRowBlock-long level per depth of the operand
// stack, where each level reads its values, two blocks of scratch, the math routines' forms over a block, and
// whether the results lie apart from every column of the call (none under them in place).
struct TBlockFrame {
    double* Operands;
    const double** Levels;
    double* Scratch;
    const CalcMath::TVectorRoutines* Vector;
    bool ResultsApart;
};

// The pass over Count (at most kRowBlock) rows, as TExecutor::RunBlock.
using TRunBlockFn = bool (*)(const TBlockFrame& frame, const TProgram& program, const double* const* RowsOfSlot,
                             uint32_t Count, double* Results);

// SSE2 on x86, the platform's own 16-byte vectors elsewhere; AVX2 and AVX-512 on x86 (the DLL too).
bool RunBlockOf2(const TBlockFrame&, const TProgram&, const double* const*, uint32_t, double*);
#if EXPRCALC_LANES_X86
bool RunBlockOf4(const TBlockFrame&, const TProgram&, const double* const*, uint32_t, double*);
bool RunBlockOf8(const TBlockFrame&, const TProgram&, const double* const*, uint32_t, double*);
#endif

// The pass in lanes of `lanes` doubles where it is built for this platform and runs here, else null.
TRunBlockFn RunBlockOfWidth(int lanes);
// The rows of a block in lanes of `lanes` doubles. Measured (one thread, 10 000 rows of the bench's expressions):
// in lanes of 4 and 8, 512 rows took 5 to 20 % less than 256, each pass's setup and end paid half as often; in
// lanes of 2, 256 rows took up to 13 % less than 512.
constexpr uint32_t RowsInBlockOfWidth(int lanes) { return lanes > 2 ? 512 : 256; }
// The widest lanes that the blocks run in here: those of the math routines, at most the number that the
// environment's EXPRCALC_ROWS_LANES names (2, 4 or 8; for the tests and the benchmark, which run each width).
int LanesToRun();

}  // namespace RowBlocks

#endif

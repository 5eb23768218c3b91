// The executor's blocks of rows: room for a program's operands over a block, and the pass of the width that the
// processor runs, chosen once.
#include <cstdlib>

#include "uCalculatorExecutor.h"

namespace RowBlocks {

TRunBlockFn RunBlockOfWidth(int lanes) {
    if (lanes > CalcMath::LanesThatRun()) return nullptr;
    switch (lanes) {
        case 2: return &RunBlockOf2;
#if EXPRCALC_ROWS_X86
        case 4: return &RunBlockOf4;
#endif
#if EXPRCALC_ROWS_X86
        case 8: return &RunBlockOf8;
#endif
        default: return nullptr;
    }
}

int LanesToRun() {
    const char* most = std::getenv("EXPRCALC_ROWS_LANES");
    const int asked = most != nullptr ? std::atoi(most) : 8;
    int lanes = 8;
    while (lanes > 2 && (lanes > asked || RunBlockOfWidth(lanes) == nullptr)) lanes /= 2;
    return lanes;
}

}  // namespace RowBlocks

void TExecutor::ReserveRows(const TProgram& program) {
    const size_t levels = static_cast<size_t>(program.MaxDepth > 1 ? program.MaxDepth : 1);
    if (FBlockOperands.size() < levels * kRowBlock) FBlockOperands.resize(levels * kRowBlock);
    if (FLevelValues.size() < levels) FLevelValues.resize(levels);
    if (FBlockScratch.size() < 2 * kRowBlock) FBlockScratch.resize(2 * kRowBlock);
    if (FRunBlock == nullptr) {
        const int lanes = RowBlocks::LanesToRun();
        FRunBlock = RowBlocks::RunBlockOfWidth(lanes);
        FVector = &CalcMath::VectorRoutines(lanes);
    }
}

bool TExecutor::RunBlock(const TProgram& program, const double* const* RowsOfSlot, uint32_t Count,
                         double* Results) {
    const RowBlocks::TBlockFrame frame{FBlockOperands.data(), FLevelValues.data(), FBlockScratch.data(), FVector};
    return FRunBlock(frame, program, RowsOfSlot, Count, Results);
}

// The executor's blocks of rows: room for a program's operands over a block, and the pass of the width that the
// processor runs, chosen once.
#include <cstdint>
#include <cstdlib>

#include "uCalculatorExecutor.h"

namespace RowBlocks {

TRunBlockFn RunBlockOfWidth(int lanes) {
    if (lanes > CalcMath::LanesThatRun()) return nullptr;
    switch (lanes) {
        case 2: return &RunBlockOf2;
#if EXPRCALC_LANES_X86
        case 4: return &RunBlockOf4;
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

namespace {

// The blocks start where a cache line does: the widest lanes are a line long, and one that spans two costs a
// load or a store more.
constexpr size_t kLineDoubles = 64 / sizeof(double);
double* AtLineStart(double* memory) {
    const auto address = reinterpret_cast<uintptr_t>(memory);
    return memory + ((64 - address % 64) % 64) / sizeof(double);
}

}  // namespace

void TExecutor::ReserveRows(const TProgram& program) {
    const size_t levels = static_cast<size_t>(program.MaxDepth > 1 ? program.MaxDepth : 1);
    if (FBlockLevels < levels) {
        FBlockMemory.resize((levels + 2) * kRowBlock + kLineDoubles);
        FBlockLevels = levels;
    }
    if (FLevelValues.size() < levels) FLevelValues.resize(levels);
    if (FRunBlock == nullptr) {
        const int lanes = RowBlocks::LanesToRun();
        FRunBlock = RowBlocks::RunBlockOfWidth(lanes);
        FRowsInBlock = RowBlocks::RowsInBlockOfWidth(lanes);
        FVector = &CalcMath::VectorRoutines(lanes);
    }
}

bool TExecutor::RunBlock(const TProgram& program, const double* const* RowsOfSlot, uint32_t Count,
                         double* Results) {
    double* const operands = AtLineStart(FBlockMemory.data());
    const RowBlocks::TBlockFrame frame{operands, FLevelValues.data(), operands + FBlockLevels * kRowBlock, FVector,
                                       FResultsApart};
    return FRunBlock(frame, program, RowsOfSlot, Count, Results);
}

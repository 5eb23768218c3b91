// The row plan: which parameters a program reads over a block of rows, and where their values lie.
#include "uCalculatorRowPlan.h"

#include <algorithm>

void TRowPlan::Prepare(const TProgram& program, const TParamList& params, const TCalcColumn* Columns,
                       uint32_t ColumnCount) {
    Size(program, params.Count());
    const size_t slots = FSlotsRead.size();
    std::fill(FColumnOfSlot.begin(), FColumnOfSlot.end(), -1);
    for (size_t k = 0; k < slots; ++k) {
        const uint32_t slot = FSlotsRead[k];
        for (uint32_t c = 0; c < ColumnCount; ++c)
            if (static_cast<uint32_t>(Columns[c].ParamIndex) == slot) FColumnOfSlot[k] = static_cast<int32_t>(c);
        double* rows = FRowValues.data() + k * kRowBlock;
        if (FColumnOfSlot[k] < 0) std::fill(rows, rows + kRowBlock, params.Value(slot));
        FRowsOfSlot[slot] = rows;
    }
}

// The positions the program reads, and room for their blocks.
void TRowPlan::Size(const TProgram& program, size_t paramCount) {
    FSlotsRead.clear();
    const auto read = [this](uint32_t slot) {
        if (std::find(FSlotsRead.begin(), FSlotsRead.end(), slot) == FSlotsRead.end()) FSlotsRead.push_back(slot);
    };
    for (const TStep& step : program.Steps) {
        if (ReadsParam(step.Kind)) read(step.Slot);
        if (ReadsSecondParam(step.Kind)) read(step.Slot2);
    }
    FRowsOfSlot.resize(paramCount);
    FRowValues.resize(FSlotsRead.size() * kRowBlock);
    FColumnOfSlot.resize(FSlotsRead.size());
}

// In place for a column of stride 1, gathered into its block otherwise, its own value where no column sets it.
const double* const* TRowPlan::PointAtRows(uint32_t First, uint32_t Count, const TCalcColumn* Columns) {
    for (size_t k = 0; k < FSlotsRead.size(); ++k) {
        if (FColumnOfSlot[k] < 0) continue;
        const TCalcColumn& column = Columns[FColumnOfSlot[k]];
        const uint32_t slot = FSlotsRead[k];
        if (column.Stride == 1) {
            FRowsOfSlot[slot] = column.Values + First;
            continue;
        }
        double* rows = FRowValues.data() + k * kRowBlock;
        const double* value = &column.Values[static_cast<ptrdiff_t>(static_cast<int64_t>(First) * column.Stride)];
        for (uint32_t i = 0; i < Count; ++i, value += column.Stride) rows[i] = *value;
        FRowsOfSlot[slot] = rows;
    }
    return FRowsOfSlot.data();
}

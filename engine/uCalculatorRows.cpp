// The frame of CalculateRows and the names an expression reads. CalculateRows gives exactly what SetParamValue of
// each column and a Calculate would give row by row, under one floating-point guard: the rows run in blocks through
// the executor, and only a row where a value was not finite, or a step failed, is evaluated on its own, through
// the same passes as Calculate.
#include <algorithm>
#include <new>

#include "uCalculator.h"
#include "uCalculatorFloat.h"

namespace {

// Row r's value of a column; the position is computed in 64 bits, so that no product overflows.
double ColumnValue(const TCalcColumn& column, uint32_t row) {
    return column.Values[static_cast<ptrdiff_t>(static_cast<int64_t>(row) * column.Stride)];
}

}  // namespace

CalcStatus CALC_METHOD_CALL TCalculator::CalculateRows(uint32_t RowCount, const TCalcColumn* Columns,
                                                       uint32_t ColumnCount, double* Results, const char** Errors) {
    if (RowCount == 0) return CALC_S_OK;
    const CalcStatus status = CheckRowArguments(RowCount, Columns, ColumnCount, Results);
    if (status != CALC_S_OK) return status;
    if (FDiagnostics.LastFailed()) ForgetFailure();  // until a row fails
    TFloatGuard guard(FProgram.UsesX87);
    uint32_t row = 0;
    // The first row makes the program anew where the names changed, as its Calculate would; while the calculator
    // cannot evaluate (memory ran out), every row goes alone and fails as its Calculate would.
    for (; row < RowCount && ParamNamesChangedSinceCompile(); ++row) {
        ApplyColumns(row, Columns, ColumnCount);
        CalculateRowAlone(row, guard, Results, Errors);
    }
    if (row < RowCount) CalculateRowsInBlocks(row, RowCount, Columns, ColumnCount, guard, Results, Errors);
    ApplyColumns(RowCount - 1, Columns, ColumnCount);  // the parameters hold the last row's values
    return CALC_S_OK;
}

CalcStatus TCalculator::CheckRowArguments(uint32_t RowCount, const TCalcColumn* Columns, uint32_t ColumnCount,
                                          const double* Results) const {
    if (RowCount > 0 && Results == nullptr) return CALC_E_POINTER;
    if (ColumnCount > 0 && Columns == nullptr) return CALC_E_POINTER;
    for (uint32_t c = 0; c < ColumnCount; ++c)
        if (Columns[c].Values == nullptr) return CALC_E_POINTER;
    for (uint32_t c = 0; c < ColumnCount; ++c)
        if (Columns[c].ParamIndex < 0 || static_cast<size_t>(Columns[c].ParamIndex) >= FParamCount)
            return CALC_E_INVALIDARG;
    return CALC_S_OK;
}

// SetParamValue of each column in order, for one row: a later column of the same position wins.
void TCalculator::ApplyColumns(uint32_t Row, const TCalcColumn* Columns, uint32_t ColumnCount) {
    for (uint32_t c = 0; c < ColumnCount; ++c)
        FParams.Values[static_cast<size_t>(Columns[c].ParamIndex)] = Quieted(ColumnValue(Columns[c], Row));
}

// One row exactly as the host's sequence: its parameters set, then Calculate (with the guard of the whole call).
void TCalculator::CalculateRowAlone(uint32_t Row, TFloatGuard& guard, double* Results, const char** Errors) {
    const char* failure = nullptr;
    Results[Row] = HasConstantResult() ? FProgram.ConstantResult : Evaluate(guard, &failure);
    if (Errors != nullptr) Errors[Row] = failure;
}

void TCalculator::CalculateRowsInBlocks(uint32_t First, uint32_t RowCount, const TCalcColumn* Columns,
                                        uint32_t ColumnCount, TFloatGuard& guard, double* Results,
                                        const char** Errors) {
    // A few rows cost less alone than the blocks' setup; with no room for the blocks, every row goes alone too.
    constexpr uint32_t kFewRows = 4;
    if (RowCount - First <= kFewRows || !PrepareRowBuffers(Columns, ColumnCount)) {
        for (uint32_t row = First; row < RowCount; ++row) {
            ApplyColumns(row, Columns, ColumnCount);
            CalculateRowAlone(row, guard, Results, Errors);
        }
        return;
    }
    // The blocks read the host's values as they are: a signalling NaN gives the same results as its quieted
    // form, but may raise a flag that the caller must not see.
    guard.RestoreOnLeave();
    constexpr uint32_t kBlock = TExecutor::kRowBlock;
    for (uint32_t first = First; first < RowCount; first += kBlock) {
        const uint32_t count = std::min(kBlock, RowCount - first);
        PointAtRows(first, count, Columns);
        if (FExecutor.RunBlock(FProgram, FRowsOfSlot.data(), count, Results + first)) [[likely]] {
            if (Errors != nullptr) std::fill(Errors + first, Errors + first + count, nullptr);
            continue;
        }
        for (uint32_t row = first; row < first + count; ++row) {
            ApplyColumns(row, Columns, ColumnCount);
            CalculateRowAlone(row, guard, Results, Errors);
        }
    }
}

// For each parameter the program reads: the last column that sets it (the one whose value a row keeps), or none,
// and a block of values for the positions where the host's own cannot be read in place. Sized once for the
// program; a steady state allocates nothing.
bool TCalculator::PrepareRowBuffers(const TCalcColumn* Columns, uint32_t ColumnCount) noexcept {
    try {
        SizeRowBuffers();
    } catch (const std::bad_alloc&) {
        return false;
    }
    constexpr uint32_t kBlock = TExecutor::kRowBlock;
    const size_t slots = FSlotsRead.size();
    std::fill(FColumnOfSlot.begin(), FColumnOfSlot.end(), -1);
    for (size_t k = 0; k < slots; ++k) {
        const uint32_t slot = FSlotsRead[k];
        for (uint32_t c = 0; c < ColumnCount; ++c)
            if (static_cast<uint32_t>(Columns[c].ParamIndex) == slot) FColumnOfSlot[k] = static_cast<int32_t>(c);
        double* rows = FRowValues.data() + k * kBlock;
        if (FColumnOfSlot[k] < 0) std::fill(rows, rows + kBlock, FParams.Values[slot]);
        FRowsOfSlot[slot] = rows;
    }
    return true;
}

// The positions the program reads, and room for their blocks.
void TCalculator::SizeRowBuffers() {
    constexpr uint32_t kBlock = TExecutor::kRowBlock;
    FExecutor.ReserveRows(FProgram);
    FSlotsRead.clear();
    const auto read = [this](uint32_t slot) {
        if (std::find(FSlotsRead.begin(), FSlotsRead.end(), slot) == FSlotsRead.end()) FSlotsRead.push_back(slot);
    };
    for (const TStep& step : FProgram.Steps) {
        if (ReadsParam(step.Kind)) read(step.Slot);
        if (ReadsSecondParam(step.Kind)) read(step.Slot2);
    }
    FRowsOfSlot.resize(FParamCount);
    FRowValues.resize(FSlotsRead.size() * kBlock);
    FColumnOfSlot.resize(FSlotsRead.size());
}

// Where each parameter the program reads finds the values of Count rows from First: in place for a column of
// stride 1, gathered into its block otherwise, its own value where no column sets it.
void TCalculator::PointAtRows(uint32_t First, uint32_t Count, const TCalcColumn* Columns) {
    constexpr uint32_t kBlock = TExecutor::kRowBlock;
    for (size_t k = 0; k < FSlotsRead.size(); ++k) {
        if (FColumnOfSlot[k] < 0) continue;
        const TCalcColumn& column = Columns[FColumnOfSlot[k]];
        const uint32_t slot = FSlotsRead[k];
        if (column.Stride == 1) {
            FRowsOfSlot[slot] = column.Values + First;
            continue;
        }
        double* rows = FRowValues.data() + k * kBlock;
        const double* value = &column.Values[static_cast<ptrdiff_t>(static_cast<int64_t>(First) * column.Stride)];
        for (uint32_t i = 0; i < Count; ++i, value += column.Stride) rows[i] = *value;
        FRowsOfSlot[slot] = rows;
    }
}

uint32_t CALC_METHOD_CALL TCalculator::GetNameCount() {
    ReadNamesOnce();
    return static_cast<uint32_t>(FNames.size());
}

const char* CALC_METHOD_CALL TCalculator::GetName(uint32_t Index) {
    ReadNamesOnce();
    return Index < FNames.size() ? FNames[Index].c_str() : nullptr;
}

// Read when first asked for, so that SetExpression pays nothing for hosts that never ask. Out of memory leaves no
// names, to be read again at the next question.
void TCalculator::ReadNamesOnce() {
    if (FNamesRead) return;
    try {
        ReadNames(FPrepared, FNames);
        FNamesRead = true;
    } catch (const std::bad_alloc&) {
        FNames.clear();
    }
}

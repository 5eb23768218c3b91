// The frame of CalculateRows and the names an expression reads. CalculateRows gives exactly what SetParamValue of
// each column and a Calculate would give row by row, under one floating-point guard: the rows run in blocks through
// the executor, and only a row where a value was not finite, or a step failed, is evaluated on its own, through
// the same passes as Calculate.
#include <algorithm>

#include "uCalculator.h"
#include "uFloatGuard.h"
#include "uMathBits.h"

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
    for (; row < RowCount && FParams.NamesChangedSinceCompile(); ++row) {
        ApplyColumns(row, Columns, ColumnCount);
        CalculateRowAlone(row, guard, Results, Errors);
    }
    if (row < RowCount && HasConstantResult()) FillConstantRows(row, RowCount, Results, Errors);
    else if (row < RowCount) CalculateRowsInBlocks(row, RowCount, Columns, ColumnCount, guard, Results, Errors);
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
        if (Columns[c].ParamIndex < 0 || static_cast<size_t>(Columns[c].ParamIndex) >= FParams.Count())
            return CALC_E_INVALIDARG;
    return CALC_S_OK;
}

// SetParamValue of each column in order, for one row: a later column of the same position wins.
void TCalculator::ApplyColumns(uint32_t Row, const TCalcColumn* Columns, uint32_t ColumnCount) {
    for (uint32_t c = 0; c < ColumnCount; ++c)
        FParams.SetValue(static_cast<size_t>(Columns[c].ParamIndex),
                         CalcMath::Quieted(ColumnValue(Columns[c], Row)));
}

// One row exactly as the host's sequence: its parameters set, then Calculate (with the guard of the whole call).
void TCalculator::CalculateRowAlone(uint32_t Row, TFloatGuard& guard, double* Results, const char** Errors) {
    const char* failure = nullptr;
    Results[Row] = HasConstantResult() ? FProgram.ConstantResult : Evaluate(guard, &failure);
    if (Errors != nullptr) Errors[Row] = failure;
}

// A program of numbers alone gives every row its one value, as each row's Calculate would, without the blocks.
void TCalculator::FillConstantRows(uint32_t First, uint32_t End, double* Results, const char** Errors) {
    std::fill(Results + First, Results + End, FProgram.ConstantResult);
    if (Errors != nullptr) std::fill(Errors + First, Errors + End, nullptr);
}

void TCalculator::CalculateRowsAlone(uint32_t First, uint32_t End, const TCalcColumn* Columns, uint32_t ColumnCount,
                                     TFloatGuard& guard, double* Results, const char** Errors) {
    for (uint32_t row = First; row < End; ++row) {
        ApplyColumns(row, Columns, ColumnCount);
        CalculateRowAlone(row, guard, Results, Errors);
    }
}

void TCalculator::CalculateRowsInBlocks(uint32_t First, uint32_t RowCount, const TCalcColumn* Columns,
                                        uint32_t ColumnCount, TFloatGuard& guard, double* Results,
                                        const char** Errors) {
    // A few rows cost less alone than the blocks' setup; with no room for the blocks, every row goes alone too.
    constexpr uint32_t kFewRows = 4;
    if (RowCount - First <= kFewRows || !FExecutor.PlanRows(FProgram, FParams, Columns, ColumnCount)) {
        CalculateRowsAlone(First, RowCount, Columns, ColumnCount, guard, Results, Errors);
        return;
    }
    // The blocks read the host's values as they are: a signalling NaN gives the same results as its quieted
    // form, but may raise a flag that the caller must not see.
    guard.RestoreOnLeave();
    constexpr uint32_t kBlock = TExecutor::kRowBlock;
    for (uint32_t first = First; first < RowCount; first += kBlock) {
        const uint32_t count = std::min(kBlock, RowCount - first);
        if (FExecutor.RunRows(FProgram, first, count, Columns, Results)) [[likely]] {
            if (Errors != nullptr) std::fill(Errors + first, Errors + first + count, nullptr);
            continue;
        }
        CalculateRowsAlone(first, first + count, Columns, ColumnCount, guard, Results, Errors);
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

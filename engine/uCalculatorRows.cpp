// The frame of CalculateRows and the names an expression reads. CalculateRows gives exactly what SetParamValue of
// each column and a Calculate would give row by row, under one floating-point guard: the rows run in blocks through
// the executor, and only a row where a value was not finite, or a step failed, is evaluated on its own, through
// the same passes as Calculate.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "uCalculator.h"
#include "uFloatGuard.h"
#include "uMathBits.h"

namespace {

// Row r's value of a column; the position is computed in 64 bits, so that no product overflows.
double ColumnValue(const TCalcColumn& column, uint32_t row) {
    return column.Values[static_cast<ptrdiff_t>(static_cast<int64_t>(row) * column.Stride)];
}

int64_t AddressOf(const void* p) { return static_cast<int64_t>(reinterpret_cast<uintptr_t>(p)); }

// Whether any byte of a column's values over RowCount rows lies among the results, other than each row's own
// value under its own result (the same address, stride 1): then a row may read what an earlier row wrote, which
// the blocks, reading a block's values before writing its results, would not see. In bytes from the column's
// first value, all within 64 bits; a span beyond any address space counts as overlapping.
bool ReadsAmongResults(const TCalcColumn& column, uint32_t RowCount, const double* Results) {
    const int64_t offset = AddressOf(Results) - AddressOf(column.Values);
    if (offset == 0 && column.Stride == 1) return false;
    const uint64_t span = uint64_t{RowCount - 1} * static_cast<uint64_t>(std::abs(int64_t{column.Stride}));
    if (span >= (uint64_t{1} << 59)) return true;
    const auto spanBytes = static_cast<int64_t>(span * sizeof(double));
    const int64_t first = column.Stride < 0 ? -spanBytes : 0;
    const int64_t end = (column.Stride < 0 ? 0 : spanBytes) + static_cast<int64_t>(sizeof(double));
    return first < offset + int64_t{RowCount} * static_cast<int64_t>(sizeof(double)) && offset < end;
}

bool AnyReadsAmongResults(const TCalcColumn* Columns, uint32_t ColumnCount, uint32_t RowCount,
                          const double* Results) {
    for (uint32_t c = 0; c < ColumnCount; ++c)
        if (ReadsAmongResults(Columns[c], RowCount, Results)) return true;
    return false;
}

// Where the first block ends: the rows from First to the start of a cache line in most of the arrays that the
// blocks run over in order (the results and the columns of stride 1), so that every later block starts on a line
// in them. The widest lanes are a line long, and one that spans two costs a load or a store more; a host's arrays
// of one kind often lie alike past a line (large ones the allocator's header past a page).
uint32_t RowsPastALine(uint32_t First, const TCalcColumn* Columns, uint32_t ColumnCount, const double* Results) {
    constexpr uint32_t kRowsInLine = 64 / sizeof(double);
    uint32_t arrays[kRowsInLine] = {};
    const auto count = [&](const double* values) {
        const auto address = reinterpret_cast<uintptr_t>(values);
        if (address % sizeof(double) == 0) ++arrays[address / sizeof(double) % kRowsInLine];
    };
    count(Results + First);
    for (uint32_t c = 0; c < ColumnCount; ++c)
        if (Columns[c].Stride == 1) count(Columns[c].Values + First);
    return static_cast<uint32_t>(std::max_element(arrays, arrays + kRowsInLine) - arrays);
}

}  // namespace

// One row of a program that stands for the names is how a host binds its variables by address: it costs a
// Calculate and the columns' values; every other call takes the frame of many rows.
CalcStatus CALC_METHOD_CALL TCalculator::CalculateRows(uint32_t RowCount, const TCalcColumn* Columns,
                                                       uint32_t ColumnCount, double* Results, const char** Errors) {
    if (Results != nullptr) [[likely]] {  // and one row: the forms below ask, so that RowCount stays where it came
        if (FParams.TakesAlonePath()) [[likely]]
            return CalculateBoundRow<true>(RowCount, Columns, ColumnCount, Results, Errors);
        if (FParams.TakesConstantPath()) return CalculateConstantRow(RowCount, Columns, ColumnCount, Results, Errors);
    }
    return CalculateManyRows(RowCount, Columns, ColumnCount, Results, Errors);
}

CalcStatus TCalculator::CalculateManyRows(uint32_t RowCount, const TCalcColumn* Columns, uint32_t ColumnCount,
                                          double* Results, const char** Errors) {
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
    if (row == RowCount) return CALC_S_OK;
    // A program of numbers alone needs no blocks, unless a row reads what an earlier one wrote (the parameters
    // then hold what the sequence leaves in them).
    if (HasConstantResult() && !AnyReadsAmongResults(Columns, ColumnCount, RowCount, Results))
        FillConstantRows(row, RowCount, Columns, ColumnCount, Results, Errors);
    else
        CalculateRowsInBlocks(row, RowCount, Columns, ColumnCount, guard, Results, Errors);
    return CALC_S_OK;
}

// Each column's value read where it lies, as its SetParamValue, then Calculate's own common path (kAlone: the
// lone pass, else the constant result), which needs no guard of the call's. The values are read before the result
// is written, as in the host's sequence. A few columns, the usual count of a host's variables, are each set by code
// of their own, with no loop: a form for each such count, and one for any other, in a table by count. Each form
// takes the call's arguments where they came (RowCount is 1), so that the jump to it moves none.
template <bool kAlone>
CalcStatus TCalculator::CalculateBoundRow(uint32_t RowCount, const TCalcColumn* Columns, uint32_t ColumnCount,
                                          double* Results, const char** Errors) {
    constexpr uint32_t kWrittenOut = 8;
    static constexpr auto kForms = []<uint32_t... k>(std::integer_sequence<uint32_t, k...>) {
        return std::array{&BoundRowOf<kAlone, k>...};
    }(std::make_integer_sequence<uint32_t, kWrittenOut + 1>{});
    if (ColumnCount > kWrittenOut) [[unlikely]]
        return BoundRowOf<kAlone, kAnyColumnCount>(this, RowCount, Columns, ColumnCount, Results, Errors);
    return kForms[ColumnCount](this, RowCount, Columns, ColumnCount, Results, Errors);
}

template <bool kAlone, uint32_t kColumns>
CalcStatus TCalculator::BoundRowOf(TCalculator* Calculator, uint32_t RowCount, const TCalcColumn* Columns,
                                   uint32_t ColumnCount, double* Results, const char** Errors) {
    if (RowCount != 1) [[unlikely]]
        return Calculator->CalculateManyRows(RowCount, Columns, ColumnCount, Results, Errors);
    TParamList& params = Calculator->FParams;
    if constexpr (kColumns == kAnyColumnCount) {
        return Calculator->FinishBoundRow<kAlone>(params.SetFirstValues(Columns, ColumnCount), Columns, ColumnCount,
                                                  Results, Errors);
    } else {
        return Calculator->FinishBoundRow<kAlone>(params.SetFirstValues<kColumns>(Columns), Columns, kColumns,
                                                  Results, Errors);
    }
}

// Anything out of the ordinary (a null pointer, a position outside the list) goes to the frame of many rows, which
// says which; a NaN, to the columns set again, quieted. Each way on is a jump, so that the common path keeps no
// frame.
template <bool kAlone>
CalcStatus TCalculator::FinishBoundRow(TParamList::TFirstValues Set, const TCalcColumn* Columns, uint32_t ColumnCount,
                                       double* Results, const char** Errors) {
    if (Set == TParamList::TFirstValues::fvSet) [[likely]] return EvaluateBoundRow<kAlone>(Results, Errors);
    if (Set == TParamList::TFirstValues::fvRefused) return CalculateManyRows(1, Columns, ColumnCount, Results, Errors);
    return EvaluateBoundRowQuieted(kAlone, Columns, ColumnCount, Results, Errors);
}

// Out of line: the constant program's form, which its call takes more rarely.
CalcStatus TCalculator::CalculateConstantRow(uint32_t RowCount, const TCalcColumn* Columns, uint32_t ColumnCount,
                                             double* Results, const char** Errors) {
    return CalculateBoundRow<false>(RowCount, Columns, ColumnCount, Results, Errors);
}

CalcStatus TCalculator::EvaluateBoundRowQuieted(bool Alone, const TCalcColumn* Columns, uint32_t ColumnCount,
                                                double* Results, const char** Errors) {
    FParams.SetFirstValuesQuieted(Columns, ColumnCount);
    return Alone ? EvaluateBoundRow<true>(Results, Errors) : EvaluateBoundRow<false>(Results, Errors);
}

// The common path records no failure (one takes its fast paths away), so the row's message is null unless the lone
// pass gives up and its fallback stores one; the lone pass stores the result itself, so that the call jumps to it.
template <bool kAlone>
CalcStatus TCalculator::EvaluateBoundRow(double* Results, const char** Errors) {
    if (Errors != nullptr) Errors[0] = nullptr;
    if constexpr (kAlone) {
        return TExecutor::RunAloneRow(&FExecutor, Results, Errors);
    } else {
        Results[0] = FProgram.ConstantResult;
        return CALC_S_OK;
    }
}

// Where the lone pass of one row cannot answer: the guarded path, as Calculate's fallback, and the row's message.
CalcStatus TCalculator::EvaluateRowGuardedOf(void* Calculator, double* Result, const char** Error) {
    auto* calculator = static_cast<TCalculator*>(Calculator);
    Result[0] = calculator->EvaluateGuarded();
    if (Error != nullptr) Error[0] = calculator->FDiagnostics.LastFailed() ? calculator->LastFailureText() : nullptr;
    return CALC_S_OK;
}

// A null pointer goes before a position outside the list, wherever each is; one pass over the columns.
CalcStatus TCalculator::CheckRowArguments(uint32_t RowCount, const TCalcColumn* Columns, uint32_t ColumnCount,
                                          const double* Results) const {
    if (RowCount > 0 && Results == nullptr) return CALC_E_POINTER;
    if (ColumnCount > 0 && Columns == nullptr) return CALC_E_POINTER;
    bool outside = false;
    for (uint32_t c = 0; c < ColumnCount; ++c) {
        if (Columns[c].Values == nullptr) return CALC_E_POINTER;
        // One unsigned comparison: a negative position turns into one beyond any list.
        outside |= static_cast<uint32_t>(Columns[c].ParamIndex) >= FParams.Count();
    }
    return outside ? CALC_E_INVALIDARG : CALC_S_OK;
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

// Every row has the program's one value, as each row's Calculate gives it; the parameters hold the last row's
// values, read before the results may overwrite them (in place).
void TCalculator::FillConstantRows(uint32_t First, uint32_t End, const TCalcColumn* Columns, uint32_t ColumnCount,
                                   double* Results, const char** Errors) {
    ApplyColumns(End - 1, Columns, ColumnCount);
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
    // A few rows cost less alone than the blocks' setup; with no room for the blocks, every row goes alone too, and
    // so does every row where a column reads among the results: one by one, each reads what the rows before wrote.
    constexpr uint32_t kFewRows = 4;
    if (RowCount - First <= kFewRows || AnyReadsAmongResults(Columns, ColumnCount, RowCount, Results) ||
        !FExecutor.PlanRows(FProgram, FParams, Columns, ColumnCount, Results)) {
        CalculateRowsAlone(First, RowCount, Columns, ColumnCount, guard, Results, Errors);
        return;
    }
    // The blocks read the host's values as they are: a signalling NaN gives the same results as its quieted
    // form, but may raise a flag that the caller must not see.
    guard.RestoreOnLeave();
    const uint32_t block = FExecutor.RowsInBlock();
    const uint32_t pastLine = RowsPastALine(First, Columns, ColumnCount, Results);
    for (uint32_t first = First, count = 0; first < RowCount; first += count) {
        count = std::min(first == First ? block - pastLine : block, RowCount - first);
        // The parameters hold the last row's values, read before its block's results may overwrite them (in
        // place); where the block fails, its rows alone set them again, the last row last.
        if (first + count == RowCount) ApplyColumns(RowCount - 1, Columns, ColumnCount);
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

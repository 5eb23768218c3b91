// The executor: runs a finished program over the parameter values, in up to three passes that tell a fault from
// a fault-free infinity (uCalculatorFaults.h): the steps and the common pass in uCalculatorExecutorSteps.h, the
// checked passes in uCalculatorExecutor.cpp. It owns the operand stacks and the row plan of CalculateRows
// (uCalculatorRowPlan.h); it reads the program and the parameters and changes neither.
#ifndef EXPRCALC_UCALCULATOREXECUTOR_H
#define EXPRCALC_UCALCULATOREXECUTOR_H

#include <cstdint>
#include <type_traits>
#include <vector>

#include "uCalculatorFaults.h"
#include "uCalculatorParamList.h"
#include "uCalculatorExecutorRowsWidths.h"
#include "uCalculatorProgram.h"
#include "uCalculatorRowPlan.h"
#include "uMathVector.h"

// The passes take their argument as a method of the interface takes its object (COM's convention on Windows), so
// that Calculate jumps to the lone pass instead of calling it; uCalculator.cpp holds the two to the same convention.
#if defined(_WIN32)
#define EXPRCALC_EXECUTOR_CALL __stdcall
#else
#define EXPRCALC_EXECUTOR_CALL
#endif

class TFloatGuard;

// How a run ended: a value, a fault of a step, or a failing step of the program with its message; for the last
// two, the position of that step in the program, and for a sum with a power fused into it (skAddSquareParam,
// skAddCubeParam), whether the power faulted.
struct TOutcome {
    double Value = 0.0;
    TFault Fault = TFault::fNone;
    const char* Failure = nullptr;
    uint32_t FailedStep = 0;
    bool InFusedPower = false;
};

class TExecutor {
public:
    // Whom a pass answers: a guarded pass its report, the lone pass Calculate, the lone pass of one row the
    // result and error slots of CalculateRows.
    enum class TPassKind : uint8_t { pkGuarded, pkAlone, pkAloneRow };
    // Makes room for the program's operands; throws std::bad_alloc when memory runs out.
    void Reserve(const TProgram& program);
    // The common pass, with the checks deferred: true with the program's value when no step left a value that is
    // not finite and none failed.
    bool TryDeferred(const TProgram& program, const double* params, double& value) {
        const TGuardedPass pass{this, &program, params, TReport{&value, nullptr}};
        return RunSteps<TFaultCheck::fcDeferred, TPassKind::pkGuarded>(&pass) == TPassEnd::peDone;
    }
    // What the lone pass runs, and what answers where it cannot: the program and the parameter values of the
    // executor's owner (which outlive the executor), and the guarded path.
    struct TAloneSource {
        const TProgram* Program;
        const std::vector<double>* Values;
        double (*Fallback)(void* Context);
        void* Context;
        // The same for one row of CalculateRows: it stores the value in *Result and, where Error is not null, the
        // row's message or null in *Error.
        CalcStatus (*RowFallback)(void* Context, double* Result, const char** Error) = nullptr;
    };
    explicit TExecutor(TAloneSource alone) : FAlone(alone) {}
    // The same pass with no guard around it, for the common path of Calculate: in the caller's FP state where that
    // is ours, it returns the value (zero snapped); elsewhere, the caller's state as it was, what the fallback
    // returns. One argument in the interface's convention, so that Calculate jumps to it (32-bit code too).
    static double EXPRCALC_EXECUTOR_CALL RunAlone(TExecutor* executor) {
        return RunSteps<TFaultCheck::fcDeferred, TPassKind::pkAlone>(executor);
    }
    // The lone pass for one row of CalculateRows, which the call jumps to as Calculate does: the value stored in
    // *Result; where the pass cannot answer, the row's fallback stores the value and the message (*Error, where
    // Error is not null, must read null already: the pass leaves it so).
    static CalcStatus RunAloneRow(TExecutor* executor, double* Result, const char** Error) {
        executor->FRow = {Result, Error};
        return RunSteps<TFaultCheck::fcDeferred, TPassKind::pkAloneRow>(executor);
    }
    // The passes after TryDeferred returned false. The guard restores the caller's state on the way out, since
    // they may leave a fault flag up.
    TOutcome RunChecked(const TProgram& program, const double* params, TFloatGuard& guard);

    // Many rows at once (uCalculatorExecutorRows.cpp, the pass in uCalculatorExecutorRowsOfWidth.inc): the rows
    // handled in blocks of at most this many, and of RowsInBlock once the rows are reserved.
    static constexpr uint32_t kRowBlock = TRowPlan::kRowBlock;
    uint32_t RowsInBlock() const { return FRowsInBlock; }
    // Makes room for a block of the program's operands and plans where it reads the columns of one call, and
    // whether a column lies under its Results (in place, the one overlap that the blocks take): false when memory
    // runs out (then each row must be evaluated alone).
    bool PlanRows(const TProgram& program, const TParamList& params, const TCalcColumn* Columns,
                  uint32_t ColumnCount, const double* Results) noexcept;
    // RunBlock over Count rows from First of the planned columns, their results from Results[First].
    bool RunRows(const TProgram& program, uint32_t First, uint32_t Count, const TCalcColumn* Columns,
                 double* Results) {
        return RunBlock(program, FRowPlan.PointAtRows(First, Count, Columns), Count, Results + First);
    }
    // Makes room for a block of the program's operands, and chooses the lanes of the blocks' pass the first time;
    // throws std::bad_alloc when memory runs out.
    void ReserveRows(const TProgram& program);
    // The common pass over Count (at most kRowBlock) rows at once, each step over every row of the block: row i
    // reads parameter s from RowsOfSlot[s][i]. True with Results[i] the value that Calculate gives for row i (the
    // zero snapped); false when a value was not finite or a step failed: then each row must be evaluated alone.
    bool RunBlock(const TProgram& program, const double* const* RowsOfSlot, uint32_t Count, double* Results);

private:
    enum class TPassEnd : uint8_t { peDone, peNotFinite, peFailed, peFaulted };
    // Where a guarded pass leaves its value, and its fault or failure (which the deferred pass never needs).
    struct TReport {
        double* Value;
        TOutcome* Detail;
    };
    // What a guarded pass runs over.
    struct TGuardedPass {
        TExecutor* Executor;
        const TProgram* Program;
        const double* Params;
        TReport Report;
    };
    template <TPassKind kKind>
    struct TEnding;
    template <TPassKind kKind>
    using TPassResult = std::conditional_t<kKind == TPassKind::pkGuarded, TPassEnd,
                                           std::conditional_t<kKind == TPassKind::pkAlone, double, CalcStatus>>;
    template <TPassKind kKind>
    using TPassArguments = std::conditional_t<kKind == TPassKind::pkGuarded, const TGuardedPass*, TExecutor*>;
    template <TFaultCheck kCheck, TPassKind kKind>
    static TPassResult<kKind> EXPRCALC_EXECUTOR_CALL RunSteps(TPassArguments<kKind> arguments);

    // Where the lone pass of one row leaves its value and its message.
    struct TRowSlots {
        double* Result;
        const char** Error;
    };

    TAloneSource FAlone;
    TRowSlots FRow{};
    std::vector<double> FOperands;       // sized to the program's depth
    // The operand stack of a block, one kRowBlock-long level per depth, then two blocks of scratch (a power's
    // results before its own cases, its exponent), from the first address of a cache line in it.
    std::vector<double> FBlockMemory;
    size_t FBlockLevels = 0;
    bool FResultsApart = false;  // no column of the planned call lies under its results
    std::vector<const double*> FLevelValues;  // where each level of a block reads its values
    // The pass over a block and the math routines' forms over a block, in the lanes chosen once by ReserveRows.
    RowBlocks::TRunBlockFn FRunBlock = nullptr;
    uint32_t FRowsInBlock = kRowBlock;
    const CalcMath::TVectorRoutines* FVector = nullptr;
    TRowPlan FRowPlan;
};

// The passes are made in uCalculatorExecutor.cpp: their labels cannot be copied into a caller.
extern template TExecutor::TPassEnd EXPRCALC_EXECUTOR_CALL
TExecutor::RunSteps<TFaultCheck::fcDeferred, TExecutor::TPassKind::pkGuarded>(const TGuardedPass*);
extern template double EXPRCALC_EXECUTOR_CALL
TExecutor::RunSteps<TFaultCheck::fcDeferred, TExecutor::TPassKind::pkAlone>(TExecutor*);
extern template CalcStatus EXPRCALC_EXECUTOR_CALL
TExecutor::RunSteps<TFaultCheck::fcDeferred, TExecutor::TPassKind::pkAloneRow>(TExecutor*);

#endif

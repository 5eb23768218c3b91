// The executor's passes of fault checking, beyond the common one with the checks deferred.
#include "uCalculatorExecutor.h"

#include <algorithm>
#include <new>

#include "uCalculatorExecutorSteps.h"
#include "uFloatGuard.h"

template TExecutor::TPassEnd EXPRCALC_EXECUTOR_CALL
TExecutor::RunSteps<TFaultCheck::fcDeferred, TExecutor::TPassKind::pkGuarded>(const TGuardedPass*);
template double EXPRCALC_EXECUTOR_CALL
TExecutor::RunSteps<TFaultCheck::fcDeferred, TExecutor::TPassKind::pkAlone>(TExecutor*);
template CalcStatus EXPRCALC_EXECUTOR_CALL
TExecutor::RunSteps<TFaultCheck::fcDeferred, TExecutor::TPassKind::pkAloneRow>(TExecutor*);

void TExecutor::Reserve(const TProgram& program) {
    FOperands.resize(static_cast<size_t>(program.MaxDepth > 1 ? program.MaxDepth : 1));
}

// After a value that is not finite, or a failure, with the checks deferred: the program runs again with the flags
// tested at the end, so that a fault-free infinity stands. Only when a fault flag is up, or a failure came after
// one, does it run checking each step, so that the first fault ends it as its own.
TOutcome TExecutor::RunChecked(const TProgram& program, const double* params, TFloatGuard& guard) {
    guard.RestoreOnLeave();
    guard.UseX87();  // the flags read below are the x87 unit's too
    ClearFaults();
    TOutcome outcome;
    const TGuardedPass pass{this, &program, params, TReport{&outcome.Value, &outcome}};
    RunSteps<TFaultCheck::fcFlagsAtEnd, TPassKind::pkGuarded>(&pass);
    if (!FaultRaised()) return outcome;
    ClearFaults();
    outcome = TOutcome{};
    RunSteps<TFaultCheck::fcEachStep, TPassKind::pkGuarded>(&pass);
    return outcome;
}

bool TExecutor::PlanRows(const TProgram& program, const TParamList& params, const TCalcColumn* Columns,
                         uint32_t ColumnCount, const double* Results) noexcept {
    try {
        ReserveRows(program);
        FRowPlan.Prepare(program, params, Columns, ColumnCount);
    } catch (const std::bad_alloc&) {
        return false;
    }
    FResultsApart = std::none_of(Columns, Columns + ColumnCount,
                                 [Results](const TCalcColumn& column) { return column.Values == Results; });
    return true;
}

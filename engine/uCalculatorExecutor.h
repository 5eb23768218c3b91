// The executor: runs a finished program over the parameter values, in up to three passes that tell a fault from
// a fault-free infinity (uCalculatorFaults.h): the steps and the common pass in uCalculatorExecutorSteps.h, the
// checked passes in uCalculatorExecutor.cpp. It owns the operand stack; it reads the program and the parameters
// and changes neither.
#ifndef EXPRCALC_UCALCULATOREXECUTOR_H
#define EXPRCALC_UCALCULATOREXECUTOR_H

#include <cstdint>
#include <vector>

#include "uCalculatorFaults.h"
#include "uCalculatorProgram.h"

class TFloatGuard;

// How a run ended: a value, a fault of a step, or a failing step of the program with its message.
struct TOutcome {
    double Value = 0.0;
    TFault Fault = TFault::fNone;
    const char* Failure = nullptr;
};

class TExecutor {
public:
    // Makes room for the program's operands; throws std::bad_alloc when memory runs out.
    void Reserve(const TProgram& program);
    // The common pass, with the checks deferred: true with the program's value when no step left a value that is
    // not finite and none failed.
    bool TryDeferred(const TProgram& program, const TParam* params, double& value) {
        return RunSteps<TFaultCheck::fcDeferred>(program, params, value, nullptr) == TPassEnd::peDone;
    }
    // The passes after TryDeferred returned false. The guard restores the caller's state on the way out, since
    // they may leave a fault flag up.
    TOutcome RunChecked(const TProgram& program, const TParam* params, TFloatGuard& guard);

    // Many rows at once (uCalculatorExecutorRows.cpp): the rows handled in blocks of this many.
    static constexpr uint32_t kRowBlock = 256;
    // Makes room for a block of the program's operands; throws std::bad_alloc when memory runs out.
    void ReserveRows(const TProgram& program);
    // The common pass over Count (at most kRowBlock) rows at once, each step over every row of the block: row i
    // reads parameter s from RowsOfSlot[s][i]. True with Results[i] the value that Calculate gives for row i (the
    // zero snapped); false when a value was not finite or a step failed: then each row must be evaluated alone.
    bool RunBlock(const TProgram& program, const double* const* RowsOfSlot, uint32_t Count, double* Results);

private:
    enum class TPassEnd : uint8_t { peDone, peNotFinite, peFailed, peFaulted };
    // The value goes to value; a fault or a failure to detail, which the pass with the checks deferred never needs.
    template <TFaultCheck kCheck>
    TPassEnd RunSteps(const TProgram& program, const TParam* params, double& value, TOutcome* detail);

    std::vector<double> FOperands;       // sized to the program's depth
    std::vector<double> FBlockOperands;        // the operand stack of a block: one kRowBlock-long level per depth
    std::vector<const double*> FLevelValues;  // where each level of a block reads its values
};

// The passes are made in uCalculatorExecutor.cpp: their labels cannot be copied into a caller.
extern template TExecutor::TPassEnd TExecutor::RunSteps<TFaultCheck::fcDeferred>(const TProgram&, const TParam*,
                                                                                 double&, TOutcome*);

#endif

// The executor's steps: the handlers, written once, and their dispatch. Where the compiler has labels as values
// each handler jumps to the next step's handler itself, so that every handler has its own indirect jump for the
// processor to predict; a `switch` serves elsewhere, or when EXPRCALC_SWITCH_DISPATCH is defined. Included by the
// executor alone.
#ifndef EXPRCALC_UCALCULATOREXECUTORSTEPS_H
#define EXPRCALC_UCALCULATOREXECUTORSTEPS_H

#include <cmath>
#include <iterator>

#include "uCalculatorExecutor.h"
#include "uCalculatorTolerance.h"
#include "uFloatGuard.h"

#if defined(__GNUC__) && !defined(EXPRCALC_SWITCH_DISPATCH)
#define EXPRCALC_THREADED_DISPATCH 1
#else
#define EXPRCALC_THREADED_DISPATCH 0
#endif

namespace ExecutorDetail {

// One two-operand step: the row's plain form inline unless each step is checked, the row itself when it is.
template <TFaultCheck kCheck, double (*kPlain)(double, double)>
inline double Apply(const TStep& step, double a, double b) {
    if constexpr (kCheck != TFaultCheck::fcEachStep) return kPlain(a, b);
    return step.Binary(a, b, kCheck);
}

template <TFaultCheck kCheck, double (*kPlain)(double)>
inline double ApplyUnary(const TStep& step, double x) {
    if constexpr (kCheck != TFaultCheck::fcEachStep) return kPlain(x);
    return step.Unary(x, kCheck);
}

// The cube of the top value: exact where that can be done, the row itself elsewhere (it then computes the power).
template <TFaultCheck kCheck>
inline double ApplyCube(const TStep& step, double a) {
    if constexpr (kCheck != TFaultCheck::fcEachStep) {
        if (CalcMath::CubeExponentInRange(a)) [[likely]] {
            if (step.Slot2 == kCubeFused) [[likely]] return CalcMath::ExactCubeFused(a);
            return Powers::Cube(a);
        }
    }
    return step.Binary(a, step.Value, kCheck);
}

// The sum of a fused "+" (the operator table's one row of it), whose step holds the power row instead.
template <TFaultCheck kCheck>
inline double ApplyAdd(double a, double b) {
    if constexpr (kCheck != TFaultCheck::fcEachStep) return Plain::Add(a, b);
    return Semantics::Add(a, b, kCheck);
}

template <TFaultCheck kCheck>
inline double ApplySquare(const TStep& step, double a) {
    if constexpr (kCheck != TFaultCheck::fcEachStep) return Powers::Square(a);
    return step.Binary(a, step.Value, kCheck);
}

// Whether the top value and the count - 1 values beneath it are finite.
inline bool TopValuesFinite(double top, const double* below, uint32_t count) {
    if (CalcMath::HasSpecialExponent(top)) return false;
    for (uint32_t i = 1; i < count; ++i)
        if (CalcMath::HasSpecialExponent(below[-static_cast<ptrdiff_t>(i)])) return false;
    return true;
}

}  // namespace ExecutorDetail

// How a pass ends. The guarded passes report the end, the value and the fault where asked. The lone pass, the
// common path of Calculate in one frame of its own, runs in the caller's FP state where that is ours and returns
// the value itself, zero snapped; where it cannot answer (another FP state, a value that is not finite, a failing
// step) it lowers the fault flags it may have raised, so that none reads as the caller's, and returns what the
// fallback gives. The lone pass of one row stores the value in the row's result slot, or has the row's fallback
// store it with the message, and returns the call's status.
template <TExecutor::TPassKind kKind>
struct TExecutor::TEnding {
    explicit TEnding(const TGuardedPass* pass) : FPass(pass) {}
    const TStep* Steps() const { return FPass->Program->Steps.data(); }
    const double* Params() const { return FPass->Params; }
    double* Operands() const { return FPass->Executor->FOperands.data(); }
    bool Enter() { return true; }
    TPassEnd Done(double value) {
        *FPass->Report.Value = value;
        return TPassEnd::peDone;
    }
    TPassEnd DoneUnsnapped(double value) { return Done(value); }
    TPassEnd Stop(TPassEnd end) { return end; }
    TPassEnd Refused() { return TPassEnd::peFailed; }
    TOutcome* Detail() const { return FPass->Report.Detail; }

private:
    const TGuardedPass* FPass;
};

template <>
struct TExecutor::TEnding<TExecutor::TPassKind::pkAlone> {
    explicit TEnding(TExecutor* executor) : FExecutor(executor) {}
    const TStep* Steps() const { return FExecutor->FAlone.Program->Steps.data(); }
    const double* Params() const { return FExecutor->FAlone.Values->data(); }
    double* Operands() const { return FExecutor->FOperands.data(); }
    bool Enter() { return TFloatGuard::CallerRunsOurs(); }
    // The caller had no fault flag up (Enter): lowering them gives its state back but for harmless flags, and
    // keeps no copy of it in a register all the pass long.
    double Stop(TPassEnd) {
        TFloatGuard::LowerFaultFlags();
        return Refused();
    }
    double Done(double value) { return IsZero(value) ? 0.0 : value; }  // also turns -0 into +0
    double DoneUnsnapped(double value) { return value; }  // known not to be near zero
    double Refused() {
#if defined(__GNUC__)
        // Needed only where the pass gives up: read back from the frame, so that it takes no register all the
        // pass long and no save around each function row's call.
        __asm__("" : "+m"(FExecutor));
#endif
        return FExecutor->FAlone.Fallback(FExecutor->FAlone.Context);
    }
    TOutcome* Detail() const { return nullptr; }

protected:
    TExecutor* FExecutor;
};

template <>
struct TExecutor::TEnding<TExecutor::TPassKind::pkAloneRow> : TExecutor::TEnding<TExecutor::TPassKind::pkAlone> {
    using TEnding<TPassKind::pkAlone>::TEnding;
    CalcStatus Stop(TPassEnd) {
        TFloatGuard::LowerFaultFlags();
        return Refused();
    }
    CalcStatus Done(double value) { return DoneUnsnapped(IsZero(value) ? 0.0 : value); }
    CalcStatus DoneUnsnapped(double value) {
        *FExecutor->FRow.Result = value;
        return CALC_S_OK;
    }
    CalcStatus Refused() {
#if defined(__GNUC__)
        __asm__("" : "+m"(FExecutor));
#endif
        const TAloneSource& alone = FExecutor->FAlone;
        return alone.RowFallback(alone.Context, FExecutor->FRow.Result, FExecutor->FRow.Error);
    }
};

// One pass over the steps. With the checks deferred it stops at the first value that is not finite; checked step
// by step, at the first fault; otherwise it leaves the flags to the caller. The top value lives in a register; the
// stack holds the values beneath it (its first slot receives the empty top of the first push).
template <TFaultCheck kCheck, TExecutor::TPassKind kKind>
TExecutor::TPassResult<kKind> EXPRCALC_EXECUTOR_CALL TExecutor::RunSteps(TPassArguments<kKind> arguments) {
    static_assert(kKind == TPassKind::pkGuarded || kCheck == TFaultCheck::fcDeferred,
                  "the lone pass defers its checks");
    TEnding<kKind> ending(arguments);
    if (!ending.Enter()) [[unlikely]] return ending.Refused();
    const TStep* step = ending.Steps();  // the last is a sentinel end step
    const double* const params = ending.Params();
    double* below = ending.Operands();  // one past the value beneath the top
    double top = 0.0;

    // A push raises no flag; any other step may have faulted. With the checks deferred, a step's value is tested
    // after it as the step table's Value column says (TStepValue).
#define EXPRCALC_AFTER_STEP(Kind)                                                                    \
    if constexpr (kCheck == TFaultCheck::fcDeferred && TestedAfterStep(TStepKind::sk##Kind)) {      \
        if (CalcMath::HasSpecialExponent(top)) [[unlikely]] return ending.Stop(TPassEnd::peNotFinite); \
    } else if constexpr (kCheck == TFaultCheck::fcEachStep) {                                        \
        EXPRCALC_STOP_AT_A_FAULT(top);                                                               \
    }
// Checked step by step: the value rounded as stored, and the pass ends at a fault flag that went up.
#define EXPRCALC_STOP_AT_A_FAULT(value)                                                              \
    value = Settled(value);                                                                          \
    if (FaultRaised()) [[unlikely]] {                                                                \
        ending.Detail()->Fault = PendingFault();                                                     \
        ending.Detail()->FailedStep = static_cast<uint32_t>(step - ending.Steps());                  \
        return ending.Stop(TPassEnd::peFaulted);                                                     \
    }
#define EXPRCALC_PARAM() params[step->Slot]

#if EXPRCALC_THREADED_DISPATCH
#define EXPRCALC_HANDLER_ADDRESS(Kind, ...) &&Handler##Kind,
    static const void* const kHandlers[] = {EXPRCALC_STEP_KINDS(EXPRCALC_HANDLER_ADDRESS)};
#undef EXPRCALC_HANDLER_ADDRESS
    static_assert(std::size(kHandlers) == kStepKindCount, "one handler per step kind, in the order of the kinds");
#define EXPRCALC_CASE(Kind) Handler##Kind:
#define EXPRCALC_NEXT() \
    ++step;             \
    goto* kHandlers[static_cast<size_t>(step->Kind)]
    goto* kHandlers[static_cast<size_t>(step->Kind)];
#else
#define EXPRCALC_CASE(Kind) case TStepKind::sk##Kind:
#define EXPRCALC_NEXT() continue
    for (;; ++step) {
        switch (step->Kind) {
#endif

    EXPRCALC_CASE(Number)
        *below++ = top;
        top = step->Value;
        EXPRCALC_NEXT();
    EXPRCALC_CASE(Param)
        *below++ = top;
        top = EXPRCALC_PARAM();
        EXPRCALC_NEXT();
    EXPRCALC_CASE(Unary)
        top = step->Unary(top, kCheck);
        EXPRCALC_AFTER_STEP(Unary);
        EXPRCALC_NEXT();
    // A push before a step that may call out moves the stack's pointer after the step, so that no second copy of it
    // lives across the call (one register less for the pass to save and restore).
    EXPRCALC_CASE(UnaryParam)
        *below = top;
        top = step->Unary(EXPRCALC_PARAM(), kCheck);
        EXPRCALC_AFTER_STEP(UnaryParam);
        ++below;
        EXPRCALC_NEXT();
    EXPRCALC_CASE(Binary)
        top = step->Binary(*--below, top, kCheck);
        EXPRCALC_AFTER_STEP(Binary);
        EXPRCALC_NEXT();
    EXPRCALC_CASE(BinaryParam)
        top = step->Binary(top, EXPRCALC_PARAM(), kCheck);
        EXPRCALC_AFTER_STEP(BinaryParam);
        EXPRCALC_NEXT();
    EXPRCALC_CASE(BinaryNumber)
        top = step->Binary(top, step->Value, kCheck);
        EXPRCALC_AFTER_STEP(BinaryNumber);
        EXPRCALC_NEXT();
    EXPRCALC_CASE(Square)
        top = ExecutorDetail::ApplySquare<kCheck>(*step, top);
        EXPRCALC_AFTER_STEP(Square);
        EXPRCALC_NEXT();
    EXPRCALC_CASE(Cube)
        top = ExecutorDetail::ApplyCube<kCheck>(*step, top);
        EXPRCALC_AFTER_STEP(Cube);
        EXPRCALC_NEXT();
    EXPRCALC_CASE(SquareParam)
        *below = top;
        top = ExecutorDetail::ApplySquare<kCheck>(*step, EXPRCALC_PARAM());
        EXPRCALC_AFTER_STEP(SquareParam);
        ++below;
        EXPRCALC_NEXT();
    EXPRCALC_CASE(CubeParam)
        *below = top;
        top = ExecutorDetail::ApplyCube<kCheck>(*step, EXPRCALC_PARAM());
        EXPRCALC_AFTER_STEP(CubeParam);
        ++below;
        EXPRCALC_NEXT();
    // Two steps in one: checked step by step, the power's fault ends the pass before the sum, as its own step's.
#define EXPRCALC_ADD_POWER_HANDLER(Kind, Power)                                                      \
    EXPRCALC_CASE(Kind) {                                                                            \
        double power = ExecutorDetail::Power<kCheck>(*step, EXPRCALC_PARAM());                       \
        if constexpr (kCheck == TFaultCheck::fcEachStep) {                                           \
            ending.Detail()->InFusedPower = true;                                                    \
            EXPRCALC_STOP_AT_A_FAULT(power);                                                         \
            ending.Detail()->InFusedPower = false;                                                   \
        }                                                                                            \
        top = ExecutorDetail::ApplyAdd<kCheck>(top, power);                                          \
        EXPRCALC_AFTER_STEP(Kind);                                                                   \
        EXPRCALC_NEXT();                                                                             \
    }
    EXPRCALC_ADD_POWER_HANDLER(AddSquareParam, ApplySquare)
    EXPRCALC_ADD_POWER_HANDLER(AddCubeParam, ApplyCube)
#undef EXPRCALC_ADD_POWER_HANDLER
#define EXPRCALC_INLINE_HANDLERS(Form, ...)                                 \
    EXPRCALC_CASE(Form)                                                  \
        top = ExecutorDetail::Apply<kCheck, Plain::Form>(*step, *--below, top);          \
        EXPRCALC_AFTER_STEP(Form);                                           \
        EXPRCALC_NEXT();                                                 \
    EXPRCALC_CASE(Form##Param)                                           \
        top = ExecutorDetail::Apply<kCheck, Plain::Form>(*step, top, EXPRCALC_PARAM());  \
        EXPRCALC_AFTER_STEP(Form##Param);                                           \
        EXPRCALC_NEXT();                                                 \
    EXPRCALC_CASE(Form##Number)                                          \
        top = ExecutorDetail::Apply<kCheck, Plain::Form>(*step, top, step->Value);       \
        EXPRCALC_AFTER_STEP(Form##Number);                                           \
        EXPRCALC_NEXT();                                                                 \
    EXPRCALC_CASE(Form##ParamParam)                                                      \
        *below++ = top;                                                                  \
        top = ExecutorDetail::Apply<kCheck, Plain::Form>(*step, EXPRCALC_PARAM(), params[step->Slot2]); \
        EXPRCALC_AFTER_STEP(Form##ParamParam);                                           \
        EXPRCALC_NEXT();
    EXPRCALC_INLINE_FORMS(EXPRCALC_INLINE_HANDLERS)
#undef EXPRCALC_INLINE_HANDLERS
#define EXPRCALC_INLINE_UNARY_HANDLERS(Form, ...)                                \
    EXPRCALC_CASE(Form)                                                       \
        top = ExecutorDetail::ApplyUnary<kCheck, Plain::Form>(*step, top);    \
        EXPRCALC_AFTER_STEP(Form);                                                \
        EXPRCALC_NEXT();                                                      \
    EXPRCALC_CASE(Form##Param)                                                \
        *below++ = top;                                                       \
        top = ExecutorDetail::ApplyUnary<kCheck, Plain::Form>(*step, EXPRCALC_PARAM()); \
        EXPRCALC_AFTER_STEP(Form##Param);                                                \
        EXPRCALC_NEXT();
    EXPRCALC_INLINE_UNARY_FORMS(EXPRCALC_INLINE_UNARY_HANDLERS)
#undef EXPRCALC_INLINE_UNARY_HANDLERS
    EXPRCALC_CASE(Check)
        if constexpr (kCheck == TFaultCheck::fcDeferred) {
            if (!ExecutorDetail::TopValuesFinite(top, below, step->Slot)) [[unlikely]]
                return ending.Stop(TPassEnd::peNotFinite);
        }
        EXPRCALC_NEXT();
    EXPRCALC_CASE(Fail)
        if constexpr (kCheck != TFaultCheck::fcDeferred) {
            ending.Detail()->Failure = step->Message;
            ending.Detail()->FailedStep = static_cast<uint32_t>(step - ending.Steps());
        }
        return ending.Stop(TPassEnd::peFailed);
    EXPRCALC_CASE(End)
        return ending.Done(top);
    EXPRCALC_CASE(EndTestingTop)
        if constexpr (kCheck == TFaultCheck::fcDeferred) {
            // One test of the exponent for the common value, neither near zero nor beyond the range.
            if (HasOrdinaryExponent(top)) [[likely]] return ending.DoneUnsnapped(top);
            if (CalcMath::HasSpecialExponent(top)) return ending.Stop(TPassEnd::peNotFinite);
        }
        return ending.Done(top);
    EXPRCALC_CASE(EndTesting)
        // Slot: the values left that are tested; Slot2: whether exactly one value is left, the result.
        if constexpr (kCheck == TFaultCheck::fcDeferred) {
            if (step->Slot != 0 && !ExecutorDetail::TopValuesFinite(top, below, step->Slot)) [[unlikely]]
                return ending.Stop(TPassEnd::peNotFinite);
        }
        return ending.Done(step->Slot2 != 0 ? top : 0.0);

#if !EXPRCALC_THREADED_DISPATCH
        }
    }
#endif
#undef EXPRCALC_NEXT
#undef EXPRCALC_CASE
#undef EXPRCALC_PARAM
#undef EXPRCALC_STOP_AT_A_FAULT
#undef EXPRCALC_AFTER_STEP
}

#endif

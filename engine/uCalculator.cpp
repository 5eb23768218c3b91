// The calculator's lifecycle, its interface queries and the evaluation frame that turns every failure into the
// result 0 and a stored message.
#include "uCalculator.h"

#include <cstring>
#include <exception>
#include <new>

#include "uCalculatorFaults.h"
#include "uCalculatorFloat.h"
#include "uCalculatorTable.h"

namespace {

// The base interface's GUID, kept here so that no platform import library is needed for it.
constexpr GUID kIUnknownGuid = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

const char* TextOrEmpty(const char* Text) { return Text != nullptr ? Text : ""; }

// A result is true when it lies outside the tolerance; NaN is false.
bool IsTruthy(double result) { return std::isgreaterequal(std::fabs(result), kToleranceDouble); }

// Longer than every message of the engine, so that storing one never allocates.
constexpr size_t kErrorTextCapacity = 64;

}  // namespace

TCalculator::TCalculator() {
    FErrorText.reserve(kErrorTextCapacity);
    ClearParams(true);
}

TCalculator::~TCalculator() { ClearParams(false); }

TCalculator* TCalculator::Create() noexcept {
    try {
        return new TCalculator();
    } catch (...) {
        return nullptr;
    }
}

CalcStatus CALC_METHOD_CALL TCalculator::QueryInterface(const GUID& iid, void** out) {
    if (out == nullptr) return CALC_E_POINTER;
    if (SameGuid(iid, IID_ICalculator) || SameGuid(iid, kIUnknownGuid)) {
        // One object, one vtable: ICalculator is also its IUnknown.
        *out = static_cast<ICalculator*>(this);
        AddRef();
        return CALC_S_OK;
    }
    *out = nullptr;
    return CALC_E_NOINTERFACE;
}

const char* CALC_METHOD_CALL TCalculator::GetExpression() { return FExpression.c_str(); }

const char* CALC_METHOD_CALL TCalculator::GetErrorText() { return FErrorText.c_str(); }

void CALC_METHOD_CALL TCalculator::SetExpression(const char* Text) {
    TFloatGuard guard;
    guard.RestoreOnLeave();  // folding the literals may raise a fault flag
    try {
        Prepare(TextOrEmpty(Text));
    } catch (...) {
        // Out of memory before the text was stored: nothing of the previous expression may answer for it.
        ForgetExpression();
        return;
    }
    FExpressionIncomplete = false;
    try {
        Compile();
    } catch (...) {
        // Out of memory while making the program: the next evaluation makes it again and reports what fails.
    }
}

// Clearing keeps the capacity, so it cannot fail.
void TCalculator::ForgetExpression() noexcept {
    FExpression.clear();
    FPrepared.clear();
    FProgram.Clear();
    FParamNamesDiverged = true;
    FExpressionIncomplete = true;
}

double CALC_METHOD_CALL TCalculator::Calculate() {
    if (HasConstantResult()) return FProgram.ConstantResult;
    TFloatGuard guard;
    return Evaluate(guard);
}

bool CALC_METHOD_CALL TCalculator::CalculateBool() {
    if (HasConstantResult()) return IsTruthy(FProgram.ConstantResult);
    TFloatGuard guard;
    return IsTruthy(Evaluate(guard));
}

// A program of numbers alone needs no arithmetic, so it leaves the caller's FP state alone without a guard.
bool TCalculator::HasConstantResult() const {
    return FProgram.IsConstant && !ParamNamesChangedSinceCompile() && !IsIncomplete();
}

double CALC_METHOD_CALL TCalculator::CalcExpression(const char* Text) {
    SetExpression(Text);
    return Calculate();
}

bool CALC_METHOD_CALL TCalculator::CalcExpressionBool(const char* Text) {
    SetExpression(Text);
    return CalculateBool();
}

// One evaluation. Every failure is caught here and only here: its message is kept and the result is 0.
double TCalculator::Evaluate(TFloatGuard& guard) {
    double result = 0.0;
    try {
        if (IsIncomplete()) throw std::bad_alloc();
        if (ParamNamesChangedSinceCompile()) {
            guard.RestoreOnLeave();  // folding the literals may raise a fault flag
            Compile();
        }
        result = RunProgram(guard);
        if (IsZero(result)) result = 0.0;  // also turns -0 into +0
    } catch (const std::bad_alloc&) {
        result = 0.0;
        StoreError(kOutOfMemoryMessage);
    } catch (const std::exception& failure) {
        result = 0.0;
        StoreError(failure.what());
    }
    return result;
}

// One two-operand step: the row's plain form inline when the checks are deferred, the row itself when each step
// is checked.
template <TFaultCheck kCheck, double (*kPlain)(double, double)>
inline double Apply(const TStep& step, double a, double b) {
    if constexpr (kCheck != TFaultCheck::fcEachStep) return kPlain(a, b);
    return step.Binary(a, b, kCheck);
}

// False when, with the checks deferred, a step left a value that is not finite; the other passes leave the flags
// to the caller (once at the end) or to each step. The top value lives in a register; the stack holds the values
// beneath it (its first slot receives the empty top of the first push).
template <TFaultCheck kCheck>
bool TCalculator::RunSteps(double& result) {
    // Threaded dispatch: each step jumps to the next step's handler itself, so that every handler has its own
    // indirect jump for the processor to predict.
#define EXPRCALC_INLINE_LABELS(Row) &&Row, &&Row##Param, &&Row##Number,
    static const void* const kHandlers[] = {&&Number, &&Param, &&Unary, &&UnaryParam, &&Binary, &&BinaryParam,
                                            &&BinaryNumber, &&Square, EXPRCALC_INLINE_ROWS(EXPRCALC_INLINE_LABELS) &&Fail};
#undef EXPRCALC_INLINE_LABELS
    const TStep* step = FProgram.Steps.data();
    const TStep* const end = step + FProgram.Steps.size();
    double* below = FOperands.data();  // one past the value beneath the top
    double top = 0.0;
#define EXPRCALC_DISPATCH()                                       \
    do {                                                          \
        if (step == end) goto Done;                               \
        goto* kHandlers[static_cast<size_t>(step->Kind)];         \
    } while (false)
    // A push raises no flag; a step that faulted left a value that is not finite.
#define EXPRCALC_NEXT_AFTER_PUSH() \
    do {                           \
        ++step;                    \
        EXPRCALC_DISPATCH();       \
    } while (false)
#define EXPRCALC_NEXT()                                                     \
    do {                                                                    \
        if constexpr (kCheck == TFaultCheck::fcDeferred) {                  \
            if (!std::isfinite(top)) [[unlikely]] return false;            \
        }                                                                   \
        ++step;                                                             \
        EXPRCALC_DISPATCH();                                                \
    } while (false)
#define EXPRCALC_PARAM() FParams[step->Slot].Value
    EXPRCALC_DISPATCH();
Number:
    *below++ = top;
    top = step->Value;
    EXPRCALC_NEXT_AFTER_PUSH();
Param:
    *below++ = top;
    top = EXPRCALC_PARAM();
    EXPRCALC_NEXT_AFTER_PUSH();
Unary:
    top = step->Unary(top, kCheck);
    EXPRCALC_NEXT();
UnaryParam:
    *below++ = top;
    top = step->Unary(EXPRCALC_PARAM(), kCheck);
    EXPRCALC_NEXT();
Binary:
    top = step->Binary(*--below, top, kCheck);
    EXPRCALC_NEXT();
BinaryParam:
    top = step->Binary(top, EXPRCALC_PARAM(), kCheck);
    EXPRCALC_NEXT();
BinaryNumber:
    top = step->Binary(top, step->Value, kCheck);
    EXPRCALC_NEXT();
Square:
    top = Apply<kCheck, Plain::Square>(*step, top, step->Value);
    EXPRCALC_NEXT();
#define EXPRCALC_INLINE_HANDLERS(Row)                                          \
    Row:                                                                       \
    top = Apply<kCheck, Plain::Row>(*step, *--below, top);                     \
    EXPRCALC_NEXT();                                                           \
    Row##Param:                                                                \
    top = Apply<kCheck, Plain::Row>(*step, top, EXPRCALC_PARAM());             \
    EXPRCALC_NEXT();                                                           \
    Row##Number:                                                               \
    top = Apply<kCheck, Plain::Row>(*step, top, step->Value);                  \
    EXPRCALC_NEXT();
    EXPRCALC_INLINE_ROWS(EXPRCALC_INLINE_HANDLERS)
#undef EXPRCALC_INLINE_HANDLERS
Fail:
    throw Exception(step->Message);
Done:
#undef EXPRCALC_PARAM
#undef EXPRCALC_NEXT
#undef EXPRCALC_NEXT_AFTER_PUSH
#undef EXPRCALC_DISPATCH
    result = FProgram.FinalDepth == 1 ? top : 0.0;
    return true;
}

// Runs the program with the checks deferred. When a value that is not finite appears, or a failure, runs it again
// with the flags tested at the end: a fault-free infinity stands. Only when a fault flag is up, or a failure came
// after one, runs it checking each step, so that the first fault ends it with its own message.
double TCalculator::RunProgram(TFloatGuard& guard) {
    double result;
    try {
        if (RunSteps<TFaultCheck::fcDeferred>(result)) return result;
    } catch (const Exception&) {
        // The passes below tell whether a fault came first.
    }
    guard.RestoreOnLeave();
    ClearFaults();
    try {
        RunSteps<TFaultCheck::fcFlagsAtEnd>(result);
        if (!FaultRaised()) return result;
    } catch (const Exception&) {
        if (!FaultRaised()) throw;
    }
    RunSteps<TFaultCheck::fcEachStep>(result);
    return result;
}

void TCalculator::StoreError(const char* Message) noexcept {
    try {
        FErrorText = Message;
    } catch (...) {
        FErrorText = kOutOfMemoryMessage;  // fits the reserved capacity
    }
}

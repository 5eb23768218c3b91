// The calculator's lifecycle, its interface queries and the evaluation frame that turns every failure into the
// result 0 and a stored message.
#include "uCalculator.h"

#include <cstring>
#include <exception>
#include <functional>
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
    try {
        Prepare(TextOrEmpty(Text));
    } catch (...) {
        // Out of memory. If preparing failed, the previous expression stays set; if making its program failed,
        // the next evaluation makes it again and reports what fails.
    }
}

double CALC_METHOD_CALL TCalculator::Calculate() {
    if (HasConstantResult()) return FProgram.ConstantResult;
    TFloatGuard guard;
    return Evaluate();
}

bool CALC_METHOD_CALL TCalculator::CalculateBool() {
    if (HasConstantResult()) return IsTruthy(FProgram.ConstantResult);
    TFloatGuard guard;
    return IsTruthy(Evaluate());
}

// A program of numbers alone needs no arithmetic, so it leaves the caller's FP state alone without a guard.
bool TCalculator::HasConstantResult() const { return FProgram.IsConstant && !ParamNamesChangedSinceCompile(); }

double CALC_METHOD_CALL TCalculator::CalcExpression(const char* Text) {
    SetExpression(Text);
    return Calculate();
}

bool CALC_METHOD_CALL TCalculator::CalcExpressionBool(const char* Text) {
    SetExpression(Text);
    return CalculateBool();
}

// One evaluation. Every failure is caught here and only here: its message is kept and the result is 0.
double TCalculator::Evaluate() {
    double result = 0.0;
    try {
        // The guard of the calling method put the flags down; making the program may raise some.
        if (ParamNamesChangedSinceCompile()) {
            Compile();
            ClearFaults();
        } else {
            ClearFlagsLeftByCaller();
        }
        result = RunProgram();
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

// Runs the program with the checks deferred; when a fault flag is up at the end, or a failure came after one
// went up, runs it again checking each step, so that the first fault ends it with its own message.
double TCalculator::RunProgram() {
    double result;
    try {
        result = RunSteps<TFaultCheck::fcDeferred>();
    } catch (const Exception&) {
        if (!FaultRaised()) throw;
        return RunSteps<TFaultCheck::fcEachStep>();
    }
    // Only an overflow, division by zero or invalid operation counts; the rerun tells whether it was a fault.
    return FaultRaised() ? RunSteps<TFaultCheck::fcEachStep>() : result;
}

// One two-operand step: inline arithmetic when the checks are deferred, the row itself when each step is checked.
template <TFaultCheck kCheck, class TInline>
inline double Combine(const TStep& step, double a, double b, TInline arithmetic) {
    if constexpr (kCheck == TFaultCheck::fcDeferred) return arithmetic(a, b);
    return step.Binary(a, b, kCheck);
}

// With the checks deferred the flags must be down when the steps start; checked steps clear them themselves.
template <TFaultCheck kCheck>
double TCalculator::RunSteps() {
    double* const bottom = FOperands.data();
    double* top = bottom;  // one past the top value
    for (const TStep& step : FProgram.Steps) {
        const auto param = [this, &step] { return FParams[step.Slot].Value; };
        switch (step.Kind) {
            case TStepKind::skNumber: *top++ = step.Value; break;
            case TStepKind::skParam: *top++ = param(); break;
            case TStepKind::skUnary: top[-1] = step.Unary(top[-1], kCheck); break;
            case TStepKind::skBinary:
                --top;
                top[-1] = step.Binary(top[-1], top[0], kCheck);
                break;
            case TStepKind::skBinaryParam: top[-1] = step.Binary(top[-1], param(), kCheck); break;
            case TStepKind::skBinaryNumber: top[-1] = step.Binary(top[-1], step.Value, kCheck); break;
            case TStepKind::skAdd:
                --top;
                top[-1] = Combine<kCheck>(step, top[-1], top[0], std::plus<>());
                break;
            case TStepKind::skAddParam: top[-1] = Combine<kCheck>(step, top[-1], param(), std::plus<>()); break;
            case TStepKind::skAddNumber: top[-1] = Combine<kCheck>(step, top[-1], step.Value, std::plus<>()); break;
            case TStepKind::skSubtract:
                --top;
                top[-1] = Combine<kCheck>(step, top[-1], top[0], std::minus<>());
                break;
            case TStepKind::skSubtractParam: top[-1] = Combine<kCheck>(step, top[-1], param(), std::minus<>()); break;
            case TStepKind::skSubtractNumber:
                top[-1] = Combine<kCheck>(step, top[-1], step.Value, std::minus<>());
                break;
            case TStepKind::skMultiply:
                --top;
                top[-1] = Combine<kCheck>(step, top[-1], top[0], std::multiplies<>());
                break;
            case TStepKind::skMultiplyParam:
                top[-1] = Combine<kCheck>(step, top[-1], param(), std::multiplies<>());
                break;
            case TStepKind::skMultiplyNumber:
                top[-1] = Combine<kCheck>(step, top[-1], step.Value, std::multiplies<>());
                break;
            case TStepKind::skFail: throw Exception(step.Message);
        }
    }
    return FProgram.FinalDepth == 1 ? bottom[0] : 0.0;
}

void TCalculator::StoreError(const char* Message) noexcept {
    try {
        FErrorText = Message;
    } catch (...) {
        FErrorText = kOutOfMemoryMessage;  // fits the reserved capacity
    }
}

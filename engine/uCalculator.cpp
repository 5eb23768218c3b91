// The calculator's lifecycle, its interface queries and the evaluation frame: SetExpression prepares the text and
// has the builder make its program; Calculate has the executor run it, and turns every failure and fault into the
// result 0 and a stored message.
#include "uCalculator.h"

#include <cstring>
#include <exception>
#include <new>
#include <type_traits>

#include "uCalculatorPrepare.h"
#include "uCalculatorTolerance.h"
#include "uFloatGuard.h"

// Calculate jumps to the lone pass: it must take its argument as Calculate takes its object.
static_assert(std::is_same_v<decltype(&TExecutor::RunAlone), double(CALC_METHOD_CALL*)(TExecutor*)>,
              "the executor's calling convention differs from the interface's");

namespace {

// The base interface's GUID, kept here so that no platform import library is needed for it.
constexpr GUID kIUnknownGuid = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

const char* TextOrEmpty(const char* Text) { return Text != nullptr ? Text : ""; }

// A result is true when it lies outside the tolerance; NaN is false.
bool IsTruthy(double result) { return std::isgreaterequal(CalcMath::Magnitude(result), kToleranceDouble); }

// Longer than every message of the engine, so that storing one never allocates.
constexpr size_t kErrorTextCapacity = 64;

// The library's own copy of a message that an exception carried, so that it outlives the exception.
const char* LibraryText(const char* Message) {
    for (const char* text : kStoredMessages)
        if (std::strcmp(text, Message) == 0) return text;
    return kOutOfMemoryMessage;  // no other exception reaches the frame
}

// The message of a step's fault: the frame is the one place that names it.
const char* FaultMessage(TFault fault) {
    switch (fault) {
    case TFault::fInvalidOperation:
        return kInvalidOperationMessage;
    case TFault::fDivisionByZero:
        return kDivisionByZeroMessage;
    case TFault::fOverflow:
    case TFault::fNone:
        break;
    }
    return kOverflowMessage;
}

// How Calculate evaluates a program made for the names of the moment.
TProgramPath PathOf(const TProgram& program) {
    if (kGuardHoldsX87 && program.UsesX87) return TProgramPath::ppGuarded;
    return program.IsConstant ? TProgramPath::ppConstant : TProgramPath::ppAlone;
}

}  // namespace

TCalculator::TCalculator()
    : FBuilder(CalcMath::HasFusedMultiplyAdd()),
      FExecutor({&FProgram, &FParams.Values(), &TCalculator::EvaluateGuardedOf, this,
                 &TCalculator::EvaluateRowGuardedOf}) {
    FErrorText.reserve(kErrorTextCapacity);
    FParams.Clear(true);
}

TCalculator::~TCalculator() = default;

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
        // ICalculator is also the object's IUnknown, whichever interface is asked.
        *out = static_cast<ICalculator*>(this);
        AddRef();
        return CALC_S_OK;
    }
    if (SameGuid(iid, IID_ICalculatorRows)) {
        *out = static_cast<ICalculatorRows*>(this);
        AddRef();
        return CALC_S_OK;
    }
    if (SameGuid(iid, IID_ICalculatorDiagnostics)) {
        *out = static_cast<ICalculatorDiagnostics*>(this);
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
    FNames.clear();
    FNamesRead = false;
    try {
        MakeProgram();
    } catch (...) {
        // Out of memory while making the program: the next evaluation makes it again and reports what fails.
    }
}

// Clearing keeps the capacity, so it cannot fail.
void TCalculator::ForgetExpression() noexcept {
    FExpression.clear();
    FPrepared.clear();
    FProgram.Clear();
    FNames.clear();
    FNamesRead = false;
    FExpressionIncomplete = true;
    FParams.MarkNamesDiverged();  // so that the next evaluation looks
}

// Into the room of the last expression, so that a text of a size seen before costs no allocation; where memory
// runs out on the way, SetExpression forgets both. The host's text may be the one GetExpression gave.
void TCalculator::Prepare(std::string_view Text) {
    FDiagnostics.TextChanged();
    PrepareExpression(Text, FPrepared);
    FExpression.assign(Text);
}

// The common path, a program made for the names of the moment, runs in the executor's frame alone, the guarded
// path its fallback; a constant program's value comes back at the next test.
double CALC_METHOD_CALL TCalculator::Calculate() {
    if (FParams.TakesAlonePath()) [[likely]] return TExecutor::RunAlone(&FExecutor);
    if (FParams.TakesConstantPath()) return FProgram.ConstantResult;
    return CalculateOtherwise();
}

// Each test on its own: what the two counts above stand for.
double TCalculator::CalculateOtherwise() {
    if (FDiagnostics.LastFailed()) ForgetFailure();
    if (FParams.NamesChangedSinceCompile() || (kGuardHoldsX87 && FProgram.UsesX87)) return EvaluateGuarded();
    if (FProgram.IsConstant) return FProgram.ConstantResult;
    return TExecutor::RunAlone(&FExecutor);
}

bool CALC_METHOD_CALL TCalculator::CalculateBool() { return IsTruthy(TCalculator::Calculate()); }

double TCalculator::EvaluateGuardedOf(void* Calculator) {
    return static_cast<TCalculator*>(Calculator)->EvaluateGuarded();
}

double TCalculator::EvaluateGuarded() {
    TFloatGuard guard(FProgram.UsesX87);
    return Evaluate(guard);
}

// A program of numbers alone needs no arithmetic, so it leaves the caller's FP state alone without a guard.
bool TCalculator::HasConstantResult() const { return FProgram.IsConstant && !FParams.NamesChangedSinceCompile(); }

double CALC_METHOD_CALL TCalculator::CalcExpression(const char* Text) {
    SetExpression(Text);
    return Calculate();
}

bool CALC_METHOD_CALL TCalculator::CalcExpressionBool(const char* Text) {
    SetExpression(Text);
    return CalculateBool();
}

// One evaluation. Every failure is caught here and only here: its message is kept and the result is 0.
double TCalculator::Evaluate(TFloatGuard& guard, const char** Failure) {
    if (Failure != nullptr) *Failure = nullptr;
    try {
        if (FParams.NamesChangedSinceCompile()) {
            if (IsIncomplete()) return Fail(kOutOfMemoryMessage, Failure);
            guard.RestoreOnLeave();  // folding the literals may raise a fault flag
            guard.UseX87();          // and compute in the x87 unit, whatever the program turns out to need
            MakeProgram();
        }
        double value;
        if (FExecutor.TryDeferred(FProgram, FParams.Values().data(), value)) [[likely]]
            return IsZero(value) ? 0.0 : value;  // also turns -0 into +0
        const TOutcome outcome = FExecutor.RunChecked(FProgram, FParams.Values().data(), guard);
        if (outcome.Failure != nullptr || outcome.Fault != TFault::fNone) return FailAtStep(outcome, false, Failure);
        return IsZero(outcome.Value) ? 0.0 : outcome.Value;  // also turns -0 into +0
    } catch (const std::bad_alloc&) {
        return Fail(kOutOfMemoryMessage, Failure);
    } catch (const std::exception& failure) {
        return Fail(LibraryText(failure.what()), Failure);
    }
}

// The program for the prepared text and the parameter names of the moment.
void TCalculator::MakeProgram() {
    FParams.MarkNamesDiverged();  // until the program is complete
    FDiagnostics.ProgramChanged();
    FBuilder.Build(FPrepared, FParams, FProgram);
    FExecutor.Reserve(FProgram);
    FParams.RecordCompiledNames(PathOf(FProgram));
    if (FDiagnostics.LastFailed()) FParams.SuspendFastPaths();
}

void TCalculator::ForgetFailure() {
    FDiagnostics.Succeeded();
    FParams.ResumeFastPaths(PathOf(FProgram));
}

double TCalculator::Fail(const char* Message, const char** Failure) noexcept {
    StoreError(Message);
    if (Failure != nullptr) *Failure = Message;
    RecordFailure(nullptr, false);
    return 0.0;
}

double TCalculator::FailAtStep(const TOutcome& Outcome, bool Plain, const char** Failure) noexcept {
    const char* message = Outcome.Failure != nullptr ? Outcome.Failure : FaultMessage(Outcome.Fault);
    StoreError(message);
    if (Failure != nullptr) *Failure = message;
    RecordFailure(&Outcome, Plain);
    return 0.0;
}

const char* TCalculator::LastFailureText() const { return LibraryText(FErrorText.c_str()); }

void TCalculator::StoreError(const char* Message) noexcept {
    try {
        FErrorText = Message;
    } catch (...) {
        FErrorText = kOutOfMemoryMessage;  // fits the reserved capacity
    }
}

// The program builder's step writer: each applied operator becomes a step, unless its operands are numbers of the
// text (it is computed now) or its right operand was pushed by the step just before (the two become one). The
// operator table's Inline column chooses the step kind that the executor applies without a call.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>

#include "uCalculatorBuilder.h"
#include "uCalculatorFaults.h"
#include "uCalculatorTable.h"

namespace {

// The step that applies a two-operand row to the value beneath the top and to the right operand that `source`
// names (skBinary: the top value; skParam or skNumber: fused with that push, whose number is `value`).
constexpr TStepKind BinaryStepKind(const TOperatorRec& row, TStepKind source, double value) {
    const int offset = source == TStepKind::skParam ? 1 : (source == TStepKind::skNumber ? 2 : 0);
    if (row.Inline == TInlineForm::ifPower) {
        if (source == TStepKind::skNumber && Powers::IsSquare(value)) return TStepKind::skSquare;
        if (source == TStepKind::skNumber && Powers::IsCubeExponent(value)) return TStepKind::skCube;
    } else if (IsBinaryForm(row.Inline)) {
        return InlineStepKind(row.Inline, offset);
    }
    return static_cast<TStepKind>(static_cast<int>(TStepKind::skBinary) + offset);
}

// The step that applies a one-operand row to the top value (skUnary) or, fused with its push, to a parameter.
constexpr TStepKind UnaryStepKind(const TOperatorRec& row, bool ofParam) {
    if (IsUnaryForm(row.Inline)) return InlineUnaryStepKind(row.Inline, ofParam ? 1 : 0);
    return ofParam ? TStepKind::skUnaryParam : TStepKind::skUnary;
}

// The step kind that applies each row to values of the stack, by row index.
constexpr auto ApplyKinds = [] {
    std::array<TStepKind, kOperatorCount> kinds{};
    for (int index = 0; index < kOperatorCount; ++index) {
        const TOperatorRec& row = OperatorTable[index];
        kinds[index] = row.ArgCount == 1 ? UnaryStepKind(row, false) : BinaryStepKind(row, TStepKind::skBinary, 0.0);
    }
    return kinds;
}();

TStep ApplyStep(uint8_t index) {
    const TOperatorRec& row = OperatorTable[index];
    TStep step(ApplyKinds[index]);
    if (row.ArgCount == 1) step.Unary = row.Unary;
    else step.Binary = row.Binary;
    return step;
}

// The value of a row for the numbers of its operands' steps.
double RowValue(const TOperatorRec& row, const TStep* operands, TFaultCheck check) {
    return row.ArgCount == 1 ? row.Unary(operands[0].Value, check)
                             : row.Binary(operands[0].Value, operands[1].Value, check);
}

// The same, each step checked: false where one faults. Out of line, so that the common fold keeps a small frame.
#if defined(__GNUC__)
[[gnu::noinline]]
#endif
bool RowValueChecked(const TOperatorRec& row, const TStep* operands, double& value) {
    ClearFaults();
    value = Settled(RowValue(row, operands, TFaultCheck::fcEachStep));
    return !FaultRaised();
}

// The inline form whose step with a parameter as right operand is `kind`, or ifNone.
TInlineForm FormOfParamStep(TStepKind kind) {
#define EXPRCALC_FORM_OF(Form, ...) \
    if (kind == TStepKind::sk##Form##Param) return TInlineForm::if##Form;
    EXPRCALC_INLINE_FORMS(EXPRCALC_FORM_OF)
#undef EXPRCALC_FORM_OF
    return TInlineForm::ifNone;
}

}  // namespace

// The operands are the top ArgCount values (for a fused step, the last of them is its own parameter or number).
// After it, the applied value is the top value: untested when the step keeps a value that is not finite.
void TProgramBuilder::EmitApply(uint8_t index) {
    const TOperatorRec& row = OperatorTable[index];
    const size_t operands = row.ArgCount;
    if (!FPlain && HasNumberOperands(operands) && FoldConstants(row)) {
        ReplaceOperands(operands, TValueTest::vtTested);
        return;
    }
    if (row.X87) FProgram->UsesX87 = true;
    std::vector<TStep>& steps = FProgram->Steps;
    if (FPlain || !FuseRightOperand(row)) steps.push_back(ApplyStep(index));
    const TStepKind kind = steps.back().Kind;
    const bool keeps = KeepsNonFinite(kind);
    // The operands that the step does not take from the stack are its own parameters or number, on top.
    const size_t taken = static_cast<size_t>(ValuesTaken(kind));
    if (!keeps && !FPlain) CheckBeforeApply(taken, operands - taken);
    ReplaceOperands(operands, keeps ? TValueTest::vtUntested : TValueTest::vtTested);
}

// The entries of the operands (one at least) give way to the applied value's.
void TProgramBuilder::ReplaceOperands(size_t operands, TValueTest test) {
    for (size_t i = 1; i < operands; ++i) FUntested.pop_back();
    FUntested.back() = test;
}

// Whether the last `operands` steps (one or two) push numbers of the text.
bool TProgramBuilder::HasNumberOperands(size_t operands) const {
    const std::vector<TStep>& steps = FProgram->Steps;
    if (steps.empty() || steps.back().Kind != TStepKind::skNumber) return false;
    return operands == 1 || (steps.size() >= 2 && steps[steps.size() - 2].Kind == TStepKind::skNumber);
}

// A step that may turn a value that is not finite into a finite one first has its operands on the stack tested,
// where one of them is untested: a check step just before it.
// Skip: the entries of the operands that the step reads itself (a parameter or a number), on top of the others.
void TProgramBuilder::CheckBeforeApply(size_t operandsOnStack, size_t skip) {
    const size_t count = FUntested.size() - skip;
    bool untested = false;
    for (size_t i = 0; i < operandsOnStack; ++i)
        untested = untested || FUntested[count - 1 - i] == TValueTest::vtUntested;
    if (!untested) return;
    TStep check(TStepKind::skCheck);
    check.Slot = static_cast<uint32_t>(operandsOnStack);
    std::vector<TStep>& steps = FProgram->Steps;
    steps.insert(steps.end() - 1, check);
}

// The values left when the steps are done: the deepest untested one and all above it are tested then.
void TProgramBuilder::CheckAtEnd() {
    const auto deepest = std::find(FUntested.begin(), FUntested.end(), TValueTest::vtUntested);
    FProgram->TestedAtEnd = static_cast<uint32_t>(FUntested.end() - deepest);
}

// A row whose (right) operand was pushed by the step just before takes it from that push instead; a one-operand
// row only a parameter's, since it folds a number's.
bool TProgramBuilder::FuseRightOperand(const TOperatorRec& row) {
    std::vector<TStep>& steps = FProgram->Steps;
    if (steps.empty()) return false;
    TStep& push = steps.back();
    if (row.ArgCount == 1) {
        if (push.Kind != TStepKind::skParam) return false;
        push.Kind = UnaryStepKind(row, true);
        push.Unary = row.Unary;
        return true;
    }
    if (FuseAddedPower(push, row)) return true;
    if (push.Kind != TStepKind::skParam && push.Kind != TStepKind::skNumber) return false;
    push.Kind = BinaryStepKind(row, push.Kind, push.Value);
    push.Binary = row.Binary;
    if (push.Kind == TStepKind::skCube) push.Slot2 = FFusedCube ? kCubeFused : 0;
    FuseParamOperands();
    FuseParamPower();
    return true;
}

// A "+" whose right operand is a parameter's square or cube, pushed just before: one step adds it to the top
// value. It keeps the power row (Binary, Value, Slot2); the sum is the one row of "+", which the executor knows.
bool TProgramBuilder::FuseAddedPower(TStep& push, const TOperatorRec& row) {
    if (row.Inline != TInlineForm::ifAdd) return false;
    if (push.Kind == TStepKind::skSquareParam) push.Kind = TStepKind::skAddSquareParam;
    else if (push.Kind == TStepKind::skCubeParam) push.Kind = TStepKind::skAddCubeParam;
    else return false;
    return true;
}

// The square or cube of a parameter, pushed just before, becomes one step that reads it.
void TProgramBuilder::FuseParamPower() {
    std::vector<TStep>& steps = FProgram->Steps;
    if (steps.size() < 2) return;
    TStep& power = steps.back();
    TStep& base = steps[steps.size() - 2];
    if (base.Kind != TStepKind::skParam) return;
    if (power.Kind == TStepKind::skSquare) base.Kind = TStepKind::skSquareParam;
    else if (power.Kind == TStepKind::skCube) base.Kind = TStepKind::skCubeParam;
    else return;
    base.Value = power.Value;
    base.Binary = power.Binary;
    base.Slot2 = power.Slot2;
    steps.pop_back();
}

// An inline form of two parameters, pushed one after the other, becomes one step that reads both.
void TProgramBuilder::FuseParamOperands() {
    std::vector<TStep>& steps = FProgram->Steps;
    if (steps.size() < 2) return;
    TStep& apply = steps.back();
    TStep& left = steps[steps.size() - 2];
    if (left.Kind != TStepKind::skParam || apply.Slot >= kSecondSlotLimit) return;
    const TInlineForm form = FormOfParamStep(apply.Kind);
    if (form == TInlineForm::ifNone) return;
    left.Kind = InlineStepKind(form, kParamParamOffset);
    left.Slot2 = static_cast<uint16_t>(apply.Slot);
    left.Binary = apply.Binary;
    steps.pop_back();
}

// An operator whose operands are all numbers of the text (HasNumberOperands) gives the same value at every
// evaluation, so it is computed once here. One that faults is left in its place, for the evaluation to fail on in
// its turn.
bool TProgramBuilder::FoldConstants(const TOperatorRec& row) {
    std::vector<TStep>& steps = FProgram->Steps;
    const auto first = steps.end() - row.ArgCount;
    TStep folded(TStepKind::skNumber);
    folded.Value = RowValue(row, &*first, TFaultCheck::fcDeferred);
    // As in an evaluation: the row is checked step by step only when its value is not finite.
    if (!std::isfinite(folded.Value) && !RowValueChecked(row, &*first, folded.Value)) return false;
    // The value takes the place of its operands: the steps only shrink.
    steps.erase(first + 1, steps.end());
    steps.back() = folded;
    return true;
}

void TProgramBuilder::FailStep(const char* Message) {
    TStep step(TStepKind::skFail);
    step.Message = Message;
    FProgram->Steps.push_back(step);
    FFailed = true;
}

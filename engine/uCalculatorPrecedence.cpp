// The precedence engine: operators are stacked and applied by rank as they arrive. Applying an operator writes
// its step into the program; the operand stack is followed by its count alone, since values never change which
// operator applies when.
#include <algorithm>
#include <cmath>

#include "uCalculator.h"
#include "uCalculatorFaults.h"
#include "uCalculatorTable.h"
#include "uException.h"

namespace {

// The step that applies a two-operand row to the value beneath the top and to the right operand that `source`
// names (skBinary: the top value; skParam or skNumber: fused with that push). The inline rows have steps of
// their own, which an evaluation with its checks deferred applies without a call.
TStepKind BinaryStepKind(TBinaryFn row, TStepKind source) {
    const int offset = source == TStepKind::skParam ? 1 : (source == TStepKind::skNumber ? 2 : 0);
    TStepKind base = TStepKind::skBinary;
#define EXPRCALC_MATCH_ROW(Row) \
    if (row == &Semantics::Row) base = TStepKind::sk##Row;
    EXPRCALC_INLINE_ROWS(EXPRCALC_MATCH_ROW)
#undef EXPRCALC_MATCH_ROW
    return static_cast<TStepKind>(static_cast<int>(base) + offset);
}

TStep ApplyStep(uint8_t index) {
    const TOperatorRec& row = OperatorTable[index];
    TStep step(TStepKind::skUnary);
    if (row.ArgCount == 1) {
        step.Unary = row.Unary;
        return step;
    }
    step.Kind = BinaryStepKind(row.Binary, TStepKind::skBinary);
    step.Binary = row.Binary;
    return step;
}

}  // namespace

// Applies every stacked operator back to the nearest '(' whose rank is at most the new one's (a smaller rank binds
// tighter, equal ranks go left to right), then stacks the new one. ')' removes its '('; the comma is not stacked.
void TCalculator::PushOperator(uint8_t index) {
    const uint8_t rank = OperatorTable[index].Priority;
    while (FOperators.Count() > 0) {
        const uint8_t top = PeekOperator();
        if (top == kOpenIndex || rank < OperatorTable[top].Priority) break;
        ApplyTopOperator();
        if (FFailed) return;
    }
    if (index == kCloseIndex) {
        // The '(' that stopped the loop; with none open, the stack's error.
        if (FOperators.Count() == 0)
            FailStep(kEmptyStackMessage);
        else
            PopOperator();
        return;
    }
    if (index == kCommaIndex) return;
    if (!FOperators.Push(Variant{static_cast<int32_t>(index)})) throw Exception(kInvalidOperatorMessage);
}

// Removes the top operator and applies it to as many operands as its row takes; parentheses are dropped. Too few
// operands is the stack's error.
void TCalculator::ApplyTopOperator() {
    const uint8_t index = PopOperator();
    if (index == kOpenIndex || index == kCloseIndex) return;
    const int32_t operands = OperatorTable[index].ArgCount;
    if (FOperandCount < operands) {
        FailStep(kEmptyStackMessage);
        return;
    }
    const TStep apply = ApplyStep(index);
    if (!FoldConstants(apply, operands) && !FuseRightOperand(apply, index)) FProgram.Steps.push_back(apply);
    FOperandCount += 1 - operands;
}

// A row whose (right) operand was pushed by the step just before takes it from that push instead; a one-operand
// row only a parameter's, since it folds a number's.
bool TCalculator::FuseRightOperand(const TStep& apply, uint8_t index) {
    if (FProgram.Steps.empty()) return false;
    TStep& push = FProgram.Steps.back();
    if (OperatorTable[index].ArgCount == 1) {
        if (push.Kind != TStepKind::skParam) return false;
        push.Kind = TStepKind::skUnaryParam;
        push.Unary = apply.Unary;
        return true;
    }
    if (push.Kind != TStepKind::skParam && push.Kind != TStepKind::skNumber) return false;
    push.Kind = BinaryStepKind(apply.Binary, push.Kind);
    push.Binary = apply.Binary;
    if (push.Kind == TStepKind::skBinaryNumber && push.Binary == &Semantics::Power && push.Value == 2.0)
        push.Kind = TStepKind::skSquare;
    return true;
}

// An operator whose operands are all numbers of the text gives the same value at every evaluation, so it is
// computed once here. One that would fail is left in its place, for the evaluation to fail on in its turn.
bool TCalculator::FoldConstants(const TStep& apply, int32_t operands) {
    std::vector<TStep>& steps = FProgram.Steps;
    if (steps.size() < static_cast<size_t>(operands)) return false;
    const auto first = steps.end() - operands;
    for (auto it = first; it != steps.end(); ++it)
        if (it->Kind != TStepKind::skNumber) return false;
    const auto compute = [&](TFaultCheck check) {
        return operands == 1 ? apply.Unary(first[0].Value, check) : apply.Binary(first[0].Value, first[1].Value, check);
    };
    TStep folded(TStepKind::skNumber);
    // As in an evaluation: the row is checked step by step only when its value is not finite.
    try {
        folded.Value = compute(TFaultCheck::fcDeferred);
        if (!std::isfinite(folded.Value)) folded.Value = compute(TFaultCheck::fcEachStep);
    } catch (const Exception&) {
        return false;
    }
    steps.erase(first, steps.end());
    steps.push_back(folded);
    return true;
}

void TCalculator::PushValueStep(const TStep& step) {
    FProgram.Steps.push_back(step);
    ++FOperandCount;
    FProgram.MaxDepth = std::max(FProgram.MaxDepth, FOperandCount);
}

void TCalculator::FailStep(const char* Message) {
    TStep step(TStepKind::skFail);
    step.Message = Message;
    FProgram.Steps.push_back(step);
    FFailed = true;
}

uint8_t TCalculator::PopOperator() { return static_cast<uint8_t>(std::get<int32_t>(FOperators.Pop())); }

uint8_t TCalculator::PeekOperator() const { return static_cast<uint8_t>(std::get<int32_t>(FOperators.Peek())); }

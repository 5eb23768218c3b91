// The program builder's precedence engine: operators are stacked and applied by rank as they arrive. Applying an
// operator hands it to the step writer; the operand stack is followed by its count alone, since values never
// change which operator applies when.
#include <array>

#include "uCalcMessages.h"
#include "uCalculatorBuilder.h"
#include "uCalculatorTable.h"
#include "uException.h"

namespace {

// Each row's rank, by row index: read for every operator on its way to the stack.
constexpr auto Ranks = [] {
    std::array<uint8_t, kOperatorCount> ranks{};
    for (int row = 0; row < kOperatorCount; ++row) ranks[row] = OperatorTable[row].Priority;
    return ranks;
}();

}  // namespace

// Applies every stacked operator back to the nearest '(' whose rank is at most the new one's (a smaller rank binds
// tighter, equal ranks go left to right), then stacks the new one. ')' removes its '('; the comma is not stacked.
void TProgramBuilder::PushOperator(uint8_t index) {
    const uint8_t rank = Ranks[index];
    while (FOperators.Count() > 0) {
        const uint8_t top = PeekOperator();
        if (top == kOpenIndex || rank < Ranks[top]) break;
        ApplyTopOperator();
        if (FFailed) return;
    }
    if (index == kCloseIndex) {
        // The '(' that stopped the loop; with none open, the stack's error.
        if (FOperators.Count() == 0) {
            FailStep(kEmptyStackMessage);
            if (FTrace != nullptr) {
                TraceFailure(OperatorPlace());
                if (FTrace->Listener != nullptr) FTrace->Listener->UnopenedGroup(OperatorPlace());
            }
        } else {
            if (FTrace != nullptr) TraceClosedGroup(OperatorPlace());
            PopOperator();
        }
        return;
    }
    if (index == kCommaIndex) {
        if (FTrace != nullptr) TraceComma(OperatorPlace());
        return;
    }
    // The operator stack cannot grow: memory ran out, which the frame reports as it reports every other.
    if (!FOperators.Push(index)) throw Exception(kInvalidOperatorMessage);
    if (FTrace != nullptr) FOperatorPlaces.push_back(
        TStackedOperator{index, OperatorPlace(), static_cast<uint32_t>(FValuePlaces.size())});
}

// Removes the top operator and applies it to as many operands as its row takes; parentheses are dropped. Too few
// operands is the stack's error.
void TProgramBuilder::ApplyTopOperator() {
    const TTextSpan place = FTrace != nullptr ? FOperatorPlaces.back().Place : TTextSpan{};
    const uint8_t index = PopOperator();
    if (index == kOpenIndex || index == kCloseIndex) {
        // Only the end of the text applies a '(': one still open there.
        if (FTrace != nullptr && FTrace->Listener != nullptr) FTrace->Listener->UnclosedGroup(place);
        return;
    }
    if (OperandCount() < OperatorTable[index].ArgCount) {
        FailStep(kEmptyStackMessage);
        if (FTrace != nullptr) {
            TraceFailure(place);
            if (FTrace->Listener != nullptr) FTrace->Listener->MissingOperand(index, place);
        }
        return;
    }
    EmitApply(index);
    if (FTrace != nullptr) TraceApplied(index, place);
}

uint8_t TProgramBuilder::PopOperator() {
    if (FTrace != nullptr) FOperatorPlaces.pop_back();
    return FOperators.Pop();
}

uint8_t TProgramBuilder::PeekOperator() const {
    return FOperators.Peek();
}
